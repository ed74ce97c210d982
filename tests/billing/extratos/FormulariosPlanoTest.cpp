// The fixed plan forms beside the attendance's statement, printed for a fixture attendance
// and read back from their pages: the TISS individual fee guide, the APAC request report
// and the SP/SADT back page.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "billing/extratos/xFicha_TISS_SADT_Verso.h"
#include "billing/extratos/xFicha_Tiss_HonoIndividual.h"
#include "billing/extratos/xFormulariosPlano.h"
#include "billing/extratos/x_FichaApacSus.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "printing/sheets/xFicha_CPS5.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/documents/xSaidaImpresso.h"
#include "reception/record/xGanchosCadCPS.h"

#include <stdexcept>

namespace formulariosplanotest {
namespace {

// Builds attendances in a fixture database, prints the plan forms for them and checks the text of
// the resulting pages. Most tests insert an attendance and its items, commit, and then either
// export a form themselves or call the extrato entry that prints it. In the second case the output
// hook is replaced, so the report lands in a PDF whose text is kept for the assertions. The forms
// read the current rows of the shared data module, so the attendance must be made current before a
// form is built.
constexpr int kConvenio = 10;
constexpr int kPaciente = 100;

// Gives each test a company, a patient, two physicians, a diagnosis and two procedures, with
// helpers to add an attendance and its items. It also holds what the replaced output hook caught:
// the text of the last report and the number of outputs.
class FormulariosPlano : public dadostest::ProgramaTest {
protected:
    FormulariosPlano() : ProgramaTest(kConvenio) {}
    // The plan's code of a procedure comes from the account pricing.
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    // This CNPJ is what the fee guide falls back on in box 13 when the plan has no CODCRED of its
    // own.
    QVariantMap colunasEmpresa() const override
    {
        return {{"RAZAOSOCIAL", "HOSPITAL TESTE LTDA"}, {"CNPJ", "11222333000181"}, {"CNES", "1234567"}};
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOANA SILVA"}, {"A_CPF", "12345678909"},
                                              {"MAE", "MARIA SILVA"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"},
                                              {"NASC", dia(QDate(1980, 5, 17))}, {"CARTAO", "898001"}});
        // The names are chosen so that neither contains the other: "DR VINTE" is not found inside
        // "DRA VINTE E UM", and the page tests depend on that. Council numbers follow from the
        // codes, 2000 and 2100.
        for (auto [codigo, nome] : {std::pair{20, "DR VINTE"}, std::pair{21, "DRA VINTE E UM"}})
            support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"},
                                                 {"A_CREMEB", QString::number(codigo * 100)}, {"UFCREMEB", "BA"},
                                                 {"A_CPF", "98765432100"}});
        support::insertRow(db(), "CID", {{"CID10", "I21"}, {"DESCR", "INFARTO AGUDO DO MIOCARDIO"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 501}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 502}, {"A_CODAMB", "40901114"}, {"A_NOME", "ECOCARDIOGRAMA"}});
    }
    // An attendance of the fixture's plan made the shared header's, its patient and plan current.
    int atendimento(const QVariantMap& colunas)
    {
        const int cps = insereAtendimento(kPaciente, 20, QDate(2026, 3, 12), colunas);
        db().defaultTransaction().commitRetaining();
        // The forms are constructed from the data module without an attendance number, so header,
        // patient and plan all have to stand on the right rows here. Leaving one out would print
        // another row's data.
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->FixaPaciente(QString::number(kPaciente));
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), kConvenio);
        return cps;
    }
    // Adds one line to the attendance, by default an echocardiogram of 10,00 by physician 20.
    // COBRAR "N" makes it a fee of the guide; a line with "S" is left out. The caller commits
    // after the last item.
    void item(int cps, const QVariantMap& colunas)
    {
        support::insertRow(db(), "CPS2", junta({{"CODIGOCPS2", cps}, {"CODIGOAMB", "40901114"}, {"CODIGOSERV", 502},
                                                {"QUANTIDADE", 1}, {"VALOR", 10}, {"COBRAR", "N"}, {"A_MEDICOS", 20},
                                                {"DATA", dia(QDate(2026, 3, 12))}},
                                               colunas));
    }
    QString texto(report::Report& r)
    {
        // Every export of a test overwrites this one file, so the text is read back at once and
        // returned as a string.
        const QString caminho = pasta.filePath(QStringLiteral("impresso.pdf"));
        r.exportPdf(caminho);
        return support::pdfText(caminho);
    }
    // What the entries send to SaidaImpresso, read back (or a failure of the output).
    void capturaSaida(bool falha = false)
    {
        antes_ = SaidaImpresso();
        SaidaImpresso() = [this, falha](report::Report& r, bool) {
            // Counted before the possible throw, so a failing output counts as an attempt too.
            ++saidas;
            if (falha)
                throw std::runtime_error("impressora");
            impresso = texto(r);
        };
    }
    void TearDown() override
    {
        // In a test that captured nothing antes_ is empty, and assigning it would wipe the output
        // hook.
        if (antes_)
            SaidaImpresso() = antes_;
        ProgramaTest::TearDown();
    }

    QTemporaryDir pasta;
    QString impresso;
    int saidas = 0;

