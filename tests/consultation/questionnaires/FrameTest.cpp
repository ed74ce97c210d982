// The record frame: the answer rows of an owner, the controls by type and position, and
// each answer saved when its control is left.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "QuestionariosFixture.h"
#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xPainelCategoria.h"
#include "data/xDados.h"

namespace questionariostest {
namespace {

// Ids of the root group, which LoadProntuario receives, and of the one section below it that holds
// the questions.
const int Modelo = 50;
const int Secao = 51;
// The owner's key is a floating-point number here and is bound as such. It stands for no
// attendance row, since these tests look at the answers alone.
const double Dono = 1234;

// Works on a frame with one empty section: each test adds its questions, loads the frame, acts on
// the controls found by name and reads the PRONTUARIO rows back. Questions must be added before
// the load, because that is when rows and controls are built.
class Frame : public Questionarios {
protected:
    void SetUp() override
    {
        Questionarios::SetUp();
        grupo(Modelo, "AVALIAÇÃO INICIAL");
        grupo(Secao, "SINAIS VITAIS", Modelo, 1);
        frame = std::make_unique<TFrProntuarios>();
        // With this panel hidden the frame skips the risk-mode steps, so the tests see plain
        // loading and saving unless they show it again.
        frame->Panel1->hide();
        frame->resize(900, 700);
    }

    void TearDown() override
    {
        frame.reset();
        Questionarios::TearDown();
    }

    int respostas(const QString& onde = {})
    {
        // The extra condition is appended to the WHERE clause, so it must begin with " AND ".
        return db::scalar(db(), "SELECT COUNT(*) FROM PRONTUARIO WHERE PRONT_CPS = :DONO" + onde, {{"DONO", Dono}},
                          &transacao())
            .toInt();
    }

    QVariant resposta(int pergunta, const char* coluna = "PRONT_RESPOSTA")
    {
        // The column name goes into the text because it cannot be bound. With no matching row or a
        // null column the result is a null variant.
        return db::scalar(db(), QString("SELECT %1 FROM PRONTUARIO WHERE PRONT_CPS = :DONO AND ID_PRONT_PERG = :P")
                                    .arg(coluna),
                          {{"DONO", Dono}, {"P", pergunta}}, &transacao());
    }

    // Finds the answer control by its object name, built from the question id, and by its type; a
    // control of another class gives nullptr. That makes the lookup a check of the control type as
    // well.
    template <class T>
    T* controle(int pergunta)
    {
        return frame->findChild<T*>(QString("Resposta_%1").arg(pergunta));
    }

    QLabel* rotulo(int pergunta) { return frame->findChild<QLabel*>(QString("Rotulo_%1").arg(pergunta)); }

    // Sends the focus-out event directly, so saving does not depend on real window focus.
    // sendEvent is synchronous: any save it triggers is finished when this returns.
    static void sai(QWidget* w)
    {
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(w, &saida);
    }

