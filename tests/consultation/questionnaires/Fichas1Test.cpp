// The record-group sheet form opened from the main window's "Fichas" menu on an
// attendance: the sheets of the attendance, their owners, the copy, the print and the
// layout designer of the master user.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "consultation/questionnaires/xFichas1.h"
#include "consultation/questionnaires/xLigaQuestionarios.h"
#include "consultation/questionnaires/xModeloQuestionario.h"
#include "core/xSenhaHash.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "workstation/mesas/MesasFixture.h"
#include "workstation/xLigaPrincipal.h"

namespace questionariostest {
namespace {

// The title does double duty: it is the caption the menu item is found by, and the text the name
// of the answers' table is made from.
const int GrupoDor = 10;
const QString TituloDor = QStringLiteral("Avaliação Dor");

// Tests run against the whole main window: entraComo logs a user in, abre picks an attendance and
// triggers the group's menu item, and the form that comes up is driven by its buttons. Sheets are
// written and checked directly in TAB_AvaliacaoDor. Dialogs and modal windows must be announced
// before the click that raises them, as the click does not return until they are answered.
class Fichas1 : public mesastest::Mesas {
protected:
    void SetUp() override
    {
        Mesas::SetUp();
        // User 1 is the one the layout tests log in as, and user 9 is the author of sheets that
        // user 7 may not touch. The password hashed here is the one entraComo types.
        for (int codigo : {1, 9})
            support::insertRow(db(), "USUARIOS",
                               {{"CODIGO", codigo}, {"A_NOME", QString("USUARIO %1").arg(codigo)}, {"ATIVO", "S"},
                                {"SENHA", senha::GeraHash("abc", 1000)}, {"MEDICO", Medico},
                                {"EXPIRA", QDateTime::currentDateTime().addDays(60)}});
        grupo(GrupoDor, TituloDor, {}, 0);
        grupo(11, "INTENSIDADE", GrupoDor, 1);
        // Made after the group it belongs to and before the first question, because pergunta
        // adjusts a column of this table.
        CriaTabelaModelo(db(), db().defaultTransaction(), {}, TituloDor);
        pergunta(101, 11, "N", "NOTA", 1, {{"TOPO", 100}, {"ESQUERDO", 10}});
        pergunta(102, 11, "R", "LOCAL", 2, {{"TOPO", 150}});
        support::insertRow(db(), "PRONTUARIO_RESPOSTA", {{"ID_PRONT_PERG", 102}, {"PRONT_RESPOSTA", "CABEÇA"}});
        support::insertRow(db(), "PRONTUARIO_RESPOSTA", {{"ID_PRONT_PERG", 102}, {"PRONT_RESPOSTA", "COSTAS"}});
        // The links are set before entraComo creates the main window, so the menu items already
        // have something to call when they are triggered.
        LigaQuestionarios();
        LigaPrincipal();
    }

    void TearDown() override
    {
        // This hook lives outside the fixture, so it is emptied here to keep one test's link from
        // reaching the next.
        MostraProntuarioPadrao() = nullptr;
        Mesas::TearDown();
    }

    // Only a group without a parent is marked for the menu. A section, which has one, gets a null
    // MENU and is reached through its group.
    void grupo(int id, const QString& descricao, const QVariant& pai, int ordem)
    {
        support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", id}, {"GRUPO_DESCRICAO", descricao},
                                                      {"ID_PRONT_GRUPO_PAI", pai}, {"GRUPO_ORDEM", ordem},
                                                      {"MENU", pai.isNull() ? QVariant("S") : QVariant()}});
    }

    // The column always goes into the table of TituloDor, whatever section is passed. A question
    // of another group therefore shares that table only if its group has the same title.
    void pergunta(int id, int secao, const QString& tipo, const QString& texto, int ordem, const QVariantMap& extra)
    {
        QVariantMap c{{"ID_PRONT_PERG", id}, {"PRONT_PERG_GRUPO", secao}, {"PRONT_PERG_TIPO", tipo},
                      {"PRONT_PERG_DESCRICAO", texto}, {"PRONT_PERG_ORDEM", ordem}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "PRONTUARIO_PERGUNTA", c);
        AjustaColunaPergunta(db(), db().defaultTransaction(), id, tipo, {}, false, TituloDor);
    }

