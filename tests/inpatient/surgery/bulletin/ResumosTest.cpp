// The owners of the two summaries, the questions of TInforme and the re-authentication.
#include <QRadioButton>

#include "BoletimFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/surgery/bulletin/xInforme.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"

namespace boletimtest {
namespace {

// Tests the rules that run when text is typed into the surgery or the anaesthesia summary.
// Assigning the field can ask a TInforme question, require re-authentication and record the user
// as owner; a refusal cancels the whole edit and surfaces as db::Abort. The helpers queue the
// answer to the question and turn the abort into a false result. An answer must be queued with
// informa() before the text is typed.
class Resumos : public BoletimTest {
protected:
    // Answers TInforme with the line at `posicao`, -1: closed without a click.
    void informa(int posicao)
    {
        modal->answer<TInforme>([posicao](TInforme& f) {
            if (posicao < 0)
                return int(QDialog::Rejected);
            // Clicking a line closes the form by itself, so its own result is returned.
            f.Linhas->button(posicao)->click();
            return f.result();
        });
    }
    // Types into a summary; false when the rule refused.
    bool digita(const char* campo, const QString& texto)
    {
        // The rules run inside setValue. Only Abort counts as a refusal; another exception still
        // fails the test.
        try {
            mesa->NotaSala1->field(QString::fromLatin1(campo)).setValue(texto);
        } catch (const db::Abort&) {
            return false;
        }
        return true;
    }
};

// The 9 is the owner's user number, matching USERMEDICO and USERANESTESISTA in the test below.
const QString kDono = QString::fromUtf8("Somente o usuário que criou esse Boletim poderar alterá-lo\rUsuário: 9");

TEST_F(Resumos, anotherUsersSummaryCancelsTheWholeEdit)
{
    for (const char* campo : {"RESUMOMEDICO", "RESUMOANEST"}) {
        SCOPED_TRACE(campo);
        const int n = boletim(kAtendimento, {{"USERMEDICO", 9}, {"USERANESTESISTA", 9}, {"DIAGNOSTICOPRE", "ANTES"}});
        mesa->IncluirClick(1);
        // An unrelated change made earlier in the same edit, to show that the refusal discards it
        // too.
        mesa->NotaSala1->field("DIAGNOSTICOPRE").setValue("DEPOIS");
        dialogs.expect(ui::Error, kDono);
        EXPECT_FALSE(digita(campo, "texto"));
        EXPECT_EQ(mesa->NotaSala1->state(), db::State::Browse);
        EXPECT_EQ(mesa->NotaSala1->field("DIAGNOSTICOPRE").asString(), "ANTES");
        EXPECT_EQ(coluna(n, "DIAGNOSTICOPRE").toString(), "ANTES");
    }
}

TEST_F(Resumos, surgerySummaryAsksContaminationAndTakesItsOwnerAfterReauthentication)
{
    const int n = boletim();
    mesa->IncluirClick(1);
    informa(2);
    EXPECT_TRUE(digita("RESUMOMEDICO", "cirurgia sem intercorrencias"));
    EXPECT_EQ(mesa->NotaSala1->field("ESTADOCIRURG").asInteger(), 2);
    EXPECT_EQ(mesa->NotaSala1->field("USERMEDICO").asInteger(), 7);
    mesa->IncluirClick(3);
    EXPECT_EQ(coluna(n, "USERMEDICO").toInt(), 7);
    EXPECT_EQ(coluna(n, "ESTADOCIRURG").toInt(), 2);
}

TEST_F(Resumos, withoutSenhaBoletimOnlyTheAnaesthetistsReportGetsAnOwner)
{
    parametro("SenhaBoletim", "N");
    confirma = 0;   // never asked
    // Both classifications are already filled, so neither summary asks its question and only the
    // ownership rule is tested.
    boletim(kAtendimento, {{"ESTADOCIRURG", 0}, {"RISCOCIRURG", 1}});
    mesa->IncluirClick(1);
    EXPECT_TRUE(digita("RESUMOMEDICO", "resumo"));
    EXPECT_TRUE(digita("RESUMOANEST", "relato"));
    EXPECT_TRUE(mesa->NotaSala1->field("USERMEDICO").isNull());
    EXPECT_EQ(mesa->NotaSala1->field("USERANESTESISTA").asInteger(), 7);
    mesa->NotaSala1->cancel();
}

TEST_F(Resumos, cancelledReauthenticationCancelsTheEdit)
{
    // Here 0 stands for a re-authentication that the user cancelled.
    confirma = 0;
    for (const char* campo : {"RESUMOMEDICO", "RESUMOANEST"}) {
        SCOPED_TRACE(campo);
        const int n = boletim(kAtendimento, {{"ESTADOCIRURG", 0}, {"RISCOCIRURG", 1}});
        mesa->IncluirClick(1);
        EXPECT_FALSE(digita(campo, "texto"));
        EXPECT_EQ(mesa->NotaSala1->state(), db::State::Browse);
        EXPECT_TRUE(coluna(n, campo).isNull());
    }
}

TEST_F(Resumos, closingTheQuestionStoresNothingAndTheAsaScaleStartsAtOne)
{
    boletim();
    mesa->IncluirClick(1);
    informa(-1);
    EXPECT_TRUE(digita("RESUMOMEDICO", "resumo"));
    EXPECT_TRUE(mesa->NotaSala1->field("ESTADOCIRURG").isNull());
    const struct {
        int linha;
        int guardado;
    } casos[] = {{0, 1}, {2, 3}, {4, 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        // The question comes only while the risk is empty, so it is cleared before each round.
        mesa->NotaSala1->field("RISCOCIRURG").clear();
        informa(c.linha);
        EXPECT_TRUE(digita("RESUMOANEST", QString("relato %1").arg(c.linha)));
        EXPECT_EQ(mesa->NotaSala1->field("RISCOCIRURG").asInteger(), c.guardado);
    }
    EXPECT_EQ(mesa->Informe->RadioGroup1->title(), "Informe o risco da cirurgia:");
    EXPECT_EQ(mesa->Informe->Linhas->button(2)->text(), "Asa III");
    mesa->NotaSala1->cancel();
}

TEST_F(Resumos, anaestheticDischargeStampsEveryPeriodOfTheAttendance)
{
    // This parameter turns on the offer of an anaesthetic discharge.
    parametro("AltasParciais", "S");
    periodo(kAtendimento, 41, 6);
    // A second period of another type shows that the stamp is not limited to type 6.
    periodo(kAtendimento, 42, 2);
    boletim(kAtendimento, {{"RISCOCIRURG", 1}});
    mesa->IncluirClick(1);
    dialogs.expect(ui::Warning, QString::fromUtf8("Deseja emitir a alta anestésica do paciente agora?"), ui::Button::Yes);
    EXPECT_TRUE(digita("RESUMOANEST", "relato"));
    // The periods are stamped as soon as the question is answered, while the bulletin itself is
    // still unposted.
    EXPECT_EQ(support::countRows(db(), "INTER2", "CODIGOINT = :C AND ALTAANESTESISTA IS NOT NULL", {{"C", kAtendimento}}), 2);
    mesa->NotaSala1->cancel();
}

}  // namespace
}  // namespace boletimtest