    std::unique_ptr<TFrProntuarios> frame;
};

TEST_F(Frame, theFirstLoadCreatesOneAnswerPerActiveQuestionAndRecreatingReplacesThem)
{
    pergunta(1, Secao, "N", "FC", 1);
    pergunta(2, Secao, "T", "OBSERVAÇÃO", 2);
    pergunta(3, Secao, "N", "PESO", 3, {{"PRONT_PERG_ATIVO", "N"}});
    frame->LoadProntuario(Modelo, Dono, false);
    // Three questions exist, but the third is inactive and gets no row.
    EXPECT_EQ(respostas(), 2);
    EXPECT_EQ(respostas(" AND USER1 = 7"), 2);
    // The lowest row id is remembered to tell kept rows from replaced ones, since the count is 2
    // in both cases.
    const int primeira = db::scalar(db(), "SELECT MIN(ID_PRONT) FROM PRONTUARIO", {}, &transacao()).toInt();

    frame->LoadProntuario(Modelo, Dono, false);
    EXPECT_EQ(respostas(), 2);

    frame->LoadProntuario(Modelo, Dono, true);
    EXPECT_EQ(respostas(), 2);
    // A higher lowest id shows that the old rows were deleted and new ones inserted, not updated
    // in place.
    EXPECT_GT(db::scalar(db(), "SELECT MIN(ID_PRONT) FROM PRONTUARIO", {}, &transacao()).toInt(), primeira);
    EXPECT_EQ(frame->Paineis().size(), 1);
    EXPECT_EQ(frame->Paineis().front()->Titulo(), "SINAIS VITAIS");
    EXPECT_EQ(frame->LabelTitulo->text(), "AVALIAÇÃO INICIAL");
}

TEST_F(Frame, aQuestionDeactivatedLaterKeepsItsAnswerButIsNotRecreated)
{
    pergunta(1, Secao, "N", "FC", 1);
    pergunta(2, Secao, "N", "FR", 2);
    frame->LoadProntuario(Modelo, Dono, false);
    db::exec(db(), "UPDATE PRONTUARIO_PERGUNTA SET PRONT_PERG_ATIVO = 'N' WHERE ID_PRONT_PERG = 2", {}, &transacao());
    frame->LoadProntuario(Modelo, Dono, false);
    // An ordinary load works from the rows already there, so the question switched off in between
    // still has its row and its control.
    EXPECT_EQ(respostas(), 2);
    EXPECT_NE(controle<QLineEdit>(2), nullptr);
    // Passing true rebuilds the rows from the questions active now, so the second answer
    // disappears for good.
    frame->LoadProntuario(Modelo, Dono, true);
    EXPECT_EQ(respostas(), 1);
    EXPECT_EQ(respostas(" AND ID_PRONT_PERG = 2"), 0);
}

TEST_F(Frame, anOwnerOfZeroGetsNoAnswerRows)
{
    pergunta(1, Secao, "N", "FC", 1);
    frame->LoadProntuario(Modelo, 0, false);
    // Counts the whole table, not one owner's rows, so a row written under any key would fail the
    // test. The section and the title are still shown.
    EXPECT_EQ(support::countRows(db(), "PRONTUARIO"), 0);
    EXPECT_EQ(frame->Paineis().size(), 1);
    EXPECT_EQ(frame->LabelTitulo->text(), "AVALIAÇÃO INICIAL");
}

TEST_F(Frame, aTextDefaultShowsAndIsNotStoredWhenLeftUntouched)
{
    pergunta(1, Secao, "T", "EVOLUÇÃO", 1, {{"RESPOSTAPADRAO", "Sem queixas"}});
    frame->LoadProntuario(Modelo, Dono, false);
    QPlainTextEdit* memo = controle<QPlainTextEdit>(1);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), "Sem queixas");
    sai(memo);
    // Leaving the control without typing must not turn the suggested text into an answer: the row
    // stays null although the memo shows the default.
    EXPECT_TRUE(resposta(1).isNull());

    // The cursor is moved to the end so that the typed text follows the default, giving "Sem
    // queixas" plus " hoje".
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, " hoje");
    sai(memo);
    EXPECT_EQ(resposta(1).toString(), "Sem queixas hoje");
    // Saving an answer also records the user in USER2, apart from USER1, which is filled when the
    // row is created.
    EXPECT_EQ(resposta(1, "USER2").toInt(), 7);
}

TEST_F(Frame, typedAnswersAndTicksAreStoredWhenLeft)
{
    pergunta(1, Secao, "N", "FC", 1);
    pergunta(2, Secao, "C", "FUMANTE", 2);
    pergunta(3, Secao, "C", "ETILISTA", 3, {{"RESPOSTAPADRAO", "SIM"}});
    pergunta(4, Secao, "D", "DUM", 4);
    pergunta(5, Secao, "S", "QUEIXA", 5);
    frame->LoadProntuario(Modelo, Dono, false);

    QLineEdit* fc = controle<QLineEdit>(1);
    ASSERT_NE(fc, nullptr);
    QTest::keyClicks(fc, "88");
    sai(fc);
    EXPECT_EQ(resposta(1).toString(), "88");

    QCheckBox* fumante = controle<QCheckBox>(2);
    ASSERT_NE(fumante, nullptr);
    EXPECT_FALSE(fumante->isChecked());
    // The click only changes the tick; the answer is written when the box is left. Unticking
    // stores "Não" rather than clearing the answer.
    QTest::mouseClick(fumante, Qt::LeftButton);
    sai(fumante);
    EXPECT_EQ(resposta(2).toString(), "Sim");
    QTest::mouseClick(fumante, Qt::LeftButton);
    sai(fumante);
    EXPECT_EQ(resposta(2).toString(), "Não");

    // The default ticks a box without an answer.
    EXPECT_TRUE(controle<QCheckBox>(3)->isChecked());

    QLineEdit* dum = controle<QLineEdit>(4);
    dum->setFocus();
    // The cursor goes to the start so that the eight digits fill the date from its first position;
    // the slashes are not typed, and "05032026" is stored as "05/03/2026".
    dum->home(false);
    QTest::keyClicks(dum, "05032026");
    sai(dum);
    EXPECT_EQ(resposta(4).toString(), "05/03/2026");

    // Strings get an edit as numbers do.
    QLineEdit* queixa = controle<QLineEdit>(5);
    ASSERT_NE(queixa, nullptr);
    QTest::keyClicks(queixa, "cefaleia");
    sai(queixa);
    EXPECT_EQ(resposta(5).toString(), "cefaleia");

    // A reload fills the controls from the stored rows: "88" returns to the edit and "Não" leaves
    // the box unticked.
    frame->LoadProntuario(Modelo, Dono, false);
    EXPECT_EQ(controle<QLineEdit>(1)->text(), "88");
    EXPECT_FALSE(controle<QCheckBox>(2)->isChecked());
}