    // The window made and `codigo` logged in.
    void entraComo(const QString& codigo)
    {
        Principal = new TPrincipal;
        // The answer is registered first, because the login dialog runs modally inside the calls
        // below. It enters the code, lets the form check it, and then confirms with the password.
        modal.answer<TSenha>([codigo](TSenha& s) {
            s.w_Codigo->setText(codigo);
            s.ChecaCodigo();
            s.Password->setText("abc");
            s.PanelLogarClick();
        });
        Principal->Login = true;
        Principal->FormPaint();
        // A failed ASSERT leaves this helper only and not the test that called it.
        ASSERT_EQ(Principal->UsuarioEmUso, codigo);
        // The menu of the record groups comes with the start-up task, in queued steps.
        for (int i = 0; i < 200 && TPrincipal::PrimeiraExecucao; ++i)
            QCoreApplication::processEvents();
    }

    // The attendance picked and the group's item of the menu chosen (the `n`-th of its caption).
    TFichas1& abre(int cps, const QString& titulo = TituloDor, int n = 0)
    {
        // The attendance has to be chosen before the menu item is triggered, as the form opens on
        // the one picked.
        escolhe(cps);
        QList<QAction*> itens;
        // Captions can repeat, since two groups may share a title, so all matches are collected in
        // menu order and `n` chooses among them.
        for (QAction* a : Principal->Opcao130->actions())
            if (a->text() == titulo)
                itens << a;
        if (itens.size() <= n) {
            ADD_FAILURE() << "no menu item " << titulo.toStdString();
            static TFichas1* nenhuma = nullptr;
            return *nenhuma;
        }
        itens.at(n)->trigger();
        // The form is reached through the same hook the program uses. The hook gives the general
        // type, and the cast is valid because the form linked here is a TFichas1.
        FichaQuestionario* f = FichaProntuario().Instancia ? FichaProntuario().Instancia() : nullptr;
        EXPECT_NE(f, nullptr);
        return *static_cast<TFichas1*>(f);
    }

    // Writes a sheet as if it had been saved earlier by `usuario`. Every sheet gets the same date
    // and time, so the returned INDICE is what orders two of them.
    int folha(int cps, int usuario, const QVariantMap& respostas = {})
    {
        QVariantMap c{{"INDICE", 999999999}, {"CODIGOCPS", cps}, {"USER1", usuario},
                      {"DATAUSER1", QDateTime(QDate(2026, 3, 1), QTime(9, 0))}, {"IP1", "10.0.0.9"}, {"VERSAO1", "0.9"}};
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "TAB_AvaliacaoDor", c);
        return db::scalar(db(), "SELECT MAX(INDICE) FROM TAB_AvaliacaoDor").toInt();
    }

    // Reads the position from the database, so a test can tell a stored move from one that only
    // shifted the control on the screen.
    int topoGravado(int pergunta)
    {
        return db::scalar(db(), "SELECT TOPO FROM PRONTUARIO_PERGUNTA WHERE ID_PRONT_PERG = :P", {{"P", pergunta}}).toInt();
    }
};