private:
    std::function<void(report::Report&, bool)> antes_;
};

TEST_F(FormulariosPlano, theFeeGuideLinesTheirBoxesAndTheTotal)
{
    convenio({{"ANS", "123456"}});
    const int cps = atendimento({{"CODIGOPLA", 2}, {"A_GUIA", "778899"}});
    // The line's value covers both units, so 150,00 over 2 gives the unit value 75,00. DHE "S" is
    // what brings the 30% onto the guide.
    item(cps, {{"CODIGOAMB", "10101012"}, {"CODIGOSERV", 501}, {"VALOR", 150.0}, {"QUANTIDADE", 2}, {"DHE", "S"}});
    // The quantity of zero takes the guide through the case where no unit value can be worked out;
    // the line's 33.335 still enters the total as 33,34.
    item(cps, {{"VALOR", 33.335}, {"QUANTIDADE", 0}});
    item(cps, {{"VALOR", 999.0}, {"COBRAR", "S"}});   // charged to the account, not a fee of the guide
    db().defaultTransaction().commitRetaining();
    TFicha_TISS_HonoIndividual guia(*Dados);
    // The items are opened before the export; the guide has its lines from here on.
    ASSERT_TRUE(guia.AbreItens());
    const QString t = texto(guia);
    // An emergency consultation of a plan without an emergency code keeps its own code.
    EXPECT_TRUE(t.contains(QStringLiteral("10.10.101-2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("30%")));
    EXPECT_TRUE(t.contains(QStringLiteral("150,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("75,00"))) << "the unit value is the line over its quantity";
    EXPECT_FALSE(t.contains(QStringLiteral("999,00")));
    // Without CODCRED box 13 is the company's CNPJ.
    EXPECT_TRUE(t.contains(QStringLiteral("11222333000181")));
    EXPECT_TRUE(t.contains(QStringLiteral("JOANA SILVA")));
    EXPECT_TRUE(t.contains(QStringLiteral("DR VINTE")));
    // Each line's value rounded to cents: 150,00 + 33,34.
    EXPECT_EQ(guia.TotalGeral().toBrazilian(), QStringLiteral("183,34"));
    EXPECT_TRUE(t.contains(QStringLiteral("183,34")));
}

// The guide's boxes, columns and lines as kept from the guide as it was before its bands
// were laid in steps.
TEST_F(FormulariosPlano, theFeeGuideRendersItsBandsAsKept)
{
    // Takes the first two items of the previous test and adds an authorisation, so a normal line
    // and one of quantity zero are both in the rendering.
    convenio({{"ANS", "123456"}});
    const int cps = atendimento({{"CODIGOPLA", 2}, {"A_GUIA", "778899"}, {"AUTORIZA", "SENHA1"}});
    item(cps, {{"CODIGOAMB", "10101012"}, {"CODIGOSERV", 501}, {"VALOR", 150.0}, {"QUANTIDADE", 2}, {"DHE", "S"}});
    item(cps, {{"VALOR", 33.335}, {"QUANTIDADE", 0}});
    db().defaultTransaction().commitRetaining();
    TFicha_TISS_HonoIndividual guia(*Dados);
    ASSERT_TRUE(guia.AbreItens());
    // Compares the rendered items, not the PDF text, so a moved box or line shows up as well. A
    // deliberate change of the layout has to update the kept file too.
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(guia.render()),
                                            QStringLiteral(WS_TEST_DATA_DIR "/guia_honorario_individual.txt"));
}

// The function is static and takes just a value and a quantity, so no database is needed. Zero
// gives an empty text instead of a division, 1234.5 over 1 shows the Brazilian separators, and 10
// over 3 is cut to the two decimals 3,33.
TEST(FeeGuideUnitValue, aQuantityOfZeroPrintsNoUnit)
{
    EXPECT_EQ(TFicha_TISS_HonoIndividual::ValorUnitario(20, 0), QString());
    EXPECT_EQ(TFicha_TISS_HonoIndividual::ValorUnitario(1234.5, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(TFicha_TISS_HonoIndividual::ValorUnitario(10, 3), QStringLiteral("3,33"));
}

TEST_F(FormulariosPlano, eachPageNamesTheProfessionalOfItsFirstItem)
{
    convenio({{"CODCRED", "PREST77"}, {"CODEMERG", "10101039"}});
    const int cps = atendimento({{"CODIGOPLA", 1}});
    // The first 60 lines belong to physician 20 and the last 60 to 21. The guide runs over at
    // least three pages, so the first and the last page lie well inside one physician's lines, and
    // the page where they change is not examined.
    for (int i = 0; i < 120; ++i)
        item(cps, {{"A_MEDICOS", i < 60 ? 20 : 21}});
    db().defaultTransaction().commitRetaining();
    TFicha_TISS_HonoIndividual guia(*Dados);
    ASSERT_TRUE(guia.AbreItens());
    // The extracted text separates pages with a form feed; dropping empty parts keeps one after
    // the last page from counting as a page.
    const QStringList paginas = texto(guia).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 3);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("DR VINTE")));
    EXPECT_FALSE(paginas.first().contains(QStringLiteral("DRA VINTE E UM")));
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("DRA VINTE E UM")));
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("PREST77"))) << "box 13 is the plan's code when it has one";
    // The total runs over all pages and both physicians: 120 lines of 10,00.
    EXPECT_EQ(guia.TotalGeral().toBrazilian(), QStringLiteral("1.200,00"));
}

