// The smaller prints of the attendance menus: the attendance certificate, the suture and
// outpatient sheets, the public-health exam request, the hand-filled forms, the SUS
// requisitions and the transfusion request, read back from their controls and pages.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Barcode.h"
#include "platform/report/Memo.h"
#include "data/xJanelaPrincipal.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Shape.h"
#include "platform/util/IniFile.h"
#include "printing/sheets/xFicha_AtestadoComparecimento.h"
#include "printing/sheets/xFicha_BoletimAIH.h"
#include "printing/sheets/xFicha_CPS5.h"
#include "printing/requests/xFicha_Transfusao.h"
#include "printing/sheets/xFichasEvolucaoAtendimento.h"
#include "printing/sheets/xFichasOutrosAtendimento.h"
#include "printing/sheets/xImpressosEmBranco.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "printing/requests/xRequisicoesSUS.h"
#include "printing/xCabecalhoInstituicao.h"
#include "printing/xCabecalhoModelos.h"
#include "platform/report/Report.h"
#include "platform/report/Band.h"

namespace fichasatendimentotest {
namespace {

// Loads each form for an attendance and compares its labels, memo lines and pages with what the
// database, the parameters or config.ini ask for. A test changes rows through the fixture's
// helpers, gives the form its codigocps, calls Carrega() and then reads the controls; calling
// Carrega() again on the same form must refresh all that is checked. The Imprime functions are
// followed through saidas and ultimoTexto instead, because they build their forms themselves.
class ImpressosAtendimento : public FichasAtendimentoTest {
protected:
    void TearDown() override
    {
        // Goes before the base teardown, so the forms are let go while the fixture they were built
        // on still exists.
        LiberaImpressosAtendimento();
        FichasAtendimentoTest::TearDown();
    }
    // 30 December 1899 is day zero of the OLE date format, so this is how a time of day with no
    // date of its own looks in a date-time column.
    static QDateTime hora(int h, int m) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); }
    void atualiza(const QString& tabela, const QString& chave, int valor, const QVariantMap& colunas)
    {
        // One UPDATE for each column. Table and column names cannot be bound as parameters and are
        // put into the text, while the value and the key are bound. An empty map changes nothing
        // and only commits.
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            db::exec(db(), QStringLiteral("UPDATE %1 SET %2 = :V WHERE %3 = :K").arg(tabela, it.key(), chave),
                     {{QStringLiteral("V"), it.value()}, {QStringLiteral("K"), valor}});
        // Commits so that a read made outside this transaction sees the change too, and keeps the
        // transaction open for the rest of the test.
        db().defaultTransaction().commitRetaining();
    }
};

// The institution blocks the prints head their pages with read the company's CNPJ and
// telephone, stored as their digits, the Brazilian way.
TEST_F(ImpressosAtendimento, ThePrintHeadersMaskTheCompanysCnpjAndTelephone)
{
    // The same telephone stored as bare digits and with a blank after the area code: both have to
    // come out as (73) 3231-4455. The fourteen digits of the CNPJ are grouped 2, 3, 3, 4 and 2.
    for (const auto& [cnpj, telefone] : {std::pair{"12345678000190", "7332314455"},
                                         std::pair{"12345678000190", "73 32314455"}}) {
        empresa({{"CNPJ", QString::fromLatin1(cnpj)}, {"TELEFONE", QString::fromLatin1(telefone)}});
        report::Report escalas;
        const report::Band* b = CabecalhoEscalas(escalas, QStringLiteral("TITULO"));
        // Finds a label by its name. A control that is missing or is not a label gives an empty
        // text, so the comparison fails with a message instead of reading through a null pointer.
        auto legenda = [b](const char* nome) {
            const auto* l = dynamic_cast<const report::Label*>(b->control(QString::fromLatin1(nome)));
            return l ? l->caption : QString();
        };
        EXPECT_EQ(legenda("CNPJ"), QStringLiteral("CNPJ: 12.345.678/0001-90")) << cnpj;
        EXPECT_EQ(legenda("TELEFONE"), QStringLiteral("Telefone: (73) 3231-4455")) << telefone;

        report::Report modelos;
        // The second heading is built in two steps on a band of the caller's: first the labels are
        // made, then they are filled from the company. Reading the captions only makes sense after
        // the second step.
        report::Band* banda = modelos.addBand(report::BandType::PageHeader, 40);
        modelosdoc::CabecalhoEmpresa c = modelosdoc::MontaCabecalhoEmpresa(*banda, 700);
        modelosdoc::PreencheCabecalhoEmpresa(c);
        EXPECT_EQ(c.cnpj->caption, QStringLiteral("CNPJ: 12.345.678/0001-90")) << cnpj;
        EXPECT_EQ(c.telefone->caption, QStringLiteral("Telefone: (73) 3231-4455")) << telefone;
    }
}

