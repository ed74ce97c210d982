// What every control of the program does alike: the wheel over a closed list the user did
// not pick scrolls the page instead of changing the list, the editing keys of a text box
// edit its text whatever the form around it does with them, and an input without a name of
// its own is read by its caption.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "platform/ui/ControlBehaviour.h"
#include "platform/ui/FlowLayout.h"

namespace {

// The behaviour is installed before each test on the same qApp, so installing it repeatedly must
// do no harm.
class ControlBehaviour : public ::testing::Test {
protected:
    void SetUp() override { ui::installControlBehaviour(*qApp); }

    // One notch of the wheel turned down over the middle of `w`, as the mouse sends it.
    static void rodaSobre(QWidget& w)
    {
        const QPointF meio(w.width() / 2.0, w.height() / 2.0);
        // Qt counts the wheel in eighths of a degree: 120 is one 15-degree notch, and the minus
        // sign turns it down. sendEvent() delivers at once, so the outcome can be checked on
        // return.
        QWheelEvent roda(meio, w.mapToGlobal(meio), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &roda);
    }

    static QString nomeLido(QWidget& w)
    {
        // Asks the accessibility layer and not accessibleName(), so a name worked out from a
        // caption counts too. Without an interface the answer is empty.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
        return a ? a->text(QAccessible::Name) : QString();
    }
};

// A long form: a list and a spin box on a page taller than its scroll area.
struct FormularioLongo {
    QWidget janela;
    QScrollArea* area = new QScrollArea(&janela);
    // Made without a parent, and handed to the scroll area by setWidget(). It must stay declared
    // before the inputs below, whose initialisers use it as their parent.
    QWidget* pagina = new QWidget;
    QComboBox* conselho = new QComboBox(pagina);
    QSpinBox* dias = new QSpinBox(pagina);
    QLineEdit* nome = new QLineEdit(pagina);

    FormularioLongo()
    {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(area);
        auto* p = new QVBoxLayout(pagina);
        conselho->addItems({QStringLiteral("CRM"), QStringLiteral("COREN"), QStringLiteral("OUT - OUTROS CONSELHOS")});
        dias->setRange(0, 99);
        dias->setValue(5);
        p->addWidget(nome);
        p->addWidget(conselho);
        p->addWidget(dias);
        // Makes the page far taller than the 300-pixel window, so the scroll bar has room to move.
        p->addSpacing(2000);
        area->setWidget(pagina);
        area->setWidgetResizable(true);
        janela.resize(400, 300);
        janela.show();
        QApplication::setActiveWindow(&janela);
        // Without an active window hasFocus() stays false and the tests would prove nothing.
        // EXPECT is used because the ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
};

TEST_F(ControlBehaviour, theWheelOverAClosedListOrSpinBoxWithoutTheFocusScrollsThePage)
{
    FormularioLongo f;
    // Puts the focus in the text box, so neither the list nor the spin box has it when the wheel
    // turns.
    QTest::mouseClick(f.nome, Qt::LeftButton);
    ASSERT_TRUE(f.nome->hasFocus());

    rodaSobre(*f.conselho);
    EXPECT_EQ(f.conselho->currentText(), QStringLiteral("CRM"));
    EXPECT_GT(f.area->verticalScrollBar()->value(), 0) << "a página rola sob a lista";

    // The first notch has already moved the page, so the second is measured from here. Had the
    // spin box taken it, 5 would have become 4.
    const int rolado = f.area->verticalScrollBar()->value();
    rodaSobre(*f.dias);
    EXPECT_EQ(f.dias->value(), 5);
    EXPECT_GT(f.area->verticalScrollBar()->value(), rolado);
}

TEST_F(ControlBehaviour, theWheelChangesTheListTheUserIsIn)
{
    FormularioLongo f;
    f.area->ensureWidgetVisible(f.conselho);
    QTest::mouseClick(f.conselho, Qt::LeftButton);
    // The click may open the list. Escape closes it, so that the wheel meets a closed list that
    // has the focus; one notch down then goes from CRM to COREN.
    if (QWidget* lista = f.conselho->view(); lista && lista->isVisible())
        QTest::keyClick(lista, Qt::Key_Escape);
    ASSERT_TRUE(f.conselho->hasFocus());
    rodaSobre(*f.conselho);
    EXPECT_EQ(f.conselho->currentText(), QStringLiteral("COREN"));
}

// A form that takes Ctrl+A, Ctrl+C, Home and the like for commands of its own, as a desk's
// key filter does.
class FormComAtalhos : public QWidget {
public:
    QLineEdit* caixa = new QLineEdit(this);
    QTextEdit* nota = new QTextEdit(this);
    // Counts the key presses the filter kept for the form.
    int comandos = 0;