TEST_F(FormulariosPlano, theFeeGuideNarrowedToAProfessionalOrRefusedWhenEmpty)
{
    const int cps = atendimento({{"CODIGOPLA", 1}});
    // The three values differ so that each line can be recognised in the print. Asking for
    // physician 21 leaves out the 11,00 of physician 20 and the 44,00 charged with "S", while the
    // 22,00 marked "H" stays.
    item(cps, {{"A_MEDICOS", 20}, {"VALOR", 11.0}});
    item(cps, {{"A_MEDICOS", 21}, {"VALOR", 22.0}, {"COBRAR", "H"}});
    item(cps, {{"A_MEDICOS", 21}, {"VALOR", 44.0}, {"COBRAR", "S"}});
    db().defaultTransaction().commitRetaining();
    capturaSaida();
    // The request names the contracted company itself, and its name and CNPJ are expected on the
    // guide.
    PedidoHonoIndividual pedido;
    pedido.cnpj = QStringLiteral("55666777000100");
    pedido.razaoSocial = QStringLiteral("CLINICA CONTRATADA");
    pedido.medico = 21;
    ASSERT_TRUE(extrato::ImprimeHonoIndividual(*Dados, pedido));
    EXPECT_TRUE(impresso.contains(QStringLiteral("22,00")));
    EXPECT_FALSE(impresso.contains(QStringLiteral("11,00")));
    EXPECT_FALSE(impresso.contains(QStringLiteral("44,00")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("CLINICA CONTRATADA")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("55666777000100")));

    // Physician 99 has no items: the entry returns false and does not reach the output, so the
    // count stays at the 1 of the first print.
    pedido.medico = 99;
    EXPECT_FALSE(extrato::ImprimeHonoIndividual(*Dados, pedido));
    EXPECT_EQ(saidas, 1) << "nothing printed without items";
}

