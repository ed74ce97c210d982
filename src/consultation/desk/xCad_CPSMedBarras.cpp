// The formatting toolbars of the "Receitas" tab: one for the attendance's document
// (shown while it is edited), one for the template (shown while it is edited), each
// with its ruler; F1 in either editor puts the chosen drug's name at the caret.
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>

#include "consultation/documents/xBarraTexto.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/consulta/xConsulta.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// F1 on an editor handed to the desk.
class TeclaF1 : public QObject {
public:
    // The parent given here owns the filter, since installEventFilter does not take ownership. The
    // reactions capture the desk, so the desk is also the parent and the filter does not outlive
    // it.
    TeclaF1(QObject* dono, std::function<void()> reacao) : QObject(dono), reacao_(std::move(reacao)) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // Returning true keeps F1 from reaching the editor. Other events, the release of F1 among
        // them, go to the base class and pass through untouched.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            // The reaction opens a look-up and may throw, and Qt does not support an exception
            // leaving an event handler, hence the guarded call.
            ui::guarded(reacao_);
            return true;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<void()> reacao_;
};

// Stacks the toolbar above the ruler in one frame. The layout makes both children of the frame, so
// a single setVisible on it shows or hides the pair.
QFrame* painelBarra(QWidget* dono, const char* nome, QWidget* barra, QWidget* regua)
{
    auto* p = new QFrame(dono);
    p->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(barra);
    l->addWidget(regua);
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

// Each editor gets its bar and ruler first and then the frame that holds them, since painelBarra
// needs both widgets ready. Both editors must already exist.
void TCad_CPSMed::ligaBarrasTexto()
{
    namespace d = WS_UNIDADE;
    // Both bars receive thirteen button names in the same order, the eighth being the bullets
    // button in each, so a name keeps its place when either list is changed.
    d_->ToolBar = new TBarraTexto(*d_->EditorCadReceita,
                              {QStringLiteral("SpeedButton48"), QStringLiteral("ToolButton8"), QStringLiteral("ToolButton9"),
                               QStringLiteral("ToolButton11"), QStringLiteral("LeftAlign"), QStringLiteral("CenterAlign"),
                               QStringLiteral("RightAlign"), QStringLiteral("BulletsButton"), QStringLiteral("UndoButton"),
                               QStringLiteral("CutButton"), QStringLiteral("CopyButton"), QStringLiteral("PasteButton"),
                               QStringLiteral("FontSize")});
    d_->ToolBar->setObjectName(QStringLiteral("ToolBar"));
    d_->Ruler = new TReguaTexto(*d_->EditorCadReceita, false);
    d_->Ruler->setObjectName(QStringLiteral("Ruler"));
    d_->PainelEdicaoImpresso = d::painelBarra(d_->EditorCadReceita->parentWidget(), "PainelEdicaoImpresso", d_->ToolBar, d_->Ruler);
    // Inserting at the editor's own index pushes the editor one place on, so the frame lands
    // directly before it. A parent without a box layout leaves the frame unplaced.
    if (auto* l = qobject_cast<QBoxLayout*>(d_->EditorCadReceita->parentWidget()->layout()))
        l->insertWidget(l->indexOf(d_->EditorCadReceita), d_->PainelEdicaoImpresso);

    d_->ToolBar1 = new TBarraTexto(*d_->EditorModelo,
                               {QStringLiteral("FontNamex"), QStringLiteral("BoldButton1"), QStringLiteral("ItalicButton1"),
                                QStringLiteral("UnderlineButton1"), QStringLiteral("LeftAlign1"),
                                QStringLiteral("CenterAlign1"), QStringLiteral("RightAlign1"),
                                QStringLiteral("BulletsButton1"), QStringLiteral("UndoButton1"),
                                QStringLiteral("ToolButton3"), QStringLiteral("ToolButton4"), QStringLiteral("ToolButton5"),
                                QStringLiteral("FontSize1")});
    d_->ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    d_->Panel119 = new TReguaTexto(*d_->EditorModelo, true);
    d_->Panel119->setObjectName(QStringLiteral("Panel119"));
    d_->PainelBarraModelo = d::painelBarra(d_->EditorModelo->parentWidget(), "PainelBarraModelo", d_->ToolBar1, d_->Panel119);
    if (auto* l = qobject_cast<QBoxLayout*>(d_->EditorModelo->parentWidget()->layout()))
        l->insertWidget(l->indexOf(d_->EditorModelo), d_->PainelBarraModelo);

    // Each filter passes on its own editor, so the drug's name goes into the one where F1 was
    // pressed.
    d_->EditorCadReceita->installEventFilter(new d::TeclaF1(this, [this] { InsereMedicamentoNoEditor(d_->EditorCadReceita); }));
    d_->EditorModelo->installEventFilter(new d::TeclaF1(this, [this] { InsereMedicamentoNoEditor(d_->EditorModelo); }));
    // The document's bar starts hidden, while the template's bar follows the present state of
    // TabReceita, so a template already being edited has its bar at once.
    d_->PainelEdicaoImpresso->setVisible(false);
    d_->PainelBarraModelo->setVisible(d_->TabReceita->state() == db::State::Insert || d_->TabReceita->state() == db::State::Edit);
}

void TCad_CPSMed::InsereMedicamentoNoEditor(ui::DBRichEdit* editor)
{
    // Consulta is created on first use and then shared by other look-ups of the desk, so the label
    // has to be set again before each showing.
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Brasindice"));
    // Only a result of 1 means a drug was chosen; anything else leaves the editor's text as it
    // was.
    if (Consulta->ShowBras() != 1)
        return;
    // Typed in at the caret as the user would; the clipboard keeps what it holds.
    editor->textCursor().insertText(Consulta->BrasIndice());
}
