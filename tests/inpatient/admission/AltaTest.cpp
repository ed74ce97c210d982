// The discharge report and the discharge notice: titles by reason, the date line, the
// public-funds lines, the bed at discharge and the account's total.
#include <QDateTime>

#include "ImpressoGuardado.h"
#include "ParametrosNoTeste.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xFicha_Alta.h"
#include "inpatient/admission/xRelAlta.h"
#include "inpatient/admission/xRelAvisoAlta.h"
#include "inpatient/admission/xFicha_Obito.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "fixtures/PdfText.h"
#include <QTemporaryDir>
#include <QFile>

namespace altatest {
namespace {

// Joins the texts of all items with line breaks before searching, so a phrase is found only when
// it lies whole inside one item; one split over two items doesn't match.
bool tem(const report::Document& d, const QString& texto)
{
    return d.texts().join('\n').contains(texto);
}

// "2" and "3" have titles of their own, while "1" and an empty reason both give the plain
// discharge title.
TEST(RegrasAlta, titulosEMotivos)
{
    EXPECT_EQ(TituloRelAlta("2"), QString::fromUtf8("RELATÓRIO DE ÓBITO"));
    EXPECT_EQ(TituloRelAlta("3"), QString::fromUtf8("RELATÓRIO DE TRANSFERÊNCIA"));
    EXPECT_EQ(TituloRelAlta("1"), QString::fromUtf8("RELATÓRIO DE ALTA"));
    EXPECT_EQ(TituloRelAlta(""), QString::fromUtf8("RELATÓRIO DE ALTA"));
    // Codes "1" to "7" print as code and text. The last two rows pin the other side: an unlisted
    // code such as "8" and an empty one give an empty string, not the bare code.
    const char* const motivos[][2] = {{"1", "1 - Alta"},     {"2", "2 - Óbito"},    {"3", "3 - Transferência"},
                                      {"4", "4 - Outros"},   {"5", "5 - Suspensas"}, {"6", "6 - A pedido"},
                                      {"7", "7 - Internação"}, {"8", ""},           {"", ""}};
    // The streamed code names the failing row, since the rows share one assertion line.
    for (const auto& m : motivos)
        EXPECT_EQ(TextoMotivoAlta(m[0]), QString::fromUtf8(m[1])) << m[0];
    // Quantity times unit price: 2 x 10.00 gives 20.00, printed with the Brazilian decimal comma.
    EXPECT_EQ(TotalItemAlta(2, util::Currency::parse("10.00")).toBrazilian(), "20,00");
}

// Builds one finished stay, attendance 800 of patient 71 under plan 1. It has no discharge report,
// bed history or account lines; the tests add those they need, so their absence can be tested too.
class Alta : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        entra();
        // Written as update-or-insert on CODIGO, so it gives the same company 1 whether or not the
        // row is there already. The city and state end up in the date line and in the death form.
        db::exec(db(), "UPDATE OR INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CIDADE, UF) VALUES (1, 'HOSPITAL SAO "
                       "LUCAS', 'ARACAJU', 'SE') MATCHING (CODIGO)");
        // The plans differ in FROMCONVENIO, 10 against 1. Tests move the attendance from plan 1 to
        // plan 2 to see the public-funds lines go away.
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "UNIMED"}, {"FROMCONVENIO", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA SOUZA"}, {"SEXO", "F"}});
        // The stay runs from 10 March to 12 March at 10:00. HORASAIDA holds a time on the zero day
        // 1899-12-30, so just its time part counts and it has to be read together with DATASAIDA.
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}, {"CONVENIO", 1}, {"A_CID", "I10"},
                                          {"A_DATAFAT", QDateTime(QDate(2025, 3, 10), QTime())},
                                          {"DATASAIDA", QDateTime(QDate(2025, 3, 12), QTime())},
                                          {"HORASAIDA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
        support::insertRow(db(), "TISS114", {{"CODIGO", "11"}, {"DESCRICAO", "Alta curado"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "DRA ANA"}, {"A_CREMEB", "1234"},
                                             {"UFCREMEB", "SE"}});
        // The company row was written with direct SQL; reopening the shared dataset makes it fetch
        // that row.
        Dados->Empresas->close();
        Dados->Empresas->open();
    }
    // Stores a report for attendance 800. Each one gets the same DATA, so when a test stores two,
    // the date can't decide which is the most recent. The default type "11" has a row in TISS114.
    void alta(int codigo, const char* motivo, const char* tiss = "11")
    {
        support::insertRow(db(), "ALTA", {{"CODIGO", codigo}, {"CODIGOCPS", 800}, {"MOTIVO", motivo},
                                          {"TIPOALTATISS", tiss}, {"A_MEDICO", 30}, {"HISTORICO", "Internada por IC"},
                                          {"DATA", QDateTime(QDate(2025, 3, 12), QTime(9, 30))}});
    }
    // A missing label yields a marker text instead of a null dereference, so the comparison fails
    // with a readable message and isn't mistaken for an empty caption.
    static QString valor(const report::Label* l) { return l ? l->caption : QStringLiteral("<nenhum>"); }
};

