// The thromboembolism forms: score and conduct of a row, the age boxes, the
// contraindication notice, the delete question and the attendance without a patient.
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QTabWidget>

#include "EscalaFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/scales/xTevCirurgico.h"
#include "inpatient/scales/xTevClinico.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace tevtest {
namespace {

// Runs the clinical and surgical thromboembolism forms through their common base. The helper
// avalia replaces the patient, opens the form at a given age, ticks items by column name and
// confirms, leaving the stored row current so that a test can check its score, conduct and age
// boxes. Other tests edit or delete that row, load one inserted by hand, or open a form with no
// patient behind it.
constexpr int kAtendimento = 820;

const char* const kAltoRisco =
    "Alto Risco - Heparina não Fracionada (HNF) 5.000 UI, SC, 8/8h ou \rHeparina de Baixo peso molecular (HBPM), "
    "40mg/dia, SC ou \rFondaparinux 2,5mg x 1x ao dia, SC ou\rSe contra indicado à profilaxia farmacológica: "
    "profilaxia mecânica*\r* ver indicações de profilaxia mecânica";

class Tev : public escalatest::EscalaTest {
protected:
    // Assessments are cleared along with the patient, so a test looping over several ages finds
    // just its own row when it counts.
    void paciente(int anos)
    {
        db::exec(db(), "DELETE FROM TEV_CLINICO");
        db::exec(db(), "DELETE FROM TEV_CIRURGICO");
        db::exec(db(), "DELETE FROM CPS1");
        db::exec(db(), "DELETE FROM PACIENTE");
        pacienteComAnos(12, "BENEDITO", kAtendimento, anos);
    }
    // Includes an assessment with the given items ticked and confirms it.
    void avalia(TEscalaTEV& f, int anos, const std::vector<const char*>& itens)
    {
        paciente(anos);
        f.CodigoCPS = kAtendimento;
        // The form is handed the age separately from the patient row, so both must be given the
        // same number.
        f.xIdade = anos;
        ASSERT_TRUE(f.Abre());
        f.Incluir->click();
        ASSERT_EQ(f.Tev->state(), db::State::Insert);
        // The form shows the first tab while a record is being entered and moves to the second
        // once it is confirmed.
        EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
        for (const char* c : itens)
            f.Itens.value(QString::fromLatin1(c))->click();
        f.Confirmar->click();
        ASSERT_EQ(f.Tev->state(), db::State::Browse);
        EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    }
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(Tev, clinicoPontuaEDaAConduta)
{
    // Trauma and obesity give 3 at age 50, still low risk. At 75 the age adds one point, and the
    // resulting 4 is already high risk.
    const struct {
        int anos;
        int resultado;
        QString conduta;
    } casos[] = {{75, 4, QString::fromUtf8(kAltoRisco)}, {50, 3, QStringLiteral("Baixo Risco - Deambulação precoce")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anos);
        TTEVClinico f;
        avalia(f, c.anos, {"TRAUMA", "OBESIDADE"});
        EXPECT_EQ(f.Tev->field("RESULTADO").asInteger(), c.resultado);
        EXPECT_EQ(f.Tev->field("DESCRICAO").asString(), c.conduta);
        EXPECT_EQ(f.Idades.first()->isChecked(), c.anos > 69);
        // Items left alone must be stored as 'N' rather than null, and a positive INDICE shows
        // that the row received a key.
        EXPECT_EQ(support::countRows(db(), "TEV_CLINICO",
                                     "CODIGOPAC = 12 AND TRAUMA = 'S' AND OBESIDADE = 'S' AND CANCER = 'N' AND "
                                     "USER1 = 7 AND INDICE > 0"),
                  1);
    }
}

TEST_F(Tev, cirurgicoPorIdadeEItens)
{
    // The moderate text is the high one under another title: mid(13) drops the 13 characters of
    // "Alto Risco - ".
    const QString moderado = QStringLiteral("Moderado Risco - ") + QString::fromUtf8(kAltoRisco).mid(13);
    const QString alto = QString::fromUtf8(kAltoRisco) +
                         QStringLiteral("\r(quando o procedimento cirúrgico for de alto risco, associar a profilaxia "
                                        "farmacologica à profilaxia mecânica conforme as indicações a seguir)");
    // Ages 60 and 61 sit on either side of a band edge and tick different boxes. AVC alone gives 5
    // at 30 and 8 at 80, so the oldest band adds 3. A total of 4 is moderate and 5 is high.
    const struct {
        int anos;
        std::vector<const char*> itens;
        int resultado;
        QString conduta;
        int idade;   // the age box ticked, -1 none
    } casos[] = {
        {30, {}, 0, QStringLiteral("Muito Baixo Risco - Não há medicas especificas, apenas deambulação precoce"), -1},
        {60, {}, 1, QStringLiteral("Baixo Risco - Não há medicas especificas, apenas deambulação precoce"), 0},
        {61, {"CANCER"}, 4, moderado, 1},
        {30, {"AVC"}, 5, alto, -1},
        {80, {"AVC"}, 8, alto, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anos);
        TTEVCirurgico f;
        avalia(f, c.anos, c.itens);
        EXPECT_EQ(f.Tev->field("RESULTADO").asInteger(), c.resultado);
        EXPECT_EQ(f.Tev->field("DESCRICAO").asString(), c.conduta);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.Idades.at(i)->isChecked(), i == c.idade) << i;
    }
    // Pins the length of the longest conduct, so an accidental edit to the expected text shows up
    // here.
    EXPECT_EQ(alto.size(), 412);
}

TEST_F(Tev, fraturaMostraOAvisoSemMudarAPontuacao)
{
    TTEVCirurgico f;
    avalia(f, 30, {});
    // isHidden reads the notice's own flag, while isVisible would also depend on the form being on
    // screen.
    EXPECT_TRUE(f.ContraIndicacao->isHidden());
    // The box goes on, off and on again, so the notice has to follow it both ways and then stay
    // after the confirm, with the score at 0 throughout.
    f.Alterar->click();
    f.Itens.value("FRATURA")->click();
    EXPECT_FALSE(f.ContraIndicacao->isHidden());
    EXPECT_EQ(f.Tev->field("RESULTADO").asInteger(), 0);
    f.Itens.value("FRATURA")->click();
    EXPECT_TRUE(f.ContraIndicacao->isHidden());
    f.Itens.value("FRATURA")->click();
    f.Confirmar->click();
    EXPECT_FALSE(f.ContraIndicacao->isHidden());
    EXPECT_EQ(f.Tev->field("RESULTADO").asInteger(), 0);
}

TEST_F(Tev, cadaLinhaPontuaComAIdadeDaSuaData)
{
    paciente(75);
    // Assessed ten years ago, at 65: no age point then.
    const QDateTime antes = QDateTime::currentDateTime().addYears(-10);
    support::insertRow(db(), "TEV_CLINICO",
                       {{"INDICE", 900}, {"CODIGOCPS", kAtendimento}, {"CODIGOPAC", 12}, {"DATAHORA", antes},
                        {"USER1", 7}, {"DATA1", antes}, {"AVALIACAOENF_ID", 0}, {"CANCER", "S"}});
    TTEVClinico f;
    f.CodigoCPS = kAtendimento;
    f.xIdade = 75;
    ASSERT_TRUE(f.Abre());
    // Cancer alone is worth 3. Scoring the row with today's age of 75 would add the age point and
    // give 4.
    EXPECT_EQ(f.Tev->field("RESULTADO").asInteger(), 3);
    // The age box, unlike the score, follows the current age passed in xIdade.
    EXPECT_TRUE(f.Idades.first()->isChecked());
}

TEST_F(Tev, naoNaPerguntaMantemALinha)
{
    TTEVClinico f;
    avalia(f, 40, {"CANCER"});
    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    dialogs.expect(ui::Confirmation, "Gostaria realmente de excluir o registro?", ui::Button::No);
    f.Excluir->click();
    EXPECT_EQ(support::countRows(db(), "TEV_CLINICO"), 1);
    dialogs.expect(ui::Confirmation, "Gostaria realmente de excluir o registro?", ui::Button::Yes);
    f.Excluir->click();
    EXPECT_EQ(support::countRows(db(), "TEV_CLINICO"), 0);
}

TEST_F(Tev, atendimentoSemCabecalhoNaoAbre)
{
    paciente(40);
    // One attendance number has no row and the other is zero, and neither comes with a patient
    // code. The existing patient must not be picked up instead.
    for (const auto& [cps, pac] : {std::pair{9999, 0}, std::pair{0, 0}}) {
        TTEVCirurgico f;
        f.CodigoCPS = cps;
        f.CodigoPAC = pac;
        dialogs.expect(ui::Error, "Escala não pode ser exibida pois o paciente não foi selecionado!");
        EXPECT_FALSE(f.Abre());
        // Mostra reports the error again by itself, so a second message is queued, and it returns
        // Rejected.
        dialogs.expect(ui::Error, "Escala não pode ser exibida pois o paciente não foi selecionado!");
        EXPECT_EQ(f.Mostra(), QDialog::Rejected);
    }
    EXPECT_EQ(support::countRows(db(), "TEV_CIRURGICO"), 0);
}

}  // namespace
}  // namespace tevtest