TEST_F(ImpressosAtendimento, TheCertificateEndsAtThePrintTimeUntilTheExitAndDatesTodayInItsCity)
{
    empresa({{"CIDADE", "SALVADOR"}});
    paciente({{"IDENTIDADE", "1234567"}, {"RGORGAO", "SSP"}});
    // Has an entry time and no exit, so the certificate must close the period with the time of
    // printing.
    const int cps = atendimento({{"A_HORA", hora(8, 15)}});
    TFicha_AtestadoComparecimento ficha;
    ficha.codigocps = cps;
    // The form takes its present moment from this field, which lets the test fix 10:42 and 5 March
    // 2026 instead of depending on the clock.
    ficha.agora = QDateTime(QDate(2026, 3, 5), QTime(10, 42));
    ASSERT_TRUE(ficha.Carrega());
    // The memo is joined into one text so that a phrase can be looked for without knowing its
    // line.
    const QString texto = ficha.w_MEMO->lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.startsWith("Declaro que Sr(a) JOSE DA SILVA, Portador(a) do documento de identidade sob o nº 1234567 "
                                 "expedido por SSP compareceu a esta unidade de saúde em "))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(", das 08:15 às 10:42 horas, conforme registro de atendimento nº:" + QString::number(cps)));
    // The date of the signature is the day of printing, written with the month's name and no
    // leading zero: 5, not 05.
    EXPECT_EQ(ficha.LocaleData->caption, "SALVADOR, 5 de Março de 2026");

    // Once an exit is stored it takes the place of the print time, so the same form now ends at
    // 09:30 and no longer at 10:42.
    atualiza("CPS1", "CODIGOCPS", cps, {{"HORASAIDA", hora(9, 30)}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.w_MEMO->lines.join(QLatin1Char('\n')).contains(" às 09:30 horas"));

    // Times stored with the attendance's own day still print as times.
    atualiza("CPS1", "CODIGOCPS", cps,
             {{"A_HORA", QDateTime(QDate(2026, 3, 5), QTime(8, 15))}, {"HORASAIDA", QDateTime(QDate(2026, 3, 5), QTime(9, 30))}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.w_MEMO->lines.join(QLatin1Char('\n')).contains(", das 08:15 às 09:30 horas"))
        << ficha.w_MEMO->lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ImpressosAtendimento, TheObservationLinePrintsUnlessTheInstallationLeavesItOut)
{
    TFicha_AtestadoComparecimento ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    // The line for notes is the last of the memo and consists of the label and exactly 100
    // underscores.
    EXPECT_EQ(ficha.w_MEMO->lines.last(), "Obs.:" + QString(100, QLatin1Char('_')));
    // "S" empties the line instead of removing it: the memo still ends in a line, now a blank one.
    parametro(QStringLiteral("InstFicha_AtestadoComparecimento"), QStringLiteral("S"));
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.w_MEMO->lines.last().isEmpty());
}

TEST_F(ImpressosAtendimento, ACertificateWithoutIdentityLeavesItsFieldsEmptyAndNamesTheMonthsInPortuguese)
{
    TFicha_AtestadoComparecimento ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    // With no number and no issuing body only the blanks around them are left, hence the doubled
    // blanks in the expected phrase.
    EXPECT_TRUE(ficha.w_MEMO->lines.first().contains("sob o nº  expedido por  compareceu"));
    const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Months count from 1 and the table from 0, so March, month 3, is read at position 2.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(NomeMesAtestado(m), QString::fromUtf8(meses[m - 1]));
}