// Follows one report object through three preparations: with no settings given, with the print
// settings on, and after a change of plan. Flags and captions must therefore be set anew each
// time, not just switched on.
TEST_F(Alta, relatorioMaisRecenteTituloPeloMotivoELinhaDeData)
{
    // An attendance without a report gives a null pointer, not an empty report, so callers must
    // test the result.
    EXPECT_EQ(RelAltaDoAtendimento(800), nullptr);
    alta(1, "1");
    alta(2, "2", "11");   // the reason "2" wins over the TISS type
    // The caller owns the returned report, and it comes back already filled in: the captions below
    // are read without a call to Prepara.
    std::unique_ptr<TRelAlta> rel = RelAltaDoAtendimento(800);
    ASSERT_TRUE(rel);
    EXPECT_EQ(rel->codigo, 2);
    EXPECT_EQ(valor(rel->Titulo), QString::fromUtf8("RELATÓRIO DE ÓBITO"));
    EXPECT_EQ(valor(rel->MotivoTiss), "Alta curado");
    EXPECT_EQ(valor(rel->Tipo), QString::fromUtf8("2 - Óbito"));
    EXPECT_EQ(valor(rel->Medico), "DRA ANA CRM: 1234 / SE");
    EXPECT_FALSE(rel->Assinatura->enabled);
    // Without DataRelAlta the line keeps the company's city and leaves blanks for a handwritten
    // date.
    EXPECT_EQ(valor(rel->LinhaData), "ARACAJU, ______ / ______ / __________");
    // The sentence follows from the plan alone, while the separate band also needs
    // RelAltaRecursoPublico, which isn't set yet. That is why the text is filled here and the band
    // is off.
    EXPECT_EQ(valor(rel->QRLabel5), QString::fromUtf8("ESTA CONTA SERÁ PAGA EXCLUSIVAMENTE COM RECURSOS PÚBLICOS"));
    EXPECT_FALSE(rel->BandaRecursoPublico->enabled);
    EXPECT_TRUE(tem(rel->document(), "Internada por IC"));
    {
        // The settings are tied to the life of p, and the inner block ends them before the change
        // of plan is tested.
        const admissaotest::ParametrosNoTeste p({{"DataRelAlta", "S"}, {"assinapacalta", "N"},
                                                 {"RelAltaRecursoPublico", "S"}});
        // The settings are read during preparation, so the report that already exists has to be
        // prepared again to show them.
        ASSERT_TRUE(rel->Prepara());
        EXPECT_EQ(valor(rel->LinhaData), "ARACAJU, 12/03/2025");
        EXPECT_FALSE(rel->PacienteResponsavel->enabled);
        EXPECT_TRUE(rel->BandaRecursoPublico->enabled);
    }
    // The caption still holds the sentence from the earlier preparation. Under plan 2 Prepara must
    // write an empty text over it; skipping the assignment would leave the old sentence on the
    // paper.
    db::exec(db(), "UPDATE CPS1 SET CONVENIO = 2");
    ASSERT_TRUE(rel->Prepara());
    EXPECT_EQ(valor(rel->QRLabel5), "");
}