    FormComAtalhos()
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(caixa);
        l->addWidget(nota);
        caixa->installEventFilter(this);
        nota->installEventFilter(this);
        // The form filters itself too, so a key sent straight to it is also counted.
        installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl on its own is no command: a press of it that already carried the Ctrl modifier
        // would otherwise be counted ahead of the letter.
        if (k->key() == Qt::Key_Control)
            return false;
        if ((k->modifiers() & Qt::ControlModifier) || k->key() == Qt::Key_Home || k->key() == Qt::Key_End) {
            ++comandos;
            // Returning true stops the event here, so a text box would never see the key if this
            // filter were the one to decide.
            return true;
        }
        return false;
    }
};

TEST_F(ControlBehaviour, theEditingKeysOfATextBoxEditItsTextAndLeaveTheFormsCommandsAlone)
{
    FormComAtalhos form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QTest::mouseClick(form.caixa, Qt::LeftButton);
    QTest::keyClicks(form.caixa, QStringLiteral("K35.8"));
    QTest::keyClick(form.caixa, Qt::Key_Home);
    EXPECT_EQ(form.caixa->cursorPosition(), 0);
    QTest::keyClick(form.caixa, Qt::Key_End);
    // "K35.8" has five characters, so the end of the text is position 5.
    EXPECT_EQ(form.caixa->cursorPosition(), 5);
    QTest::keyClick(form.caixa, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.caixa->selectedText(), QStringLiteral("K35.8"));
    QTest::keyClick(form.caixa, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form.caixa->text(), QString());
    // Brings back the text cut just before, which shows that undo reaches the box as well.
    QTest::keyClick(form.caixa, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.caixa->text(), QStringLiteral("K35.8"));

    // A text edit gets its mouse events through its viewport but its keys itself, hence the two
    // targets.
    QTest::mouseClick(form.nota->viewport(), Qt::LeftButton);
    ASSERT_TRUE(form.nota->hasFocus());
    QTest::keyClicks(form.nota, QStringLiteral("dor abdominal"));
    QTest::keyClick(form.nota, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.nota->textCursor().selectedText(), QStringLiteral("dor abdominal"));
    // Six keys so far match the filter: Home, End, Ctrl+A, Ctrl+X and Ctrl+Z in the box, and
    // Ctrl+A in the note. None may have reached it.
    EXPECT_EQ(form.comandos, 0);

    // Outside text input the form's shortcut still acts.
    form.caixa->setEnabled(false);
    // With both boxes disabled the focus can rest on the form, and the same Ctrl+A now counts as
    // its command.
    form.nota->setEnabled(false);
    form.setFocus();
    QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.comandos, 1);
}