TEST_F(ImpressosAtendimento, TheSutureSheetLeavesOutThePlaceholderChartAndNamesTheCardBySUS)
{
    // Drawer 1 and a null drawer both mean there is no chart to print, while 57 appears as "Pront.
    // Amb:57". The inpatient number, 8 in all three cases, is printed regardless.
    const struct {
        QVariant gaveta;
        const char* prontuario;
    } casos[] = {{1, ""}, {QVariant(), ""}, {57, "Pront. Amb:57"}};
    TFicha_Sutura ficha;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.prontuario);
        paciente({{"GAVETA", c.gaveta}, {"GAVETA1", 8}});
        ficha.codigocps = codigocps;
        ASSERT_TRUE(ficha.Carrega());
        EXPECT_EQ(ficha.campos.valor("PRONTAMB"), c.prontuario);
        EXPECT_EQ(ficha.campos.valor("PRONTINTER"), "Pront. Inter:8");
    }
    EXPECT_EQ(ficha.campos.legendas.value("MATRICULA")->caption, "Matricula:");
    // The caption of the card follows the plan's FROMCONVENIO: "Matricula:" before the change,
    // "CNS:" with the value 10.
    convenio({{"FROMCONVENIO", 10}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.campos.legendas.value("MATRICULA")->caption, "CNS:");
    EXPECT_EQ(ficha.campos.valor("ENDERECO"), "RUA A, 10, CENTRO - SALVADOR/BA");
}

TEST_F(ImpressosAtendimento, TheOutpatientSheetCaptionsTheColourAndABlankOneKeepsAgeAndColour)
{
    // Letters and digits are both accepted as colour codes. The unknown "X" comes right after a
    // known one, so an empty result also shows that the form did not keep the previous caption.
    const struct {
        const char* cor;
        const char* legenda;
    } casos[] = {{"P", "PARDO"}, {"9", "9-SEM INFORMAÇÃO"}, {"S", "SEM INFORMACAO"}, {"1", "1-BRANCA"}, {"X", ""}};
    TFichaAtendPe ficha;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cor);
        paciente({{"COR", c.cor}});
        ficha.codigocps = codigocps;
        ASSERT_TRUE(ficha.Carrega());
        EXPECT_EQ(ficha.impresso("COR"), QString::fromUtf8(c.legenda));
    }
    paciente({{"COR", "P"}});
    // A blank form is not wholly empty: it drops the patient's name but keeps the colour and the
    // age, and the company's name stays in the heading.
    ficha.branco = true;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.impresso("COR"), "PARDO");
    EXPECT_FALSE(ficha.impresso("IDADE").isEmpty());
    EXPECT_TRUE(ficha.impresso("NOME").isEmpty());
    EXPECT_TRUE(ficha.cabecalho.razao->enabled);
    EXPECT_EQ(ficha.cabecalho.razao->caption, "HOSPITAL TESTE");
    // Back to a filled form on the same object: the name hidden by the blank one must return.
    ficha.branco = false;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.impresso("NOME"), "JOSE DA SILVA");
}

TEST_F(ImpressosAtendimento, TheExamRequestListsTheAttendancesItemsWithTheirSUSGroup)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 900}, {"A_NOME", "HEMOGRAMA COMPLETO"}});
    // The item keeps its SUS group apart from its code. The printed code puts the group in front:
    // "02" and "02020380" give "0202020380".
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOSERV", 900}, {"CODIGOAMB", "02020380"},
                                      {"GRUPOSUS", "02"}, {"QUANTIDADE", 1}});
    db().defaultTransaction().commitRetaining();
    TRel_SolicicExameProced ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    // Has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(ficha.itens().size(), 1u);
    EXPECT_EQ(ficha.itens().front().value("CODIGO").toString(), "0202020380");
    EXPECT_EQ(ficha.impresso("NOME_PACIENTE"), "JOSE DA SILVA");
    // The fixture's function is named in full because the variable being declared has the same
    // name and hides it.
    const QString texto = FichasAtendimentoTest::texto(ficha);
    EXPECT_TRUE(texto.contains("HEMOGRAMA COMPLETO"));
    EXPECT_TRUE(texto.contains("0202020380"));
    EXPECT_TRUE(texto.contains("DR CARLOS"));
}