TEST_F(Frame, aRadioChoiceStoresItsOptionAndTextAndSurvivesAReload)
{
    pergunta(1, Secao, "R", "CLASSIFICAÇÃO", 1);
    opcao(1, "VERMELHO");
    // The option's id is kept because the radio button's object name is built from it, and the
    // same id is expected in ID_PRONT_RESP.
    const int amarelo = opcao(1, "AMARELO");
    opcao(1, "VERDE");
    frame->LoadProntuario(Modelo, Dono, false);
    auto* amareloBotao = frame->findChild<QRadioButton*>(QString("Opcao_%1").arg(amarelo));
    ASSERT_NE(amareloBotao, nullptr);
    // No focus-out is sent here: a radio choice is stored on the click itself.
    QTest::mouseClick(amareloBotao, Qt::LeftButton);
    EXPECT_EQ(resposta(1).toString(), "AMARELO");
    EXPECT_EQ(resposta(1, "ID_PRONT_RESP").toInt(), amarelo);

    frame->LoadProntuario(Modelo, Dono, false);
    EXPECT_TRUE(frame->findChild<QRadioButton*>(QString("Opcao_%1").arg(amarelo))->isChecked());

    // A row that holds only the option's text shows it chosen too.
    db::exec(db(), "UPDATE PRONTUARIO SET ID_PRONT_RESP = NULL, PRONT_RESPOSTA = 'VERDE'", {}, &transacao());
    frame->LoadProntuario(Modelo, Dono, false);
    // The buttons come in the order the options were added, so index 1 is AMARELO and index 2 is
    // VERDE.
    QList<QRadioButton*> botoes = controle<QGroupBox>(1)->findChildren<QRadioButton*>();
    ASSERT_EQ(botoes.size(), 3);
    EXPECT_TRUE(botoes.at(2)->isChecked());
    EXPECT_FALSE(botoes.at(1)->isChecked());
}

TEST_F(Frame, controlsStandWhereTheirQuestionsSay)
{
    pergunta(1, Secao, "N", "FC", 1);
    pergunta(2, Secao, "A", "ENTRADA", 2);
    pergunta(3, Secao, "L", "ACOMPANHANTE", 3);
    opcao(3, "MÃE");
    // This question brings its own position and width, so it does not follow the running line used
    // by the first three.
    pergunta(4, Secao, "N", "FR", 4, {{"TOPO", 300}, {"ESQUERDO", 200}, {"LARGURA", 60}});
    frame->LoadProntuario(Modelo, Dono, false);

    // An unplaced label starts where the entry above it ends, and its entry begins 16 below the
    // label. The first entry covers 20 to 40, so the second label is at 40 and its entry at 56;
    // that ends at 76, where the third label starts.
    const struct {
        int pergunta;
        int rotuloTopo;
        QRect entrada;
    } casos[] = {
        {1, 4, QRect(1, 20, 120, 20)},       // no position: below the running line
        {2, 40, QRect(1, 56, 115, 20)},      // date and time without a width
        {3, 76, QRect(1, 92, 200, 30)},      // a list
        {4, 300, QRect(200, 316, 60, 20)},   // its own position
    };
    for (const auto& c : casos) {
        ASSERT_NE(rotulo(c.pergunta), nullptr) << c.pergunta;
        EXPECT_EQ(rotulo(c.pergunta)->y(), c.rotuloTopo) << c.pergunta;
        QWidget* w = frame->findChild<QWidget*>(QString("Resposta_%1").arg(c.pergunta));
        ASSERT_NE(w, nullptr) << c.pergunta;
        EXPECT_EQ(w->geometry(), c.entrada) << c.pergunta;
    }
    auto* lista = controle<QComboBox>(3);
    // A list opens with an empty item, so the question's first option is at index 1.
    EXPECT_EQ(lista->itemText(0), "");
    EXPECT_EQ(lista->itemText(1), "MÃE");
    // The expanded height follows the last control placed: 316 + 20 + 40.
    TPainelCategoria* painel = frame->Paineis().front();
    // Tag keeps the expanded height while the panel is collapsed; clicking the header opens the
    // panel to that height plus the header's own.
    EXPECT_EQ(painel->Tag, 376);
    EXPECT_TRUE(painel->Recolhido());
    QTest::mouseClick(painel->Cabecalho(), Qt::LeftButton);
    EXPECT_FALSE(painel->Recolhido());
    EXPECT_EQ(painel->height(), TPainelCategoria::AlturaCabecalho + 376);
}