// "Motivo de Alta:" is never left blank: the TISS reason by its table's name, else its code,
// else, for a report stored without one, the report's own reason.
TEST_F(Alta, oMotivoDeAltaImpressoNuncaFicaVazio)
{
    // One row for each step of the fallback: "11" is found in TISS114 and prints its name, "19"
    // has no row there and prints as itself, and an empty type falls back to MOTIVO "1", printed
    // as "1 - Alta".
    const struct {
        int codigo;
        const char* tiss;
        const char* impresso;
    } casos[] = {{1, "11", "Alta curado"}, {2, "19", "19"}, {3, "", "1 - Alta"}};
    // Earlier reports stay in the table, so each pass also relies on the lookup choosing the
    // newest one, here the one with the highest code.
    for (const auto& c : casos) {
        alta(c.codigo, "1", c.tiss);
        std::unique_ptr<TRelAlta> rel = RelAltaDoAtendimento(800);
        ASSERT_TRUE(rel);
        EXPECT_EQ(valor(rel->MotivoTiss), QString::fromUtf8(c.impresso)) << c.codigo;
        EXPECT_TRUE(tem(rel->document(), QString::fromUtf8(c.impresso))) << c.codigo;
    }
}

// "Imprimir" of a report with nothing written but its reason: the preview shows the
// report and the PDF copy reads back its title, reason and city.
TEST_F(Alta, impressaoDeRelatorioVazioMostraEGravaODocumento)
{
    // The long texts such as HISTORICO stay null here, so the print has to cope with empty text
    // columns.
    support::insertRow(db(), "ALTA", {{"CODIGO", 5}, {"CODIGOCPS", 800}, {"MOTIVO", "1"}, {"TIPO_ALTA", "1"},
                                      {"TIPOALTATISS", "11"}, {"A_MEDICO", 30}, {"MEDRESP", 30},
                                      {"DATA", QDateTime(QDate(2025, 3, 12), QTime(9, 30))}});
    // The folder and the PDF in it are removed when this object goes out of scope, so it has to
    // live until the file has been read back.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("alta.pdf");
    // Stands in for the user at the modal preview. The answer must be registered before the print
    // call, which opens the window and returns only once it is closed.
    ui::testing::ScriptedModal modal;
    QStringList vistos;
    // Copies the texts while the window is open, so the checks after the print don't depend on the
    // window still existing.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        vistos = w.document().texts();
        return 0;
    });
    // The first argument is the report's own code, 5, not the attendance number that
    // RelAltaDoAtendimento takes.
    ImprimeRelAlta(5, false, pdf);
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 1);
    EXPECT_TRUE(vistos.join('\n').contains(QString::fromUtf8("RELATÓRIO DE ALTA")));
    // Stops the test here if no file was written, since reading it back would only add misleading
    // failures.
    ASSERT_TRUE(QFile::exists(pdf));
    // Checks the text in the finished file rather than the document in memory, so a fault in
    // writing the PDF shows up too. The TISS name and the report's own reason are separate texts
    // and both must be there.
    const QString lido = support::pdfText(pdf);
    EXPECT_TRUE(lido.contains("Alta curado")) << lido.toStdString();
    EXPECT_TRUE(lido.contains("1 - Alta"));
    EXPECT_TRUE(lido.contains("ARACAJU"));
}

// With a combined record given as the destination, the report is added to it, and the return value
// tells the caller where it went.
TEST_F(Alta, relatorioNoCombinadoDoProntuario)
{
    alta(1, "1");
    RelatorioCombinadoProntuario combinado;
    SaidaProntuario saida;
    // The destination keeps a plain pointer, so the combined record is declared first and outlives
    // it.
    saida.combinado = &combinado;
    EXPECT_EQ(EntregaAltaDoAtendimento(800, saida), DestinoProntuario::Combinado);
    EXPECT_EQ(combinado.composto.reports().size(), 1u);
    // Renders the whole composite, which shows that the added report was filled in and not merely
    // counted.
    EXPECT_TRUE(tem(combinado.composto.render(), QString::fromUtf8("RELATÓRIO DE ALTA")));
}

