// The installation layouts of the attendance sheet: the health post's day number,
// emergency warning, complaint and public-funds line; the biometry box; the accident cross.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/ui/Dialogs.h"
#include "printing/sheets/xFichaATDBRUQ1.h"
#include "printing/sheets/xFichaAtdDorlemy.h"
#include "printing/sheets/xFicha_CPS_OSPRIL.h"

namespace fichasatendimentotest {
namespace {

using PostoSaudeTest = FichasAtendimentoTest;

TEST_F(PostoSaudeTest, TheDaysFirstAttendanceIsNumberOne)
{
    // The number after the slash counts the attendances of the day, so the fixture's own one
    // expects "/1".
    TFichaATDBRUQ1 ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.sequencia, 1);
    EXPECT_EQ(ficha.cabecalho.numero->caption, QString::number(codigocps) + "/1");
    // DATA1 is given the present moment, which places this attendance after the fixture's. Loading
    // the same sheet for it must work out the number again and give "/2".
    const int segundo = atendimento({{"DATA1", QDateTime::currentDateTime()}});
    ficha.codigocps = segundo;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.cabecalho.numero->caption, QString::number(segundo) + "/2");
}

TEST_F(PostoSaudeTest, EmergencyDaysOfTheLastMonthAreListedWithoutThisAttendance)
{
    const QDate hoje = QDate::currentDate();
    // Of the three earlier days, 3 and 10 fall inside the thirty-day window and 45 falls outside
    // it. The warning lists them oldest first, so the day ten days back comes before the one three
    // days back.
    for (int dias : {3, 10, 45})
        insereAtendimento(kPaciente, kMedico, hoje.addDays(-dias), {{"CODIGOPLA", 2}, {"ESPECIALIDADE", "CLI"}});
    // This attendance has the same plan as the listed ones and is dated today, so it would appear
    // in its own warning unless the sheet left it out.
    const int atual = atendimento({{"CODIGOPLA", 2}});
    TFichaATDBRUQ1 ficha;
    ficha.codigocps = atual;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.aviso->lines,
              QStringList{QStringLiteral("Atenção paciente possui atend. de emerg nos últ 30 dias,CLI-") +
                          hoje.addDays(-10).toString("dd/MM/yyyy") + ",CLI-" + hoje.addDays(-3).toString("dd/MM/yyyy")});
    ficha.codigocps = codigocps;
    // With the other attendances gone there is nothing to warn about. The sheet object is the one
    // used above, so the load must also clear the line it held.
    db::exec(db(), QStringLiteral("DELETE FROM CPS1 WHERE CODIGOCPS <> :C"), {{"C", codigocps}});
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_TRUE(ficha.aviso->lines.isEmpty());
}

TEST_F(PostoSaudeTest, TheObservationQuestionComesOnlyWithANote)
{
    leiautes({"FichaPostoSaude"});
    std::vector<bool> queixa;
    // The output is replaced so that the sheet can be examined at the moment it is printed. The
    // label and the field are recorded as one value, true when both are enabled.
    SaidaFichaAtendimento().ficha = [&](report::Report& r, bool) {
        auto* f = dynamic_cast<TFichaATDBRUQ1*>(&r);
        ASSERT_NE(f, nullptr);
        queixa.push_back(f->qrlQueixaPac->enabled && f->QRDBObservacao->enabled);
    };
    // Without a note no question is expected. Each later answer is queued before its print,
    // because the question comes up during the call. The three prints must give false, true for
    // Yes and false for No.
    ImprimeFichaAtendimento(false);
    paciente({{"OBSERVACAO", "ALERGICO A DIPIRONA"}});
    dialogs.expect(ui::Confirmation, "Gostaria de imprimir OBSERVAÇÕES do paciente?", ui::Button::Yes);
    ImprimeFichaAtendimento(false);
    dialogs.expect(ui::Confirmation, "Gostaria de imprimir OBSERVAÇÕES do paciente?", ui::Button::No);
    ImprimeFichaAtendimento(false);
    EXPECT_EQ(queixa, (std::vector<bool>{false, true, false}));
}