TEST_F(ImpressosAtendimento, TheEvolutionSheetsAreTitledByTheKind)
{
    const struct {
        const char* tipo;
        // "M" and "E" choose their titles, and an unknown kind such as "X" falls back to the
        // medical one.
        const char* titulo;
    } casos[] = {{"M", "Ficha de Evolução Médica"}, {"E", "Ficha de Evolução da Enfermagem"}, {"X", "Ficha de Evolução Médica"}};
    TFicha_CPSDRAZ3 frente;
    TFicha_CPSDRAZ4 verso;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Front and back are separate forms and each needs the kind, or one sheet of paper could
        // carry two titles.
        frente.Tipo = verso.Tipo = c.tipo;
        frente.codigocps = verso.codigocps = codigocps;
        ASSERT_TRUE(frente.Carrega());
        ASSERT_TRUE(verso.Carrega());
        EXPECT_EQ(frente.cabecalho.titulo->caption, QString::fromUtf8(c.titulo));
        EXPECT_EQ(verso.cabecalho.titulo->caption, QString::fromUtf8(c.titulo));
    }
    // The old chart number is printed only with its label in front: A77 becomes "Prontuário
    // Antigo: A77".
    paciente({{"PRONTUARIO", "A77"}});
    ASSERT_TRUE(frente.Carrega());
    EXPECT_EQ(frente.campos.valor("PRONTANTIGO"), "Prontuário Antigo: A77");
}

TEST_F(ImpressosAtendimento, TheAccountOfTheAttendanceNamesTheProfessionalWithoutMovingTheSharedProfessionals)
{
    Dados->Medicos->open();
    // Counted beforehand to notice a filter left behind: looking up the attendance's doctor must
    // neither close the shared dataset nor narrow the rows others see in it.
    const int antes = Dados->Medicos->recordCount();
    TFicha_CPS5 ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.impresso("MEDICO"), "DR CARLOS");
    EXPECT_TRUE(Dados->Medicos->active());
    EXPECT_EQ(Dados->Medicos->recordCount(), antes);
}

TEST_F(ImpressosAtendimento, ABlankFormAnsweredNoNextTimeShowsThePatientAgain)
{
    paciente({{"IDENTIDADE", "998877"}, {"TRABALHO", "FABRICA"}});
    TFormAudiometria audiometria;
    TRPME rpme;
    audiometria.codigocps = rpme.codigocps = codigocps;
    // Ward and bed are handed over by the caller as plain fields of the form, and a blank form has
    // to hide them as it hides the patient's data.
    rpme.w_Ala = QStringLiteral("CLINICA");
    rpme.w_Leito = QStringLiteral("12");
    // Blank first, filled afterwards, on the same two objects. The order matters: it shows that
    // hiding the fields once does not leave them hidden for the next print.
    audiometria.branco = rpme.branco = true;
    ASSERT_TRUE(audiometria.Carrega());
    ASSERT_TRUE(rpme.Carrega());
    for (const char* c : {"A_NOME", "IDENTIDADE", "TRABALHO"})
        EXPECT_TRUE(audiometria.impresso(c).isEmpty()) << c;
    for (const char* c : {"A_NOME", "CODIGOCPS", "w_Ala", "w_Leito"})
        EXPECT_TRUE(rpme.impresso(c).isEmpty()) << c;
    // Even a blank form names the hospital it belongs to.
    EXPECT_EQ(rpme.impresso("RAZAOSOCIAL"), "HOSPITAL TESTE");
    audiometria.branco = rpme.branco = false;
    ASSERT_TRUE(audiometria.Carrega());
    ASSERT_TRUE(rpme.Carrega());
    EXPECT_EQ(audiometria.impresso("A_NOME"), "JOSE DA SILVA");
    EXPECT_EQ(audiometria.impresso("TRABALHO"), "FABRICA");
    EXPECT_EQ(rpme.impresso("w_Ala"), "CLINICA");
    EXPECT_EQ(rpme.impresso("w_Leito"), "12");
}