// Prepares the same notice twice, for a public plan and then for another plan with notes, after
// setting up a bed move that must not count.
TEST_F(Alta, avisoComLeitoDaAltaETotalDasLinhas)
{
    support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "CLINICA MEDICA"}});
    support::insertRow(db(), "ALAS", {{"A_ALA", 4}, {"A_NOME", "UTI"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_GRUPO", 3}, {"A_NOME", "LEITO 12"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 40}, {"A_GRUPO", 4}, {"A_NOME", "UTI 40"}});
    // The first bed, from 10 March at 08:00, is the one occupied when the patient leaves on 12
    // March at 10:00.
    support::insertRow(db(), "INTER4", {{"INTER4NO", 1}, {"CODIGOINT", 800}, {"A_ALA", 3}, {"LEITO", 12},
                                        {"DATA", QDateTime(QDate(2025, 3, 10), QTime())},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}});
    // A move later on the discharge day.
    support::insertRow(db(), "INTER4", {{"INTER4NO", 2}, {"CODIGOINT", 800}, {"A_ALA", 4}, {"LEITO", 40},
                                        {"DATA", QDateTime(QDate(2025, 3, 12), QTime())},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(15, 0))}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_NOME", "DIARIA"}, {"A_CODAMB", "08020001"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_NOME", "CURATIVO"}, {"A_CODAMB", "04010001"}});
    // CODIGOCPS2 holds the attendance number. The two lines give 2 x 10.00 = 20.00 and 1 x 5.50 =
    // 5.50, hence the total of 25,50 expected below.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", 800}, {"CODIGOSERV", 1}, {"QUANTIDADE", 2}, {"VALOR", 10.0}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", 800}, {"CODIGOSERV", 2}, {"QUANTIDADE", 1}, {"VALOR", 5.5}});
    // FichaAlta().Prepara() takes no attendance number and works from the current record, so the
    // positioning has to come first.
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    // A reference to a form that is kept, not a new object: what the first preparation writes is
    // still there when the second one starts.
    TFicha_Alta& f = FichaAlta();
    const report::Document& doc = f.Prepara();
    EXPECT_EQ(valor(f.w_Leito), "LEITO 12");
    EXPECT_EQ(valor(f.w_Ala), "CLINICA MEDICA");
    EXPECT_EQ(valor(f.Total), "25,50");
    EXPECT_TRUE(tem(doc, "20,00"));
    EXPECT_EQ(valor(f.RecursoPublico), QString::fromUtf8("Esta conta deverá ser paga com recursos públicos"));
    // OBSCPS is null at this point, so the notes are switched off; the second half fills the
    // column and expects them back on.
    EXPECT_FALSE(f.Observacoes->enabled);

    db::exec(db(), "UPDATE CPS1 SET CONVENIO = 2, OBSCPS = 'Retorno em 7 dias'");
    // Closing the dataset makes the next positioning fetch the row again; otherwise it could go on
    // with the plan and notes loaded before the update.
    Dados->CPS1->close();
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    // Prepara returns a reference, so the checks on the first document are all finished before
    // this second call.
    const report::Document& doc2 = f.Prepara();
    EXPECT_EQ(valor(f.RecursoPublico), "");
    EXPECT_TRUE(tem(doc2, "Execut."));
    EXPECT_TRUE(f.Observacoes->enabled);
    EXPECT_TRUE(tem(doc2, "Retorno em 7 dias"));
}

// With no INTER4 row the notice names the observation bed and leaves the ward empty. With no
// account lines the total is still printed, as "0,00" and not as a blank.
TEST_F(Alta, semHistoricoDeLeitosLeitoDeObservacao)
{
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    TFicha_Alta& f = FichaAlta();
    f.Prepara();
    EXPECT_EQ(valor(f.w_Leito), QString::fromUtf8("Leito de Observação"));
    EXPECT_EQ(valor(f.w_Ala), "");
    EXPECT_EQ(valor(f.Total), "0,00");
}

// No row is stored in ALTA here, so the reason, the TISS type and the doctor on this notice come
// from the columns of the attendance.
TEST_F(Alta, segundoAvisoComAihMotivoEMedico)
{
    // AUTORIZA is the fallback for the AIH number, so it is filled before any CPSSUSAIH row
    // exists.
    db::exec(db(), "UPDATE CPS1 SET MEDRESP = 30, TIPOALTATISS = '11', MOTIVO = '1', AUTORIZA = '999'");
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    TRelAvisoAlta& f = RelAvisoAlta();
    f.Prepara();
    EXPECT_EQ(valor(f.Valor("AIH_ROTULO")), "AIH:");
    EXPECT_EQ(valor(f.Valor("AIH")), "999");   // no AIH issued: the authorization
    EXPECT_EQ(valor(f.Valor("MOTIVOTISS")), "Motivo: Alta curado");
    EXPECT_EQ(valor(f.Valor("MEDICO")), "DRA ANA - CRM:1234/SE");
    EXPECT_EQ(valor(f.Valor("TIPOALTA")), "1 - Alta");
    // Once an AIH is stored its number takes precedence, although AUTORIZA still holds "999". A
    // new Prepara is enough to see it, without positioning again.
    support::insertRow(db(), "CPSSUSAIH", {{"CODIGOCPS", 800}, {"AIH_NUM_AIH", "2825100012345"}});
    f.Prepara();
    EXPECT_EQ(valor(f.Valor("AIH")), "2825100012345");
    // Both sources of the number must be gone, the AIH row and the authorization, before the
    // "AIH:" label itself disappears.
    db::exec(db(), "DELETE FROM CPSSUSAIH");
    db::exec(db(), "UPDATE CPS1 SET AUTORIZA = NULL, TIPOALTATISS = NULL");
    Dados->CPS1->close();
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    f.Prepara();
    // Label and value vanish together, so the paper has no heading without a number; the "Motivo:"
    // prefix goes the same way when there is no type.
    EXPECT_EQ(valor(f.Valor("AIH_ROTULO")), "");
    EXPECT_EQ(valor(f.Valor("MOTIVOTISS")), "");
}