// Each input gets its caption from a different place: the cell to its left, its form row, the
// label before it in a flow, its group's title, its tab's text, its placeholder or its tool tip.
TEST_F(ControlBehaviour, anInputWithoutANameIsReadByItsCaption)
{
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    auto* grade = new QGridLayout;
    v->addLayout(grade);
    auto* plano = new QLineEdit;
    // The colon belongs to the caption on screen, not to the name: "Plano:" is read as "Plano".
    grade->addWidget(new QLabel(QStringLiteral("Plano:")), 0, 0);
    grade->addWidget(plano, 0, 1);
    auto* formulario = new QFormLayout;
    v->addLayout(formulario);
    auto* data = new QLineEdit;
    // The ampersand marks the shortcut letter and is not read either. QFormLayout makes the label
    // it creates the buddy of the field.
    formulario->addRow(QStringLiteral("&Data"), data);
    auto* linha = new ui::FlowLayout;
    v->addLayout(linha);
    auto* rotulo = new QLabel(QStringLiteral("Hora"));
    auto* hora = new QLineEdit;
    linha->addWidget(rotulo);
    linha->addWidget(hora);
    auto* grupo = new QGroupBox(QStringLiteral("CID do Óbito"));
    auto* g = new QHBoxLayout(grupo);
    auto* cid = new QLineEdit;
    g->addWidget(cid);
    v->addWidget(grupo);
    auto* abas = new QTabWidget;
    auto* pagina = new QWidget;
    auto* p = new QVBoxLayout(pagina);
    auto* nota = new QTextEdit;
    // Neither this unnamed spin box nor the hidden text edit below may keep the visible note from
    // taking the tab's caption.
    p->addWidget(new QSpinBox);
    p->addWidget(nota);
    // A private note the form shows on request, hidden for now.
    auto* sigilo = new QWidget;
    (new QVBoxLayout(sigilo))->addWidget(new QTextEdit);
    // Hidden explicitly, so showing the window later does not bring it up.
    sigilo->hide();
    p->addWidget(sigilo);
    abas->addTab(pagina, QStringLiteral("Evolução"));
    v->addWidget(abas);
    auto* proprio = new QLineEdit;
    proprio->setAccessibleName(QStringLiteral("Código do Paciente"));
    // A caption that must lose: the input beside it already has an accessible name.
    grade->addWidget(new QLabel(QStringLiteral("Outro")), 1, 0);
    grade->addWidget(proprio, 1, 1);
    // Follows the tab widget with no label beside it, so its name must stay empty and not be
    // borrowed from another input.
    auto* semLegenda = new QLineEdit;
    v->addWidget(semLegenda);
    auto* busca = new QLineEdit;
    busca->setPlaceholderText(QStringLiteral("Busca Paciente (nome)"));
    v->addWidget(busca);
    auto* copiar = new QToolButton;
    // Dots tell a listener nothing, so the tool tip has to be read in their place.
    copiar->setText(QStringLiteral("..."));
    copiar->setToolTip(QStringLiteral("Copiar para o cadastro do paciente os telefones da Marcação"));
    v->addWidget(copiar);

    janela.show();
    EXPECT_EQ(nomeLido(*plano), QStringLiteral("Plano"));
    EXPECT_EQ(nomeLido(*data), QStringLiteral("Data"));
    EXPECT_EQ(nomeLido(*hora), QStringLiteral("Hora"));
    EXPECT_EQ(nomeLido(*cid), QStringLiteral("CID do Óbito"));
    EXPECT_EQ(nomeLido(*nota), QStringLiteral("Evolução"));
    EXPECT_EQ(nomeLido(*proprio), QStringLiteral("Código do Paciente")) << "a name of its own stays";
    EXPECT_EQ(nomeLido(*semLegenda), QString()) << "no caption, no name made up";
    EXPECT_EQ(nomeLido(*busca), QStringLiteral("Busca Paciente (nome)")) << "the placeholder says what it takes";
    EXPECT_EQ(nomeLido(*copiar), QStringLiteral("Copiar para o cadastro do paciente os telefones da Marcação"));
}

// A list's accessible name is what it shows: a screen reader on Linux reads its caption
// from its description, made from its caption or from the name the form gave it.
TEST_F(ControlBehaviour, aListIsDescribedByItsCaption)
{
    QWidget janela;
    auto* grade = new QGridLayout(&janela);
    auto* tipo = new QComboBox;
    tipo->addItems({QStringLiteral("INTERNAMENTO"), QStringLiteral("AMBULATORIO")});
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Atendimento")), 0, 0);
    grade->addWidget(tipo, 0, 1);
    auto* usuario = new QComboBox;
    // Row 1 has no label, so the name given by the form is the one source for the description.
    usuario->setAccessibleName(QStringLiteral("Nome do Usuário"));
    grade->addWidget(usuario, 1, 1);
    auto* ala = new QComboBox;
    // Set by the form itself, so the label "Outra" beside it must not replace it.
    ala->setAccessibleDescription(QStringLiteral("Ala"));
    grade->addWidget(new QLabel(QStringLiteral("Outra")), 2, 0);
    grade->addWidget(ala, 2, 1);
    auto* comRotulo = new QComboBox;
    auto* rotulo = new QLabel(QStringLiteral("&Plano"));
    // The buddy link already gives the list its name; a description with the same caption would
    // repeat it.
    rotulo->setBuddy(comRotulo);
    grade->addWidget(rotulo, 3, 0);
    grade->addWidget(comRotulo, 3, 1);

    janela.show();
    const auto descricao = [](QWidget& w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
        return a ? a->text(QAccessible::Description) : QString();
    };
    EXPECT_EQ(descricao(*tipo), QStringLiteral("Tipo de Atendimento"));
    EXPECT_EQ(descricao(*usuario), QStringLiteral("Nome do Usuário"));
    EXPECT_EQ(descricao(*ala), QStringLiteral("Ala")) << "a description of its own stays";
    // Read from the widget's own property, which shows that no description was written to it.
    EXPECT_EQ(comRotulo->accessibleDescription(), QString()) << "its buddy label names it already";
}

}  // namespace