TEST_F(ImpressosAtendimento, TheFootersNameTheUserByNicknameOrElseByName)
{
    TFichaObstetrica1 ficha;
    ficha.codigocps = codigocps;
    // With a nickname stored the footer shows it in place of the name.
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET APELIDO = 'BETO' WHERE CODIGO = :C"), {{"C", kUsuario}});
    db().defaultTransaction().commitRetaining();
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.rodape.atendente->caption, "BETO");
    // A null nickname makes the footer fall back on A_NOME, compared here with what the table
    // holds and not with a fixed text.
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET APELIDO = NULL WHERE CODIGO = :C"), {{"C", kUsuario}});
    db().defaultTransaction().commitRetaining();
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.rodape.atendente->caption, coluna("USUARIOS", "A_NOME", "CODIGO", kUsuario).toString());
}

TEST_F(ImpressosAtendimento, ABlankMammographyRequisitionOfADischargedAttendancePrintsNoUnitData)
{
    empresa({{"CNES", "7654321"}, {"CIDADE", "FEIRA"}});
    // The exit date is what makes this attendance a discharged one; for it the requisition prints
    // the unit's CNES and city and switches the ministry's heading off.
    const int cps = atendimento({{"DATASAIDA", dia(QDate::currentDate())}});
    TFicha_ReqMamografia ficha;
    ficha.codigocps = cps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.impresso("CNES"), "7654321");
    EXPECT_EQ(ficha.impresso("CIDADEUNIDADE"), "FEIRA");
    EXPECT_FALSE(ficha.ministerio->enabled);
    // Blank wins over discharged: the same attendance now prints no unit data, and the ministry's
    // heading is back.
    ficha.branco = true;
    ASSERT_TRUE(ficha.Carrega());
    for (const char* c : {"CNES", "CIDADEUNIDADE", "NUMERO", "A_NOME", "COR", "IDADE", "ENDERECO"})
        EXPECT_TRUE(ficha.impresso(c).isEmpty()) << c;
    EXPECT_TRUE(ficha.ministerio->enabled);
    // The page itself is read as well, so a CNES left in some other control would also be noticed.
    const QString texto = FichasAtendimentoTest::texto(ficha);
    EXPECT_FALSE(texto.contains("7654321"));
    EXPECT_TRUE(texto.contains("MINISTÉRIO DA SAÚDE"));

    ficha.branco = false;
    // An attendance with no exit date behaves, as to the unit, like the blank form even when it is
    // filled: heading on, CNES empty.
    const int aberto = atendimento();
    ficha.codigocps = aberto;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.ministerio->enabled);
    EXPECT_TRUE(ficha.impresso("CNES").isEmpty());
}