TEST_F(FormulariosPlano, anApacOfAnAttendanceWithoutItsMainItemStillNamesPatientPlanPhysicianAndDiagnosis)
{
    convenio({{"A_NOME", "PLANO DE TESTE"}});
    // The main procedure is 40901114, but the one item posted below is 10101012. The report must
    // not lose its other boxes because the two do not meet.
    const int cps = atendimento({{"PRINCIPAL", "40901114"}, {"A_CID", "I21"}, {"MEDRESP", 21}});
    item(cps, {{"CODIGOAMB", "10101012"}, {"CODIGOSERV", 501}});
    db().defaultTransaction().commitRetaining();
    TFicha_ApacSus ficha(*Dados);
    const QString t = texto(ficha);
    // The expected texts are read as UTF-8 because the form's title has accented letters.
    for (const char* esperado : {"JOANA SILVA", "MARIA SILVA", "PLANO DE TESTE", "DRA VINTE E UM", "INFARTO AGUDO DO MIOCARDIO",
                                 "I21", "17/05/1980", "HOSPITAL TESTE LTDA", "LAUDO MÉDICO/TÉCNICO PARA EMISSÃO DE APAC"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(ficha.Valor(QStringLiteral("PRINCIPAL")), QStringLiteral("40901114"));
    EXPECT_EQ(ficha.Valor(QStringLiteral("DESCSERV")), QString()) << "the main procedure is not posted";

    // The default item is procedure 40901114, the attendance's main one, so from here on its
    // description can be found.
    item(cps, {});
    db().defaultTransaction().commitRetaining();
    // Linha is asked for the row anew by attendance number, since the report above was built
    // before the item existed.
    EXPECT_EQ(TFicha_ApacSus::Linha(*Dados, cps).value(QStringLiteral("DESCSERV")).toString(), QStringLiteral("ECOCARDIOGRAMA"));
}

// The plan bills through company 2 while company 1 is current. The report must show company 2, and
// afterwards the shared company dataset must be back on 1, because later code reads whatever row
// it stands on.
TEST_F(FormulariosPlano, theApacPrintsOnThePlansCompanyAndPutsTheFoundOneBack)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "FATURADORA DOIS"}, {"CNPJ", "99888777000166"}});
    db().defaultTransaction().commitRetaining();
    convenio({{"EMPRESA", 2}});
    atendimento({});
    capturaSaida();
    extrato::ImprimeFichaApacSus(*Dados, false);
    EXPECT_TRUE(impresso.contains(QStringLiteral("FATURADORA DOIS")));
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);

    capturaSaida(true);
    // The error has to reach the caller, and the company has to be restored on that way out as
    // well, not just after a normal return.
    EXPECT_THROW(extrato::ImprimeFichaApacSus(*Dados, true), std::runtime_error);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1) << "also after a failing print";
}

TEST_F(FormulariosPlano, theDiagnosisReportIsTheAccountUnlessTheInstallationPrintsTheTirmanelSheet)
{
    const int cps = atendimento({});
    item(cps, {});
    capturaSaida();
    // The tirmanel sheet leaves through a hook of its own, apart from SaidaImpresso, so counting
    // at both hooks shows which report was chosen.
    const auto fichaAntes = SaidaFichaAtendimento().ficha;
    QList<bool> tirmanel;
    SaidaFichaAtendimento().ficha = [&tirmanel](report::Report& r, bool direto) {
        // The type is checked because the hook takes any report, and its call alone would not show
        // that the right sheet was built.
        EXPECT_NE(dynamic_cast<TFicha_CPS5*>(&r), nullptr);
        tirmanel << direto;
    };
    extrato::ImprimeLaudoDiagnose(*Dados, false);
    EXPECT_EQ(saidas, 1);
    EXPECT_TRUE(tirmanel.isEmpty());
    parametro(QStringLiteral("FichaTirmanel"), QStringLiteral("S"));
    extrato::ImprimeLaudoDiagnose(*Dados, true);
    // Put back before the test ends, as the replacement holds a reference to the local list.
    SaidaFichaAtendimento().ficha = fichaAntes;
    EXPECT_EQ(saidas, 1);
    // One entry, and true: the sheet went out once, in the second call, with the direct flag
    // handed through.
    EXPECT_EQ(tirmanel, QList<bool>{true});
}

TEST_F(FormulariosPlano, theSadtBackPageIsOneBlankPage)
{
    TFicha_TISS_SADT_Verso verso;
    // prepare() gives the number of pages, and the form needs neither an attendance nor items for
    // its one page.
    EXPECT_EQ(verso.prepare(), 1);
    const QString t = texto(verso);
    for (const char* esperado : {"OPM Solicitados", "77-Valor Unitário R$", "OPM Utilizados", "82-Codigo de barras", "85-Total OPM"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
}

}  // namespace
}  // namespace formulariosplanotest
