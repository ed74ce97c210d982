// The main window's shortcuts against the editing keys of a text box: a command bound to
// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Home or End never fires while the user edits
// text, and the key edits the text as in any text box.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

#include "ProgramaInteiro.h"
#include "workstation/xPrincipal.h"

namespace janelastest {
namespace {

// Gathers the window's actions whose shortcut is an editing key, counts how often they trigger,
// then sends those keys to the search box. It passes if the text changes as expected and the count
// stays at zero. The steps build on one another: the box needs the focus first, and the paste
// relies on the cut before it.
class Atalhos : public ProgramaInteiro {};

bool teclaDeEdicao(const QKeySequence& s)
{
    // An empty sequence has no first key, so it must leave before s[0] is read below.
    if (s.isEmpty())
        return false;
    for (QKeySequence::StandardKey k : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                        QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (QKeySequence::keyBindings(k).contains(s))
            return true;
    // key() drops the modifiers, so Ctrl+Home counts as well as plain Home.
    const int tecla = s[0].key();
    return s.count() == 1 && (tecla == Qt::Key_Home || tecla == Qt::Key_End);
}

TEST_F(Atalhos, osAtalhosDaJanelaPrincipalNaoTomamAsTeclasDeEdicao)
{
    TPrincipal& p = *Principal;
    ASSERT_TRUE(ativaJanelaPrincipal()) << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    QLineEdit* busca = p.w_Busca;
    ASSERT_TRUE(busca->isVisible());

    int disparos = 0;
    QStringList vistos;
    QList<std::pair<QAction*, QKeySequence>> choques;
    // An action with two such shortcuts is listed and connected twice, so one trigger counts as
    // two; the check for zero is unaffected.
    for (QAction* a : p.findChildren<QAction*>())
        for (const QKeySequence& s : a->shortcuts())
            if (teclaDeEdicao(s))
                choques << std::pair{a, s};
    for (const auto& [a, s] : choques)
        QObject::connect(a, &QAction::triggered, &p, [&disparos, &vistos, a = a] {
            ++disparos;
            vistos << a->text();
        });
    const QList<QKeySequence> teclas = {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_C),
                                        QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_V),
                                        QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Home),
                                        QKeySequence(Qt::Key_End)};
    QTest::mouseClick(busca, Qt::LeftButton);
    ASSERT_TRUE(busca->hasFocus());
    // Sends the clashing sequences that the steps below do not type themselves. What they do to
    // the text is wiped by the clear that follows.
    for (const auto& [a, s] : choques)
        if (!teclas.contains(s))
            QTest::keySequence(busca, s);
    busca->clear();
    QTest::keyClicks(busca, QStringLiteral("SILVA"));
    QTest::keyClick(busca, Qt::Key_Home);
    EXPECT_EQ(busca->cursorPosition(), 0);
    QTest::keyClick(busca, Qt::Key_End);
    // The cursor stands after the last of the five letters of SILVA.
    EXPECT_EQ(busca->cursorPosition(), 5);
    QTest::keyClick(busca, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(busca->selectedText(), QStringLiteral("SILVA"));
    QTest::keyClick(busca, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(busca, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(busca->text(), QString());
    QTest::keyClick(busca, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(busca->text(), QStringLiteral("SILVA"));
    // Undoes only the paste, which returns the box to the empty text left by the cut.
    QTest::keyClick(busca, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(busca->text(), QString());
    EXPECT_EQ(disparos, 0) << vistos.join(QStringLiteral(", ")).toStdString();
    busca->clear();
}

}  // namespace
}  // namespace janelastest
