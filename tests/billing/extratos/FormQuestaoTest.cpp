// The opinion survey dialog: the answers it offers, what "&OK" stores, and "&Voltar"
// closing without storing.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "billing/extratos/xEnquetesDoAtendimento.h"
#include "billing/extratos/xFormQuestao.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace formquestaotest {
namespace {

// Drives the modal survey dialog through PerguntaQuestionario against a fixture database. The
// fixture inserts numbered surveys and reads back single columns of QUESTIONARIO, so a test
// compares what was clicked with what was stored. A script handed to ScriptedModal plays the user
// while the call is running, which is why each script is registered before the call it answers.
// The return value tells whether the save went ahead, and the table shows what it wrote.
class FormQuestao : public dadostest::ProgramaTest {
protected:
    FormQuestao() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOSE"}});
    }
    // Each call makes a new survey whose number also gives its title and its order: the second one
    // is "Pergunta 2" with ORDEM 2. The columns passed in replace the defaults, so a test names
    // just those that matter to it. The survey runs from 60 days ago to 10 days ahead, relative to
    // today, so the test does not age.
    int enquete(const QVariantMap& colunas = {})
    {
        const int n = ++ultima_;
        support::insertRow(db(), "ENQUETE",
                           junta({{"INDICE", n}, {"TITULO", QStringLiteral("Pergunta %1").arg(n)}, {"NIVEL1", "Ruim"},
                                  {"NIVEL2", "Bom"}, {"NIVEL3", "Otimo"}, {"PUBLICO", "Paciente"}, {"ORDEM", n},
                                  {"VALIDADE", QDateTime(QDate::currentDate().addDays(10), QTime(0, 0))},
                                  {"DATA", QDateTime(QDate::currentDate().addDays(-60), QTime(0, 0))}},
                                 colunas));
        return n;
    }
    // The column name is pasted into the SQL because a bound parameter can stand for a value but
    // not for a column. A survey without an answer gives a null value, which the tests use as
    // proof that nothing was stored.
    QVariant coluna(const char* c, int enquete)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM QUESTIONARIO WHERE ENQUETE = :E").arg(QLatin1String(c)),
                          {{"E", enquete}});
    }
    int ultima_ = 0;
    QWidget dono;
    ui::testing::ScriptedModal modal;
};

TEST_F(FormQuestao, okStoresTheChosenAnswerUnderItsOwnNumberAndVoltarStoresNothing)
{
    // Level 4 is null and level 5 filled, so the captions below jump from 3 to 5.
    const int e = enquete({{"NIVEL4", QVariant()}, {"NIVEL5", "Excelente"}});
    db().defaultTransaction().commitRetaining();
    QStringList oferecidas;
    modal.answer<TFormQuestao>([&](TFormQuestao& f) {
        for (QAbstractButton* b : f.respostas->buttons())
            oferecidas << b->text();
        EXPECT_EQ(f.Pergunta->text(), QStringLiteral("Pergunta %1").arg(e));
        // Until an answer is chosen both buttons are disabled, so the dialog cannot be left
        // through either of them.
        EXPECT_FALSE(f.BtnOk->isEnabled());
        EXPECT_FALSE(f.BtnVoltar->isEnabled());
        // The argument is a button id of the group. No caption here bears the number 2, so the 2
        // expected in RESPOSTA is that id and not a digit taken from the caption.
        f.respostas->button(2)->click();
        EXPECT_TRUE(f.BtnOk->isEnabled());
        // The apostrophe would end a quoted SQL literal early if the text were pasted into the
        // statement.
        f.Observacao->setPlainText(QStringLiteral("Atendimento d'ouro"));
        f.Identificacao->setChecked(true);
        f.w_Nome->setText(QStringLiteral("JOSE"));
        f.BtnOk->click();
    });
    const QStringList respostas = {"&0 - Ruim", "&1 - Bom", "&3 - Otimo", "&5 - Excelente"};
    // The date passed lies two days back so that PREENCHIMENTO, which takes it, can be told from
    // DATA, which takes today.
    EXPECT_TRUE(PerguntaQuestionario(dono, e, 100, QStringLiteral("Pergunta %1").arg(e), respostas,
                                     QDate::currentDate().addDays(-2)));
    EXPECT_EQ(oferecidas, respostas);
    EXPECT_EQ(coluna("RESPOSTA", e).toInt(), 2);
    EXPECT_EQ(coluna("QUESTAO", e), coluna("INDICE", e));
    EXPECT_EQ(coluna("USUARIO", e).toInt(), 100);
    EXPECT_EQ(coluna("PREENCHIMENTO", e).toDateTime().date(), QDate::currentDate().addDays(-2));
    EXPECT_EQ(coluna("DATA", e).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(coluna("OBSERVACAO", e).toString(), "Atendimento d'ouro");
    EXPECT_EQ(coluna("NOME", e).toString(), "JOSE");

    // "&Voltar" after an answer closes without OK: nothing stored, the save stops.
    const int outra = enquete();
    db().defaultTransaction().commitRetaining();
    modal.answer<TFormQuestao>([](TFormQuestao& f) {
        // An answer has to come first: clicking a disabled button does nothing in Qt, and
        // "&Voltar" starts disabled.
        f.respostas->button(0)->click();
        f.BtnVoltar->click();
    });
    EXPECT_FALSE(PerguntaQuestionario(dono, outra, 100, QStringLiteral("Outra"), {"&0 - Ruim", "&1 - Bom"},
                                      QDate::currentDate()));
    EXPECT_TRUE(coluna("INDICE", outra).isNull());
}

TEST_F(FormQuestao, anUntickedIdentificationStoresNoNameEvenWhenOneWasTyped)
{
    const int e = enquete();
    db().defaultTransaction().commitRetaining();
    modal.answer<TFormQuestao>([](TFormQuestao& f) {
        f.Identificacao->setChecked(true);
        f.w_Nome->setText(QStringLiteral("MARIA"));
        f.w_Email->setText(QStringLiteral("maria@exemplo.test"));
        // Unticking comes after the typing, so the name and e-mail have really been entered when
        // the identification is withdrawn.
        f.Identificacao->setChecked(false);
        f.respostas->button(1)->click();
        f.BtnOk->click();
        // Checked inside the script, right after the click, while the dialog object is certain to
        // exist.
        EXPECT_TRUE(f.Nome.isEmpty());
    });
    EXPECT_TRUE(PerguntaQuestionario(dono, e, 100, QStringLiteral("Pergunta"), {"&0 - Ruim", "&1 - Bom"},
                                     QDate::currentDate()));
    EXPECT_TRUE(coluna("NOME", e).isNull());
    EXPECT_TRUE(coluna("EMAIL", e).isNull());
    EXPECT_EQ(coluna("RESPOSTA", e).toInt(), 1);
}

}  // namespace
}  // namespace formquestaotest
