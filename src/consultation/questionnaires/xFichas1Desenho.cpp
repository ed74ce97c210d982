// The layout designer of the master user: dragging a control moves it with its label
// and stores its position in its question; entering a control shows its position and
// width, which the property boxes change.
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include "consultation/questionnaires/xFichas1.h"
#include "data/xDados.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Watches one control and passes its mouse events to the form with the control attached. It is a
// child of that control, so it is destroyed with it and needs no removal.
class ArrasteControle : public QObject {
public:
    ArrasteControle(QWidget* controle, TFichas1* form) : QObject(controle), controle_(controle), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(evento);
            // Only the left button starts a drag. Moves and releases are passed on unfiltered,
            // because ControlMouseMove and ControlMouseUp return at once when FDragging is false.
            if (e->button() == Qt::LeftButton)
                ui::guarded([&] { form_->ControlMouseDown(controle_, e->position().toPoint()); });
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(evento);
            ui::guarded([&] { form_->ControlMouseMove(controle_, e->position().toPoint()); });
            break;
        }
        case QEvent::MouseButtonRelease:
            ui::guarded([&] { form_->ControlMouseUp(controle_); });
            break;
        default:
            break;
        }
        // False lets the event go on to the control, which keeps its normal behaviour.
        return false;
    }

private:
    QWidget* controle_;
    TFichas1* form_;
};

// Reports the focus of a control to the form. The filter may sit on child widgets too, yet it
// hands over controle_, so focus on one option button counts as focus on its group.
class EntradaControle : public QObject {
public:
    EntradaControle(QWidget* controle, TFichas1* form) : QObject(controle), controle_(controle), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            ui::guarded([&] { form_->DBEdit1Enter(controle_); });
        return false;
    }

private:
    QWidget* controle_;
    TFichas1* form_;
};

// A group box is treated by the property boxes as a control without a separate label above it,
// which changes its stored top and leaves label moves out.
bool ehGrupoOpcoes(QWidget* w)
{
    return qobject_cast<QGroupBox*>(w) != nullptr;
}

}  // namespace WS_UNIDADE
}  // namespace

// The label argument is not needed, because rotuloDe finds the label by name when the control
// moves.
void TFichas1::LigaArraste(QWidget* entrada, QWidget*)
{
    entrada->installEventFilter(new WS_UNIDADE::ArrasteControle(entrada, this));
}

void TFichas1::LigaEntrada(QWidget* entrada)
{
    auto* filtro = new WS_UNIDADE::EntradaControle(entrada, this);
    entrada->installEventFilter(filtro);
    // The focus of an option group lands on its buttons.
    for (QWidget* filho : entrada->findChildren<QWidget*>())
        filho->installEventFilter(filtro);
}

// Reads the question key from the object name by skipping a prefix of six characters: Label_57
// gives 57. A null control, or a rest that is not a number, gives 0, which callers take as no
// question.
int TFichas1::perguntaDe(QWidget* controle) const
{
    return controle ? controle->objectName().mid(6, 15).toInt() : 0;
}

QWidget* TFichas1::rotuloDe(QWidget* controle) const
{
    const int chave = perguntaDe(controle);
    return chave > 0 ? findChild<QWidget*>(QStringLiteral("Label_") + QString::number(chave)) : nullptr;
}

// The control is looked up by name each time instead of being kept as a pointer, so after a
// rebuild of the sheet the result is the new control or null, not a dangling address.
QWidget* TFichas1::controleAtual() const
{
    return componente.isEmpty() ? nullptr : findChild<QWidget*>(componente);
}

void TFichas1::ControlMouseDown(QWidget* controle, const QPoint& posicao)
{
    // Kept in the control's own coordinates, which is what the sum in ControlMouseMove expects.
    FDown = posicao;
    FDragging = true;
    // The grab keeps the events coming when the cursor runs ahead of the control; ControlMouseUp
    // must release it.
    controle->grabMouse();
}

void TFichas1::ControlMouseMove(QWidget* controle, const QPoint& posicao)
{
    if (!FDragging)
        return;
    // Moves by the distance from the point first gripped. With the control at 100, gripped at 5
    // and the cursor now at 12, the new place is 107. The cursor is then over point 5 again, so
    // FDown needs no update.
    controle->move(controle->x() + posicao.x() - FDown.x(), controle->y() + posicao.y() - FDown.y());
    if (QWidget* rotulo = rotuloDe(controle))
        rotulo->move(controle->x(), controle->y() - 13);
}