TEST_F(Frame, theAuthorOfEachAnswerIsNamed)
{
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 9}, {"A_NOME", "JOANA TECNICA"}, {"ATIVO", "S"}}, {}, &transacao());
    pergunta(1, Secao, "N", "FC", 1);
    pergunta(2, Secao, "N", "FR", 2);
    frame->LoadProntuario(Modelo, Dono, false);
    // Both rows were created by the current user, so one is moved to user 9 to have two authors to
    // tell apart.
    db::exec(db(), "UPDATE PRONTUARIO SET USER1 = 9 WHERE ID_PRONT_PERG = 2", {}, &transacao());
    db::DataSet& p = *frame->Prontuario;
    // The dataset is closed and opened again with its parameters, since the rows already fetched
    // would still hold the old USER1.
    p.close();
    p.param("CPS").setValue(Dono);
    p.param("GRUPO").setValue(Modelo);
    p.open();
    QStringList autores;
    for (p.first(); !p.eof(); p.next())
        autores << p.field("Enfermeiro").asString();
    EXPECT_EQ(autores, (QStringList{"MARIA ENFERMEIRA", "JOANA TECNICA"}));
}

TEST_F(Frame, theRiskModeStepsRunOnlyWithTheTitleBarShown)
{
    pergunta(1, Secao, "N", "FC", 1);
    // The counters are captured by reference and show which steps ran; a sum of 0 after the first
    // load and print proves that none did.
    int preparacoes = 0, passos = 0, impressoes = 0;
    frame->ModoRiscoPassos.PreparaCarga = [&](TFrProntuarios&) { ++preparacoes; };
    frame->ModoRiscoPassos.PassoResposta = [&](TFrProntuarios&, const RespostaFrame& r, const QString& secao) {
        EXPECT_EQ(r.Descricao, "FC");
        EXPECT_EQ(secao, "SINAIS VITAIS");
        ++passos;
    };
    frame->ModoRiscoPassos.Imprimir = [&](TFrProntuarios&) { ++impressoes; };
    // Returning false from this step refuses the save, which the last part of the test relies on.
    frame->ModoRiscoPassos.AntesDeGravar = [](TFrProntuarios&, QWidget*) { return false; };
    frame->LoadProntuario(Modelo, Dono, false);
    frame->Imprimir->click();
    EXPECT_EQ(preparacoes + passos + impressoes, 0);

    // The fixture does not show the frame itself, so what changes here is the panel's own hidden
    // state, and the steps must depend on that.
    frame->Panel1->show();
    frame->LoadProntuario(Modelo, Dono, false);
    frame->Imprimir->click();
    EXPECT_EQ(preparacoes, 1);
    // The step runs once per answer, and this model has a single question.
    EXPECT_EQ(passos, 1);
    EXPECT_EQ(impressoes, 1);
    QLineEdit* fc = controle<QLineEdit>(1);
    QTest::keyClicks(fc, "90");
    sai(fc);
    EXPECT_TRUE(resposta(1).isNull());   // the mode's check kept it unsaved
    // The refused change is dropped and not left pending: the flag is cleared although nothing was
    // stored.
    EXPECT_FALSE(frame->Alterou);
}

}  // namespace
}  // namespace questionariostest