// The three discharge papers with texts stored as RTF and as plain text, against the
// renderings kept in data/.
TEST_F(Alta, papeisDaAltaRenderizamComoGuardados)
{
    // The same RTF goes into HISTORICO and PLANO while DIAGNOSTICO and CONDICAO stay plain, so one
    // report must render both kinds.
    const char* const rtf = "{\\rtf1\\ansi Repouso relativo\\par Retorno em 7 dias}";
    support::insertRow(db(), "ALTA", {{"CODIGO", 1}, {"CODIGOCPS", 800}, {"MOTIVO", "1"}, {"TIPOALTATISS", "11"},
                                      {"A_MEDICO", 30}, {"HISTORICO", rtf}, {"DIAGNOSTICO", "ICC compensada"},
                                      {"CONDICAO", "Estavel"}, {"PLANO", rtf},
                                      {"DATA", QDateTime(QDate(2025, 3, 12), QTime(9, 30))}});
    // The nursing text is passed as a parameter, which keeps its real line break and needs no
    // quoting inside the statement.
    db::exec(db(), "UPDATE CPS1 SET MEDRESP = 30, MOTIVO = '1', TIPOALTATISS = '11', EVOL_ALTA_ENF = :E",
             {{"E", "Deambulando\nSem queixas"}});
    using admissaotest::ComparaComImpressoGuardado;
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    ComparaComImpressoGuardado(FichaAlta().Prepara(), "ficha_alta.txt");
    // Positions the attendance again, so the second paper doesn't depend on where the first one
    // left the shared dataset.
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    ComparaComImpressoGuardado(RelAvisoAlta().Prepara(), "rel_aviso_alta.txt");
    // This paper is found by attendance number, unlike the two above, which work from the current
    // record.
    std::unique_ptr<TRelAlta> rel = RelAltaDoAtendimento(800);
    ASSERT_TRUE(rel);
    ComparaComImpressoGuardado(rel->document(), "rel_alta.txt");
}

// The age is counted at admission. From 11 March 1950 to 10 March 2025 is 74 full years, whereas
// counting to the discharge on 12 March would give 75, so the expected value tells the two dates
// apart.
TEST_F(Alta, fichaDeObitoComIdadeNaInternacao)
{
    db::exec(db(), "UPDATE PACIENTE SET NASC = '1950-03-11', MAE = 'MARIA SOUZA'");
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    TFicha_Obito& f = FichaObito();
    f.Prepara();
    EXPECT_EQ(valor(f.Valor("IDADE")), "74");   // admitted the day before the 75th birthday
    EXPECT_EQ(valor(f.Valor("MAE")), "MARIA SOUZA");
    // The patient row has no city, so this text can come only from the company's CIDADE and UF.
    EXPECT_EQ(valor(f.Valor("CIDADEUF")), "ARACAJU/SE");
    EXPECT_EQ(valor(f.Valor("DATASAIDA")), "12/03/2025");
    EXPECT_TRUE(f.Foto->image.isNull());   // no images database: no photo, no failure
}