void TFichas1::ControlMouseUp(QWidget* controle)
{
    if (!FDragging)
        return;
    // The drag ends and the mouse is released before the key is tested, so a control without a
    // question does not keep the grab.
    FDragging = false;
    controle->releaseMouse();
    const int chave = perguntaDe(controle);
    if (chave <= 0)
        return;
    // TOPO is stored 38 less than the position on screen: a control dropped at 138 is saved as
    // 100. ESQUERDO is stored unchanged.
    Dados->ExecutaSQL(QStringLiteral("UPDATE PRONTUARIO_PERGUNTA SET TOPO = :TOPO, ESQUERDO = :ESQUERDO\n"
                                     "WHERE ID_PRONT_PERG = :ID_PRONT_PERG"),
                      {{QStringLiteral("TOPO"), controle->y() - 38},
                       {QStringLiteral("ESQUERDO"), controle->x()},
                       {QStringLiteral("ID_PRONT_PERG"), chave}});
}

void TFichas1::DBEdit1Enter(QWidget* controle)
{
    // This name is what the three Exit steps act on. Filling the boxes with setText does not emit
    // editingFinished, so nothing is written back.
    componente = controle->objectName();
    Esquerda->setText(QString::number(controle->x()));
    Topo->setText(QString::number(controle->y()));
    Largura->setText(QString::number(controle->width()));
}

// Spaces around the number are accepted, so " 120 " gives 120. An empty box or "12a" shows the
// message, returns false and leaves valor at 0.
bool TFichas1::numeroDe(QLineEdit* caixa, int& valor) const
{
    bool ok = false;
    valor = caixa->text().trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::error(QStringLiteral("'") + caixa->text() + QStringLiteral("' não é um número inteiro válido"));
    return ok;
}

// A column name cannot be bound as a parameter, so it is joined into the text, while the value and
// the key are bound.
void TFichas1::gravaPosicao(int pergunta, const char* coluna, int valor)
{
    // The column is one of the three layout columns named here, never a typed text.
    Dados->ExecutaSQL(QStringLiteral("UPDATE PRONTUARIO_PERGUNTA SET ") + QString::fromLatin1(coluna) +
                          QStringLiteral(" = :VALOR WHERE ID_PRONT_PERG = :ID_PRONT_PERG"),
                      {{QStringLiteral("VALOR"), valor}, {QStringLiteral("ID_PRONT_PERG"), pergunta}});
}

void TFichas1::EsquerdaExit()
{
    QWidget* controle = controleAtual();
    int valor = 0;
    // The control is tested first, so leaving the box with nothing selected shows no message about
    // the number.
    if (!controle || !numeroDe(Esquerda, valor))
        return;
    gravaPosicao(perguntaDe(controle), "ESQUERDO", valor);
    controle->move(valor, controle->y());
    if (QWidget* rotulo = rotuloDe(controle); rotulo && !WS_UNIDADE::ehGrupoOpcoes(controle))
        rotulo->move(valor, rotulo->y());
}

void TFichas1::TopoExit()
{
    QWidget* controle = controleAtual();
    int valor = 0;
    if (!controle || !numeroDe(Topo, valor))
        return;
    const bool grupo = WS_UNIDADE::ehGrupoOpcoes(controle);
    // For a typed top of 138, a group stores 113 and another control stores 100. The difference of
    // 13 is the height at which a label stands above its control.
    gravaPosicao(perguntaDe(controle), "TOPO", valor - (grupo ? 25 : 38));
    controle->move(controle->x(), valor);
    if (QWidget* rotulo = rotuloDe(controle); rotulo && !grupo)
        rotulo->move(rotulo->x(), valor - 13);
}

void TFichas1::LarguraExit()
{
    QWidget* controle = controleAtual();
    int valor = 0;
    if (!controle || !numeroDe(Largura, valor))
        return;
    // Saved before the resize, so an exception from the update leaves the control at its old
    // width.
    gravaPosicao(perguntaDe(controle), "LARGURA", valor);
    controle->resize(valor, controle->height());
}
