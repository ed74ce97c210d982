// The emergency unit's filled sheet, its bundle variant and the pre-printed front: the
// colour, the hidden empty sections, the age group, the exit blanks, the signature rows
// of the bundle and the signature without a stored picture.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "FichasAtendimentoFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"
#include "printing/sheets/xFicha_DRAZ_UPA_V11.h"

namespace fichasatendimentotest {
namespace {

using EmergenciaTest = FichasAtendimentoTest;

// Both sheets load the same attendance, so one row per code checks the capitals on the filled
// sheet and the cross on the pre-printed front. "B" still prints BRANCO but expects its cross
// switched off, while "Q" matches none of the colours and expects an empty caption and no cross.
TEST_F(EmergenciaTest, TheColourPrintsInCapitalsAndWhiteHasNoBoxOnTheFront)
{
    TFicha_CPSMed_TUPAa ficha;
    TFicha_DRAZ_UPA_V11 frente;
    const struct {
        const char* codigo;
        const char* cor;
        bool cruz;
    } casos[] = {{"Z", "AZUL", true},     {"E", "VERDE", true},    {"A", "AMARELO", true}, {"L", "LARANJA", true},
                 {"O", "VERMELHO", true}, {"B", "BRANCO", false},  {"Q", "", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The chained assignment inserts a single attendance and points both sheets at it. The
        // code has to be set before Carrega(), which reads the row it names.
        ficha.codigocps = frente.codigocps = atendimento({{"GRAVIDADE", c.codigo}, {"CODIGOPLA", 2}});
        ASSERT_TRUE(ficha.Carrega());
        ASSERT_TRUE(frente.Carrega());
        EXPECT_EQ(ficha.cor->caption, c.cor);
        EXPECT_EQ(frente.cruzes.value("GRAVIDADE")->enabled, c.cruz);
    }
}

TEST_F(EmergenciaTest, EmptySectionsAreLeftOutWhereTheInstallationAsks)
{
    // The row fills the complaint and the treatment and leaves the exam, the diagnosis and the
    // requested exams empty, so those three are the bands that may disappear.
    const int cps = atendimento({{"CODIGOPLA", 2}, {"ATENDIMENTO", "DOR ABDOMINAL"}, {"TRATAMENTO", "DIPIRONA"}});
    TFicha_CPSMed_TUPAa ficha;
    ficha.codigocps = cps;
    ASSERT_TRUE(ficha.Carrega());
    for (SecaoFicha* s : {&ficha.exame, &ficha.diagnostico, &ficha.solicitados, &ficha.tratamento})
        EXPECT_TRUE(s->banda->enabled);
    // The parameter changes between two loads of the same object, so the second Carrega() has to
    // read it again and switch off bands that the first one left enabled.
    parametro(QStringLiteral("Ocultarnaodigitados"), QStringLiteral("S"));
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.queixa.banda->enabled);
    EXPECT_TRUE(ficha.tratamento.banda->enabled);
    EXPECT_FALSE(ficha.exame.banda->enabled);
    EXPECT_FALSE(ficha.diagnostico.banda->enabled);
    EXPECT_FALSE(ficha.solicitados.banda->enabled);
    // The call is qualified because the local variable of the same name already hides the
    // inherited function here. Reading the text proves that a disabled band takes its heading with
    // it.
    const QString texto = FichasAtendimentoTest::texto(ficha);
    EXPECT_TRUE(texto.contains("DIPIRONA"));
    EXPECT_FALSE(texto.contains("CONCLUSÃO DIAGNOSTICA"));
}

TEST_F(EmergenciaTest, TwelveYearsArePaediatricsAndThirteenAdult)
{
    const QDate hoje = QDate::currentDate();
    TFicha_DRAZ_UPA_V11 frente;
    const struct {
        int anos;
        const char* grupo;
    } casos[] = {{12, "PEDIATRIA"}, {13, "ADULTO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anos);
        // The birthday falls today, which puts each case right on the boundary: exactly 12
        // completed years expects PEDIATRIA and exactly 13 expects ADULTO.
        paciente({{"NASC", QDateTime(hoje.addYears(-c.anos), QTime())}});
        frente.codigocps = codigocps;
        ASSERT_TRUE(frente.Carrega());
        report::Label* x = frente.cruzes.value("IDADE");
        ASSERT_TRUE(x->enabled);
        // The cross is one label moved onto the rectangle of the chosen option, so its top left
        // corner tells which group was marked. The key joins field and option, as in
        // "IDADE|PEDIATRIA".
        EXPECT_EQ(x->geometry.topLeft(), frente.grade.opcoes.value(QStringLiteral("IDADE|") + c.grupo).topLeft());
    }
}

TEST_F(EmergenciaTest, TheCodedFieldsCrossTheirOptions)
{
    // A value has meaning just within its field: "2" is REG for BEG but SEM ALTERAÇÃO for CP. A
    // pair without an option, such as ALERGIA with "7", gives an empty string, so nothing is
    // crossed.
    const struct {
        const char* campo;
        const char* valor;
        const char* opcao;
    } casos[] = {{"BEG", "2", "REG"},        {"CP", "2", "SEM ALTERAÇÃO"}, {"NEURO", "1", "ALTERADO"},
                 {"ANTEC", "S", "HAS"},      {"ANTEC1", "1", ""},          {"CONDUTA", "3", "Sala Vermelha"},
                 {"DESTINOALTA", "5", "por evasão"}, {"ALERGIA", "7", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(OpcaoFichaUPA(c.campo, c.valor), QString::fromUtf8(c.opcao));
    }
}

TEST_F(EmergenciaTest, TheExitPrintsAsBlanksUntilTheDischarge)
{
    // The fixture's attendance has no exit yet, so the first load must leave blanks to be filled
    // in by hand. The spaces before the colon belong to the expected caption.
    TFicha_CPSMed_TUPAa ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.cabecalho.saida->caption, "___/___/___");
    EXPECT_EQ(ficha.cabecalho.horaSaida->caption, "      :");
    // The hours are stored as date-times on 30/12/1899, and that day must not reach the caption.
    // A_HORA gets another hour, 09:05, so a caption taken from the wrong column would not match
    // 15:40.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET DATASAIDA = :D, HORASAIDA = :H, A_HORA = :E WHERE CODIGOCPS = :C"),
             {{"D", QDateTime(QDate(2026, 3, 4), QTime())},
              {"H", QDateTime(QDate(1899, 12, 30), QTime(15, 40))},
              {"E", QDateTime(QDate(1899, 12, 30), QTime(9, 5))},
              {"C", codigocps}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.cabecalho.saida->caption, "04/03/2026");
    EXPECT_EQ(ficha.cabecalho.horaSaida->caption, "15:40");
}

TEST_F(EmergenciaTest, TheBundleSheetPrintsTreatmentAndExamsUnderTheirOwnCaptions)
{
    TFicha_CPSMed_TUPAaNS ficha;
    // The requested exams section of this sheet takes its text from RESULTADO. The two columns
    // hold different texts, so a swap between the sections would show.
    ficha.codigocps = atendimento({{"TRATAMENTO", "SORO FISIOLOGICO"}, {"RESULTADO", "HEMOGRAMA"}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.tratamento.texto->document().toPlainText(), "SORO FISIOLOGICO");
    EXPECT_EQ(ficha.solicitados.texto->document().toPlainText(), "HEMOGRAMA");
}

TEST_F(EmergenciaTest, EveryPageOfTheBundleSheetIsSignedOnce)
{
    // Thirty lines in each of three sections are meant to push the sheet past one page. The check
    // for at least two pages below keeps the test from passing on a single page, where signing per
    // page would prove nothing.
    QString longo;
    for (int i = 0; i < 30; ++i)
        longo += QStringLiteral("Linha %1 do registro do atendimento de emergência\n").arg(i);
    TFicha_CPSMed_TUPAaNS ficha;
    ficha.codigocps = atendimento({{"ATENDIMENTO", longo}, {"EXAME", longo}, {"TRATAMENTO", longo}});
    // The flag lives in the shared data module, so it is set before the sheet is prepared and put
    // back before the counting starts.
    Dados->ProntuarioDigitalNS = true;
    ASSERT_TRUE(ficha.Prepara());
    const int paginas = ficha.document().pageCount();
    ASSERT_GE(paginas, 2);
    // Preparing the same sheet again must not sign it again: with two pages, two rows are expected
    // afterwards and not four.
    ASSERT_TRUE(ficha.Prepara());
    Dados->ProntuarioDigitalNS = false;
    // The loop finds a page left unsigned or signed twice. The total after it finds rows the loop
    // can't see, such as one with a page number beyond the last or with another CPF.
    for (int pagina = 1; pagina <= paginas; ++pagina)
        EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "PRONTUARIO = :P AND CPF = :CPF AND PAGINA = :G",
                                     {{"P", ficha.codigocps}, {"CPF", "11122233344"}, {"G", pagina}}),
                  1)
            << pagina;
    EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "PRONTUARIO = :P", {{"P", ficha.codigocps}}), paginas);
}

TEST_F(EmergenciaTest, WithoutAStoredSignatureTheNameAndCouncilStillPrint)
{
    // With the parameter at "S" the sheet names the professional. No picture is stored for him, so
    // the picture is switched off while the name and the council line stay.
    parametro(QStringLiteral("InstFicha_CPSMed_TUPAa"), QStringLiteral("S"));
    TFicha_CPSMed_TUPAa ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.assinatura.w_Medico->caption, "DR CARLOS");
    EXPECT_EQ(ficha.assinatura.w_Cremeb->caption, "CRM: 12345 / BA");
    EXPECT_FALSE(ficha.assinatura.Assinatura->enabled);
    // The same object is loaded again with "N", so the name left by the first load must give way
    // to the general caption and the council label must be switched off.
    trocaParametro(QStringLiteral("InstFicha_CPSMed_TUPAa"), QStringLiteral("N"));
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.assinatura.w_Medico->caption, "Assinatura Médica");
    EXPECT_FALSE(ficha.assinatura.w_Cremeb->enabled);
}

}  // namespace
}  // namespace fichasatendimentotest