TEST_F(Fichas1, anotherUsersSheetIsListedAndCopiedButNotChangedOrDeleted)
{
    const int cps = internado("ANA SOUZA");
    // The sheet belongs to user 9 while user 7 is logged in, so it is visible in the list but not
    // open to change.
    const int alheia = folha(cps, 9, {{"PERG_101", 7}, {"PERG_102", 3}});
    entraComo("7");
    TFichas1& f = abre(cps);
    db::DataSet& t = f.TabelaBanco();
    ASSERT_EQ(t.recordCount(), 1);

    dialogs.expect(ui::Information, "Usuário não pode alterar ficha feito por outro usuário");
    f.Alterar->click();
    EXPECT_EQ(t.state(), db::State::Browse);
    // The confirmation comes before the check of the owner, so a refused deletion shows two
    // dialogs in this order.
    dialogs.expect(ui::Confirmation, "Você gostaria realmente de Excluir a Ficha?", ui::Button::Yes);
    dialogs.expect(ui::Information, "Usuário não pode excluir ficha feito por outro usuário");
    f.Excluir->click();
    EXPECT_EQ(support::countRows(db(), "TAB_AvaliacaoDor"), 1);

    dialogs.expect(ui::Confirmation, "Você gostaria realmente de Duplicar a Ficha?", ui::Button::Yes);
    dialogs.expect(ui::Information, "Cópia Realizada com Exito");
    // Taken one second early, so a stamp stored without its fraction of a second does not compare
    // as older than the click.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    f.Copiar->click();
    grava();
    ASSERT_EQ(t.recordCount(), 2);
    db::Statement q(db());
    // The original is excluded by its number, which leaves the copy as the one row read.
    q.setSql("SELECT INDICE, USER1, DATAUSER1, CAST(PERG_101 AS INTEGER), PERG_102, USER2, CODIGOCPS FROM TAB_AvaliacaoDor "
             "WHERE INDICE <> :A");
    q.param("A").setValue(alheia);
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toInt(), alheia);
    // The copy belongs to whoever made it: user 7 and the present time replace user 9 and 1 March.
    // The answers 7 and 3 and the attendance are carried over unchanged.
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_GE(q.value(2).toDateTime(), antes);
    EXPECT_EQ(q.value(3).toInt(), 7);
    EXPECT_EQ(q.value(4).toInt(), 3);
    EXPECT_EQ(q.value(5).toInt(), 7);
    EXPECT_EQ(q.value(6).toInt(), cps);
}

TEST_F(Fichas1, aNewSheetIsStampedAndTheButtonsFollowTheState)
{
    const int cps = internado("ANA SOUZA");
    entraComo("7");
    TFichas1& f = abre(cps);
    f.Incluir->click();
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
    EXPECT_TRUE(f.Confirmar->isEnabled());
    // This passes if at least one of the two buttons is disabled; it does not demand both.
    EXPECT_FALSE(f.Copiar->isEnabled() && f.Incluir->isEnabled());
    // Each answer control is named "Compo_" plus the question's id, which is how the tests find
    // it.
    auto* nota = f.findChild<ui::DBEdit*>("Compo_101");
    ASSERT_NE(nota, nullptr);
    nota->setFocus();
    // The value is typed as keys, so it takes the control's own route into the record and is then
    // checked in the table after the confirmation.
    QTest::keyClicks(nota, "8");
    f.Confirmar->click();
    grava();
    EXPECT_EQ(f.Estado->text(), "Navegando...");
    db::Statement q(db());
    q.setSql("SELECT CODIGOCPS, USER1, IP1, VERSAO1, CAST(PERG_101 AS INTEGER) FROM TAB_AvaliacaoDor");
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), cps);
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toString(), IPLocal);
    EXPECT_EQ(q.value(4).toInt(), 8);
    // isVisibleTo asks whether the panel would show if the form did, so the result does not depend
    // on the form being on the screen.
    EXPECT_FALSE(f.ExibirPropriedades()->isVisibleTo(&f));
}