TEST_F(PostoSaudeTest, ThePublicFundsLineOnlyForAPublicPlan)
{
    TFichaATDBRUQ1 ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.w_SUS->caption, "");
    // The update has no condition, so it reaches the attendance's plan whatever its code. The line
    // is empty before the change and appears once FROMCONVENIO is 10.
    db::exec(db(), QStringLiteral("UPDATE CONVENIO SET FROMCONVENIO = 10"));
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.w_SUS->caption, "Esta conta deverá ser paga com recursos públicos");
    const QString texto = FichasAtendimentoTest::texto(ficha);
    EXPECT_TRUE(texto.contains("Esta conta deverá ser paga com recursos públicos"));
    // The address is put together from several columns, and the two spaces before the first dash
    // belong to the expected text.
    EXPECT_EQ(ficha.campos.valor("ENDERECO"), "RUA A, 10, CENTRO  - SALVADOR/BA - 40000000");
}

TEST_F(PostoSaudeTest, AGuideFromTheBiometricReaderNeverShowsTheBiometryBox)
{
    parametroSistema(QStringLiteral("CONVENIO") + QString::number(kConvenio), QStringLiteral("ExibirInfoBiometria"),
                     QStringLiteral("S"));
    TFicha_CPS_OSPRIL ficha;
    // The guides differ in their first digit alone, so that digit decides: 1 and 2 hide the box
    // and its content, 3 shows them, although the parameter is "S" for all three.
    const struct {
        const char* guia;
        bool caixa;
    } casos[] = {{"100555", false}, {"200555", false}, {"300555", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guia);
        ficha.codigocps = atendimento({{"A_GUIA", c.guia}, {"CODIGOPLA", 2}});
        ASSERT_TRUE(ficha.Carrega());
        EXPECT_EQ(ficha.caixaBiometria->enabled, c.caixa);
        EXPECT_EQ(ficha.biometria->enabled, c.caixa);
    }
}

TEST_F(PostoSaudeTest, TheAccidentCrossFollowsItsCode)
{
    TFichaAtdDorlemy ficha;
    // The codes do not follow the order of the table: "0" is the accident at work and "1" the one
    // in traffic. "9" has no option and comes after "2" on the same sheet, so the load must switch
    // off a cross that was on.
    const struct {
        const char* codigo;
        const char* opcao;
    } casos[] = {{"1", "Acidente Transito"}, {"0", "Acidente Trabalho"}, {"2", "Outros"}, {"9", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ficha.codigocps = atendimento({{"INDICAACIDENTE", c.codigo}});
        ASSERT_TRUE(ficha.Carrega());
        EXPECT_EQ(ficha.w_Trauma->enabled, QString(c.opcao) != "");
        // A disabled cross has no option to be compared with, so the position is checked just when
        // it is shown.
        if (ficha.w_Trauma->enabled) {
            EXPECT_EQ(ficha.w_Trauma->geometry.topLeft(), ficha.trauma.opcoes.value(c.opcao).topLeft());
        }
    }
}

TEST_F(PostoSaudeTest, TheMotherReplacesTheHolderWhereTheInstallationAsks)
{
    // The patient has both names, so the parameter alone decides which one prints. Caption and
    // value must change together, and the value is still read under SEGURADO when it holds the
    // mother's name.
    paciente({{"MAE", "MARIA DA SILVA"}, {"SEGURADO", "JOAO"}});
    TFichaAtdDorlemy ficha;
    ficha.codigocps = codigocps;
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.legendaSegurado->caption, "Segurado:");
    EXPECT_EQ(ficha.campos.valor("SEGURADO"), "JOAO");
    parametro(QStringLiteral("PersofichaAtedNomeMae"), QStringLiteral("S"));
    ASSERT_TRUE(ficha.Carrega());
    EXPECT_EQ(ficha.legendaSegurado->caption, "Mãe: ");
    EXPECT_EQ(ficha.campos.valor("SEGURADO"), "MARIA DA SILVA");
}

}  // namespace
}  // namespace fichasatendimentotest