// The same report is prepared without and then with the installation's setting, to show that the
// footer is normally printed and that the setting takes it away.
TEST_F(Alta, rodapeSemDataEHoraNaInstalacaoQueAsOculta)
{
    alta(1, "1");
    std::unique_ptr<TRelAlta> rel = RelAltaDoAtendimento(800);
    ASSERT_TRUE(rel);
    // Looks the control up by name in the footer on every call. The report is captured by
    // reference and must outlive the lambda.
    const auto controle = [&rel](const char* nome) { return rel->band(report::BandType::PageFooter)->control(nome); };
    // Checked first so that a renamed or missing control ends the test instead of being
    // dereferenced on the next line.
    ASSERT_TRUE(controle("DataRodape"));
    EXPECT_TRUE(controle("DataRodape")->enabled);
    EXPECT_TRUE(tem(rel->document(), "Data: "));
    // Held until the end of the test, so the setting is still in force when the document is
    // rendered for the last check.
    const admissaotest::ParametrosNoTeste p({{"InstOcultaDataHoraRelAlta", "S"}});
    ASSERT_TRUE(rel->Prepara());
    EXPECT_FALSE(controle("DataRodape")->enabled);
    EXPECT_FALSE(controle("HoraRodape")->enabled);
    // The flags alone don't show what is printed; this confirms that a disabled footer control
    // also leaves no text in the rendered document.
    EXPECT_FALSE(tem(rel->document(), QString::fromUtf8("Horário: ")));
}

// Both reports are only constructed, never prepared, so the widths checked here are the ones the
// constructors lay out.
TEST_F(Alta, paginaDoProntuarioAssinadoNaLarguraDaPaisagem)
{
    alta(1, "1");
    TRelAlta retrato;
    TRelAltaNS paisagem;
    EXPECT_EQ(paisagem.page.orientation, report::Orientation::Landscape);
    EXPECT_GT(paisagem.page.contentWidth(), retrato.page.contentWidth());
    // The lines that span the page span the landscape page.
    EXPECT_DOUBLE_EQ(paisagem.Medico->geometry.width(), paisagem.page.contentWidth());
    // The portrait report is held to the same rule as the landscape one: the doctor's line is as
    // wide as the content area. Changing a margin or orientation without resizing the line breaks
    // this.
    EXPECT_DOUBLE_EQ(retrato.Medico->geometry.width(), retrato.page.contentWidth());
}

// Compares where the company block sits: in a title band, printed once, for the landscape report,
// and in a page header, repeated on each page, for the portrait one.
TEST_F(Alta, paginaDoProntuarioAbreComOBlocoDaEmpresaUmaVezENumerada)
{
    alta(1, "1");
    // Ninety lines are there to push both layouts past one page, as the difference between the
    // bands shows only from the second page on.
    db::exec(db(), "UPDATE ALTA SET EVOLUCAO = :E",
             {{"E", QString(QStringLiteral("Evolução estável, sem intercorrências.\n")).repeated(90)}});
    TRelAlta retrato;
    TRelAltaNS paisagem;
    const report::Band& topoRetrato = *retrato.bands().front();
    const report::Band& topoPaisagem = *paisagem.bands().front();
    EXPECT_EQ(topoRetrato.type(), report::BandType::PageHeader);
    EXPECT_EQ(topoPaisagem.type(), report::BandType::Title);
    EXPECT_TRUE(topoPaisagem.forceNewPage);
    ASSERT_TRUE(topoPaisagem.control("PaginaTitulo"));

    // The landscape report is chosen by attendance and the portrait one further down by report
    // code; both lead to the single row stored above.
    paisagem.codigocps = 800;
    ASSERT_TRUE(paisagem.Prepara());
    const report::Document& d = paisagem.document();
    // Page index 1 is read below, so a document of one page must end the test here.
    ASSERT_GE(d.pageCount(), 2);
    EXPECT_TRUE(d.page(0).contains(QString::fromUtf8("Relatório de alta nº")));
    EXPECT_FALSE(d.page(1).contains(QString::fromUtf8("Relatório de alta nº")));
    // The landscape layout opens with a title band instead of a page header, so the first page
    // gets its number from a control in that band.
    EXPECT_FALSE(d.page(0).itemsNamed("PaginaTitulo").empty());
    // The place and date line closes the report, on its last page.
    EXPECT_TRUE(d.pages.back().contains("ARACAJU, 12/03/2025"));
    retrato.codigo = 1;
    ASSERT_TRUE(retrato.Prepara());
    ASSERT_GE(retrato.document().pageCount(), 2);
    // The counterpart of the landscape check: the portrait header must appear again on the second
    // page.
    EXPECT_TRUE(retrato.document().page(1).contains(QString::fromUtf8("Relatório de alta nº")));
}

}  // namespace
}  // namespace altatest