TEST_F(ImpressosAtendimento, TheRequisitionsHideTheAddressWhereAskedAndNeverKeepAnotherPatientsColour)
{
    TFicha_ExameCitopatologico ficha;
    ficha.codigocps = codigocps;
    // "1" has a caption on this requisition and the "7" set further down has none. The form object
    // is the same, so "1-BRANCA" must be cleared and not merely left unwritten.
    paciente({{"COR", "1"}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.impresso("COR"), "1-BRANCA");
    // Two blanks stand before the dash on this form, unlike the suture sheet, which prints the
    // same address with one.
    EXPECT_EQ(ficha.impresso("ENDERECO"), "RUA A, 10, CENTRO  - SALVADOR/BA");
    EXPECT_EQ(ficha.impresso("NUMERO"), "10");
    paciente({{"COR", "7"}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.impresso("COR").isEmpty());
    // "S" takes the street line and the house number off the form but leaves the district.
    parametro(QStringLiteral("fatendEndTel"), QStringLiteral("S"));
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.impresso("ENDERECO").isEmpty());
    EXPECT_TRUE(ficha.impresso("NUMERO").isEmpty());
    EXPECT_EQ(ficha.impresso("BAIRRO"), "CENTRO");
}

TEST_F(ImpressosAtendimento, TheProgrammeRequisitionTicksOnlyThePatientsSchooling)
{
    TRequiscaoexameCitopatologico ficha;
    ficha.codigocps = codigocps;
    // Without schooling none of the four boxes is ticked, and the label for other levels reads
    // "Outro: " with nothing after it.
    paciente({{"ESCOLARIDADE", QVariant()}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.Outros->caption, "Outro: ");
    for (report::Label* l : {ficha.Analfabeto, ficha.Grau1, ficha.Grau2, ficha.Grau3})
        EXPECT_TRUE(l->caption.endsWith("[     ]")) << l->caption.toStdString();
    // The text has to select one box only. A ticked caption ends in "[  X  ]" and an unticked one
    // in five blanks between the brackets, so the other three are checked by their endings.
    paciente({{"ESCOLARIDADE", "2º Grau Completo"}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.Grau2->caption, "2º Grau Completo [  X  ]");
    EXPECT_EQ(ficha.Outros->caption, "Outros ______________________");
    for (report::Label* l : {ficha.Analfabeto, ficha.Grau1, ficha.Grau3})
        EXPECT_TRUE(l->caption.endsWith("[     ]"));
}

TEST_F(ImpressosAtendimento, TheTransfusionRequestFallsBackOnTheMemberNumbersAndHidesAMissingCredential)
{
    paciente({{"MATRICULA", "PAC-55"}, {"CARTAO", "898001"}});
    // The attendance's number consists of blanks only and counts as missing, so the patient's own
    // MATRICULA, PAC-55, is printed.
    const int cps = atendimento({{"MATRICULA", "   "}});
    TFicha_Transfusao ficha;
    ficha.codigocps = cps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.impresso("MATRICULA"), "PAC-55");
    // With no credential the caption is switched off too, so that no label stands on the page
    // without its value.
    EXPECT_FALSE(ficha.campos.legendas.value("CODCRED")->enabled);
    // The bar code carries the attendance number, not the patient's.
    EXPECT_EQ(ficha.codigoBarras->text, QString::number(cps));
    // Now the patient's number is blank as well, and the search goes on to CARTAO, which gives
    // 898001.
    paciente({{"MATRICULA", " "}});
    convenio({{"CODCRED", "C-12"}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.impresso("MATRICULA"), "898001");
    EXPECT_EQ(ficha.impresso("CODCRED"), "C-12");
    EXPECT_TRUE(ficha.campos.legendas.value("CODCRED")->enabled);
}

TEST_F(ImpressosAtendimento, TheTransfusionRequestPrintsTheFullAgeWhereAsked)
{
    const QDate hoje = QDate::currentDate();
    // Born three months and two days ago: in whole years the age is 0.
    paciente({{"NASC", dia(hoje.addMonths(-3).addDays(-2))}});
    TFicha_Transfusao ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.impresso("IDADE"), "0");
    // With "S" the same birth date is written out, with "3 Meses" and "2 Dias" in the text instead
    // of a bare 0.
    parametro(QStringLiteral("idadecompleta"), QStringLiteral("S"));
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.impresso("IDADE").contains("3 Meses")) << ficha.impresso("IDADE").toStdString();
    EXPECT_TRUE(ficha.impresso("IDADE").contains("2 Dias"));
}

TEST_F(ImpressosAtendimento, TheTransfusionRequestPrintsOnceForTheCurrentCompanyAndLeavesItThere)
{
    // A second company is there to catch a report that runs over the whole company table: it would
    // print one page for each company, two instead of one.
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "FILIAL"}});
    db().defaultTransaction().commitRetaining();
    Dados->Empresas->close();
    Dados->Empresas->open();
    // The starting point must be company 1, or finding it there after the prints would prove
    // nothing.
    ASSERT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
    ImprimeTransfusao();
    ASSERT_EQ(saidas, QStringList{"?+?"});
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
    TFicha_Transfusao ficha;
    ficha.codigocps = codigocps;
    // Lays the report out without the print entry, so that its pages can be counted.
    ficha.prepare();
    EXPECT_EQ(ficha.document().pageCount(), 1);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