TEST_F(Fichas1, theMasterUsersDragAndTopBoxMoveControlsForTheNextBuild)
{
    const int cps = internado("ANA SOUZA");
    entraComo("1");
    TFichas1& f = abre(cps);
    EXPECT_FALSE(f.ExibirPropriedades()->isHidden());
    QWidget* nota = f.findChild<QWidget*>("Compo_101");
    ASSERT_NE(nota, nullptr);
    // This control stands 38 below its stored TOPO: 100 gives 138.
    EXPECT_EQ(nota->y(), 138);
    // The pointer goes from 5 to 15 inside the control, a move of 10. The stored TOPO therefore
    // goes from 100 to 110, while the label keeps its place at 135.
    QTest::mousePress(nota, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(nota, QPoint(5, 15));
    QTest::mouseRelease(nota, Qt::LeftButton, {}, QPoint(5, 15));
    EXPECT_EQ(f.findChild<QWidget*>("Label_101")->y(), 135);
    EXPECT_EQ(topoGravado(101), 110);

    // Opening the item again rebuilds the controls from the stored positions, so 110 + 38 gives
    // 148. Pointers to controls taken before this call must be looked up anew.
    EXPECT_EQ(&abre(cps), &f);   // the one form of the run, built again
    EXPECT_EQ(f.findChild<QWidget*>("Compo_101")->y(), 148);
    EXPECT_EQ(f.findChild<QWidget*>("Label_101")->y(), 135);

    auto* local = f.findChild<ui::DBRadioGroup*>("Compo_102");
    ASSERT_NE(local, nullptr);
    f.DBEdit1Enter(local);
    // The box shows the control's place on the form and not the stored value. For this radio group
    // they differ by 25: TOPO 150 shows as 175, and 200 typed below is stored as 175.
    EXPECT_EQ(f.Topo->text(), "175");
    f.Topo->setText("200");
    f.TopoExit();
    EXPECT_EQ(topoGravado(102), 175);
    EXPECT_EQ(local->y(), 200);

    // Text that is not a whole number is reported and dropped, leaving the last stored value.
    dialogs.expect(ui::Error, "'2x0' não é um número inteiro válido");
    f.Topo->setText("2x0");
    f.TopoExit();
    EXPECT_EQ(topoGravado(102), 175);
}

TEST_F(Fichas1, aUserOtherThanTheMasterCannotDrag)
{
    const int cps = internado("ANA SOUZA");
    entraComo("7");
    TFichas1& f = abre(cps);
    QWidget* nota = f.findChild<QWidget*>("Compo_101");
    // The same gesture as in the master user's test, so the difference in result comes from the
    // user alone. Both the control and the stored TOPO must stay put.
    QTest::mousePress(nota, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(nota, QPoint(5, 15));
    QTest::mouseRelease(nota, Qt::LeftButton, {}, QPoint(5, 15));
    EXPECT_EQ(nota->y(), 138);
    EXPECT_EQ(topoGravado(101), 100);
}

TEST_F(Fichas1, twoGroupsOfOneDescriptionPrintTheirOwnSections)
{
    // The same title gives the second group the same answers' table and a second menu item with
    // the same caption.
    grupo(20, TituloDor, {}, 1);
    grupo(21, "OUTRA SECAO", 20, 1);
    pergunta(201, 21, "N", "ESCALA", 1, {});
    const int cps = internado("ANA SOUZA");
    // One row holds answers to questions of both groups, so the print has to select by group and
    // cannot rely on which columns are filled.
    folha(cps, 7, {{"PERG_101", 4}, {"PERG_201", 9}});
    entraComo("7");
    TFichas1& f = abre(cps, TituloDor, 1);
    EXPECT_EQ(f.Grupo, 20);
    ASSERT_EQ(f.TabelaBanco().recordCount(), 1);
    QStringList textos;
    // The preview runs inside the click on Imprimir. That is why the button is seen disabled in
    // here and enabled again after the click, and why the texts are copied out before the window
    // closes.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        for (const report::Page& p : w.document().pages)
            textos << p.texts();
        EXPECT_FALSE(f.Imprimir->isEnabled());
        w.close();
    });
    f.Imprimir->click();
    EXPECT_TRUE(f.Imprimir->isEnabled());
    EXPECT_TRUE(textos.contains("OUTRA SECAO"));
    EXPECT_TRUE(textos.contains("ESCALA: 9,00"));
    EXPECT_FALSE(textos.contains("INTENSIDADE"));
}

TEST_F(Fichas1, collapsingLeavesEveryGroupShutAndTheNavigationRunsFromTheOldestSheet)
{
    // With INTENSIDADE these make three sections, so the test can tell that collapsing shuts all
    // of them and that a click reopens a single one.
    grupo(12, "LOCALIZACAO", GrupoDor, 2);
    grupo(13, "CONDUTA", GrupoDor, 3);
    pergunta(103, 12, "S", "REGIAO", 1, {});
    pergunta(104, 13, "T", "PLANO", 1, {});
    const int cps = internado("ANA SOUZA");
    const int antiga = folha(cps, 7);
    const int nova = folha(cps, 7);
    entraComo("7");
    TFichas1& f = abre(cps);
    f.ColapsarGrupos->click();
    QList<QLabel*> cabecalhos;
    // The headings are the labels whose names start with "iPanel"; each sits inside the box of its
    // own section, which is the widget that changes height.
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->objectName().startsWith("iPanel"))
            cabecalhos << l;
    ASSERT_EQ(cabecalhos.size(), 3);
    for (QLabel* l : cabecalhos) {
        EXPECT_TRUE(l->text().startsWith(" + ")) << l->text().toStdString();
        // A shut section keeps a height of 25, enough for its heading, and the sign in the text
        // must agree with it.
        EXPECT_EQ(l->parentWidget()->height(), 25);
    }
    QLabel* conduta = nullptr;
    for (QLabel* l : cabecalhos)
        if (l->parentWidget()->objectName() == "Grupo13")
            conduta = l;
    ASSERT_NE(conduta, nullptr);
    // The release of the button is what toggles a section, so it is sent to the heading alone,
    // with no press before it.
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(conduta, &solta);
    EXPECT_TRUE(conduta->text().startsWith(" - "));
    EXPECT_GT(conduta->parentWidget()->height(), 25);

    db::DataSet& t = f.TabelaBanco();
    // The form opens on the newest sheet, yet Primeiro leads to the oldest and Ultimo back to the
    // newest, so the buttons follow age and not the opening position.
    EXPECT_EQ(t.field("INDICE").asInteger(), nova);
    f.Primeiro->click();
    EXPECT_EQ(t.field("INDICE").asInteger(), antiga);
    f.Proximo->click();
    EXPECT_EQ(t.field("INDICE").asInteger(), nova);
    f.Anterior->click();
    EXPECT_EQ(t.field("INDICE").asInteger(), antiga);
    f.Ultimo->click();
    EXPECT_EQ(t.field("INDICE").asInteger(), nova);

    // Cancelling an insertion asks first, then returns to browsing without leaving a third sheet
    // behind.
    f.Incluir->click();
    dialogs.expect(ui::Confirmation, "Você gostaria realmente de Cancelar a Ficha?", ui::Button::Yes);
    f.NaoConfirmar->click();
    EXPECT_EQ(t.state(), db::State::Browse);
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_F(Fichas1, theEditorOpensOnceFromTheMenuAfterTheAccessCheck)
{
    entraComo("1");
    ASSERT_TRUE(Principal->OpcaoProntuarioPadrao->isEnabled());
    Principal->OpcaoProntuarioPadrao->trigger();
    // The second trigger must find the window already open, so the count below stays at one.
    Principal->OpcaoProntuarioPadrao->trigger();
    const QList<QMdiSubWindow*> janelas = Principal->AreaMDI->subWindowList();
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_EQ(janelas.first()->objectName(), "ProntuarioPadrao");
    EXPECT_TRUE(janelas.first()->isMaximized());
    EXPECT_EQ(Principal->LabelTopo->text(), "Cadastro de Questionários");
}

TEST_F(Fichas1, aUserWithoutTheRightGetsNoEditor)
{
    entraComo("7");
    // The refusal is a message on choosing the item, and it must come before any window is added
    // to the area.
    dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
    Principal->OpcaoProntuarioPadrao->trigger();
    EXPECT_TRUE(Principal->AreaMDI->subWindowList().isEmpty());
}

}  // namespace
}  // namespace questionariostest