// The nursing evolution sheet's preview takes the main window's size where the installation
// asks for it, else the whole screen.
TEST_F(ImpressosAtendimento, TheNursingEvolutionPreviewTakesTheMainWindowsSizeWhereAsked)
{
    // The window's size and the output hook are shared by the whole program, so both are kept here
    // and put back after the loop.
    const auto tamanhoAntes = JanelaPrincipal().Tamanho;
    JanelaPrincipal().Tamanho = [] { return QSize(1280, 720); };
    const auto saidaAntes = SaidaFichaAtendimento().composto;
    // A size that none of the cases expects. If the hook were not called, previa would keep it and
    // the comparison would fail.
    QSize previa(-5, -5);
    // Takes the place of the real preview and notes only the size asked for. It holds previa by
    // reference, so it may not stay installed once the test is over.
    SaidaFichaAtendimento().composto = [&](report::CompositeReport& c) { previa = c.previewSize; };
    // Only a capital "S" asks for the main window's size; "N", an empty value and "s" leave the
    // size unset, which is a default QSize.
    const struct {
        const char* valor;
        QSize tamanho;
    } casos[] = {{"S", QSize(1280, 720)}, {"N", QSize()}, {"", QSize()}, {"s", QSize()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        trocaParametro(QStringLiteral("PaginaTamanhoTela"), QString::fromLatin1(c.valor));
        // Put back for each case so that the size seen in the previous one cannot pass for this
        // one's.
        previa = QSize(-5, -5);
        ImprimeEvolucaoEnfermagem();
        EXPECT_EQ(previa, c.tamanho);
        // The form on its own must choose the same size as the composite it is printed in.
        TFicha_CPSDRAZ1 ficha;
        ficha.codigocps = codigocps;
        ASSERT_TRUE(ficha.Carrega());
        EXPECT_EQ(ficha.previewSize, c.tamanho);
    }
    SaidaFichaAtendimento().composto = saidaAntes;
    JanelaPrincipal().Tamanho = tamanhoAntes;
}

// The AIH bulletin's signature lines: the director's only where config.ini asks ("S", any
// case), the patient's unless it says other than 1, the professional's on outpatient
// attendances only.
TEST_F(ImpressosAtendimento, TheAIHBulletinsSignatureLinesFollowTheInstallation)
{
    // A missing key and an empty one are different cases. With both keys missing the patient signs
    // and the director does not; with both present but empty neither does. tipo goes into
    // CODIGOPLA, where 1 is the outpatient kind that brings the professional's line.
    const struct {
        const char* diretor;    // null: not in config.ini
        const char* paciente;
        int tipo;
        bool comDiretor, comPaciente, comMedico;
    } casos[] = {
        {nullptr, nullptr, 1, false, true, true},
        {"S", "0", 2, true, false, false},
        {"s", "1", 1, true, true, true},
        {"N", "2", 3, false, false, false},
        {"", "", 1, false, false, true},
    };
    const QString secao = QStringLiteral("atendimento");
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.diretor ? c.diretor : "-") << "/" << (c.paciente ? c.paciente : "-") << "/"
                                        << c.tipo);
        const auto ini = [&](const char* chave, const char* valor) {
            // A null deletes the key, because the value written by the previous case would
            // otherwise still be there; an empty string is written as it is.
            if (valor)
                IniConfig->writeString(secao, QString::fromLatin1(chave), QString::fromLatin1(valor));
            else
                IniConfig->deleteKey(secao, QString::fromLatin1(chave));
        };
        ini("assinaturadiretor", c.diretor);
        ini("assinaturapaciente", c.paciente);
        atualiza("CPS1", "CODIGOCPS", codigocps, {{"CODIGOPLA", c.tipo}});
        TFicha_BoletimAIH ficha;
        ficha.codigocps = codigocps;
        ASSERT_TRUE(ficha.Carrega());
        // Each signature is made of two controls, such as the line and the name under it, and both
        // must go on or off together.
        EXPECT_EQ(ficha.linhaDiretor->enabled, c.comDiretor);
        EXPECT_EQ(ficha.diretor->enabled, c.comDiretor);
        EXPECT_EQ(ficha.linhaPaciente->enabled, c.comPaciente);
        EXPECT_EQ(ficha.assinaturaPaciente->enabled, c.comPaciente);
        EXPECT_EQ(ficha.w_Medico->enabled, c.comMedico);
        EXPECT_EQ(ficha.w_Cremeb->enabled, c.comMedico);
    }
}

TEST_F(ImpressosAtendimento, EachEntryOfTheMenusPrintsItsFormForTheCurrentAttendance)
{
    // Forms that leave in one output each. The test only asks that every entry prints once and
    // prints something; their contents are checked in the tests above.
    const std::pair<const char*, std::function<void()>> entradas[] = {
        {"atestado", [] { ImprimeAtestadoComparecimento(); }},
        {"sutura", [] { ImprimeFichaSutura(); }},
        {"boletim", [] { ImprimeBoletimAIH(); }},
        {"preatendimento", [] { ImprimePreAtendimento(); }},
        {"ambulatorial", [] { ImprimeFichaAtendPe(true, false); }},
        {"solicitacao", [] { ImprimeSolicitacaoExameProced(); }},
        {"cps5", [] { ImprimeContaAtendimentoCPS5(false); }},
        {"urgemerg", [] { ImprimeRelUrgEmerg(false); }},
        {"anestesia", [] { ImprimeFichaAnestesiaPE(); }},
        {"rpme", [] { ImprimeRPME(false, "A", "1", false); }},
        {"audiometria", [] { ImprimeAudiometria(false, false); }},
        {"resultado", [] { ImprimeRequisicaoSUS(RequisicaoSUS::ResultadoMamografia, false); }},
    };
    // Reading the text back is needed for this first group alone and is turned off again after its
    // loop.
    comTexto = true;
    for (const auto& [nome, entrada] : entradas) {
        SCOPED_TRACE(nome);
        // Both records are emptied before each entry, since the outputs add up and a text left by
        // the previous form would hide an empty page.
        saidas.clear();
        ultimoTexto.clear();
        entrada();
        EXPECT_EQ(saidas.size(), 1);
        EXPECT_FALSE(ultimoTexto.trimmed().isEmpty());
    }
    comTexto = false;
    // These entries send two outputs, so each call must add exactly two.
    const std::pair<const char*, std::function<void()>> pares[] = {
        {"obstetrica", [] { ImprimeFichaObstetrica(); }},
        {"citopatologico", [] { ImprimeRequisicaoSUS(RequisicaoSUS::Citopatologico, false); }},
        {"histopatologico", [] { ImprimeRequisicaoSUS(RequisicaoSUS::Histopatologico, true); }},
        {"mamografia", [] { ImprimeRequisicaoSUS(RequisicaoSUS::Mamografia, false); }},
    };
    for (const auto& [nome, entrada] : pares) {
        SCOPED_TRACE(nome);
        saidas.clear();
        entrada();
        EXPECT_EQ(saidas.size(), 2);
    }
    // Entries that join their sheets into one composite, which counts as a single output however
    // many sheets it holds.
    const std::pair<const char*, std::function<void()>> compostos[] = {
        {"emergencia", [] { ImprimeFichaEmergencia(); }},
        {"evolucao", [] { ImprimeEvolucaoMedica("M"); }},
        {"enfermagem", [] { ImprimeEvolucaoEnfermagem(); }},
        {"programa", [] { ImprimeCitopatologicoPrograma(); }},
    };
    for (const auto& [nome, entrada] : compostos) {
        SCOPED_TRACE(nome);
        saidas.clear();
        entrada();
        EXPECT_EQ(saidas.size(), 1);
    }
}

}  // namespace
}  // namespace fichasatendimentotest
