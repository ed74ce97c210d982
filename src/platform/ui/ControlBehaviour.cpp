#include "platform/ui/ControlBehaviour.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

namespace {
namespace WS_UNIDADE {

// Set on a control whose accessible name this file gave it from its caption: such a name
// is looked for again when the control shows again (its caption may have changed).
constexpr char kNomeDaLegenda[] = "ws_nomeDaLegenda";
constexpr char kDescricaoDoNome[] = "ws_descricaoDoNome";

bool editorInterno(const QWidget& w)
{
    const QWidget* pai = w.parentWidget();
    return pai && (qobject_cast<const QAbstractSpinBox*>(pai) || qobject_cast<const QComboBox*>(pai));
}

bool entrada(const QWidget& w)
{
    if (editorInterno(w))
        return false;
    return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QTextEdit*>(&w) ||
           qobject_cast<const QPlainTextEdit*>(&w);
}

bool caixaDeTexto(const QWidget& w)
{
    if (qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w))
        return true;
    if (const auto* c = qobject_cast<const QComboBox*>(&w))
        return c->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(&w) != nullptr;
}

QString textoDe(const QLabel& l)
{
    QString t = l.text();
    if (Qt::mightBeRichText(t))
        t = QTextDocumentFragment::fromHtml(t).toPlainText();
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('?')))
        t = t.chopped(1).trimmed();
    return t.trimmed();
}

QLabel* rotulo(QLayoutItem* item)
{
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

// The layout below `layout` (itself included) that holds `w` directly, and the index there.
QLayout* layoutQueGuarda(QLayout* layout, const QWidget* w, int& indice)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            indice = i;
            return layout;
        }
        if (QLayout* achado = layoutQueGuarda(item->layout(), w, indice))
            return achado;
    }
    return nullptr;
}

// The label the layout puts beside `w` (before it in its row) or just above it.
QLabel* rotuloNoLayout(const QWidget& w)
{
    const QWidget* pai = w.parentWidget();
    if (!pai)
        return nullptr;
    int indice = -1;
    QLayout* l = layoutQueGuarda(pai->layout(), &w, indice);
    if (!l)
        return nullptr;
    if (auto* f = qobject_cast<QFormLayout*>(l)) {
        if (auto* r = qobject_cast<QLabel*>(f->labelForField(const_cast<QWidget*>(&w))))
            return r;
        return nullptr;
    }
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        g->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        for (int c = coluna - 1; c >= 0; --c) {
            QLayoutItem* item = g->itemAtPosition(linha, c);
            if (!item)
                continue;
            if (QLabel* r = rotulo(item))
                return r;
            break;
        }
        return linha > 0 ? rotulo(g->itemAtPosition(linha - 1, coluna)) : nullptr;
    }
    if (indice > 0)
        return rotulo(l->itemAt(indice - 1));
    return nullptr;
}

// The nearest label of the same parent to the left of `w` on its row, or just above it.
QLabel* rotuloPelaPosicao(const QWidget& w)
{
    const QWidget* pai = w.parentWidget();
    if (!pai)
        return nullptr;
    const QRect g = w.geometry();
    QLabel* melhor = nullptr;
    int distancia = 1 << 30;
    for (QObject* o : pai->children()) {
        auto* l = qobject_cast<QLabel*>(o);
        if (!l || l->isHidden() || textoDe(*l).isEmpty() || (l->buddy() && l->buddy() != &w))
            continue;
        const QRect r = l->geometry();
        int d = -1;
        if (r.right() <= g.left() + 4 && r.top() <= g.center().y() && r.bottom() >= g.center().y())
            d = g.left() - r.right();
        else if (r.bottom() <= g.top() + 4 && g.top() - r.bottom() < 30 && r.right() >= g.left() &&
                 r.left() <= g.right())
            d = (g.top() - r.bottom()) + std::abs(r.left() - g.left());
        if (d >= 0 && d < distancia) {
            distancia = d;
            melhor = l;
        }
    }
    return melhor;
}

// The tab widget whose page `p` is.
const QTabWidget* abasDaPagina(const QWidget& p)
{
    const QWidget* pilha = p.parentWidget();
    const auto* abas = pilha ? qobject_cast<const QTabWidget*>(pilha->parentWidget()) : nullptr;
    return abas && abas->indexOf(const_cast<QWidget*>(&p)) >= 0 ? abas : nullptr;
}

QString legenda(const QWidget& w)
{
    const QWidget* janela = w.window();
    for (const QLabel* l : janela->findChildren<QLabel*>())
        if (l->buddy() == &w && !textoDe(*l).isEmpty())
            return textoDe(*l);
    // A control placed inside a panel of its own (a code beside its lookup) takes the
    // panel's caption.
    const QWidget* alvo = &w;
    for (int nivel = 0; nivel < 3 && alvo && !alvo->isWindow(); ++nivel) {
        if (const QLabel* l = rotuloNoLayout(*alvo); l && !textoDe(*l).isEmpty())
            return textoDe(*l);
        if (const QLabel* l = rotuloPelaPosicao(*alvo))
            return textoDe(*l);
        const QWidget* pai = alvo->parentWidget();
        if (!pai || qobject_cast<const QGroupBox*>(pai) || pai->isWindow())
            break;
        alvo = pai;
    }
    // The one input of its group box or of its tab's page is named by the box's title or
    // the tab's caption (a note that fills its page).
    for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        QString titulo;
        if (const auto* g = qobject_cast<const QGroupBox*>(p))
            titulo = g->title();
        else if (const QTabWidget* abas = abasDaPagina(*p))
            titulo = abas->tabText(abas->indexOf(const_cast<QWidget*>(p)));
        else
            continue;
        // A note among a page's other inputs counts only among the page's notes.
        const auto texto = [](const QWidget& f) {
            return qobject_cast<const QTextEdit*>(&f) || qobject_cast<const QPlainTextEdit*>(&f);
        };
        // A panel the form keeps hidden (a private note shown on request) holds no input
        // the user meets beside this one.
        int entradas = 0;
        for (const QWidget* f : p->findChildren<QWidget*>())
            if (entrada(*f) && (!texto(w) || texto(*f)) && (f == &w || f->isVisibleTo(p)))
                ++entradas;
        titulo.remove(QLatin1Char('&'));
        if (entradas == 1 && !titulo.trimmed().isEmpty())
            return titulo.simplified();
        break;
    }
    // A box without a caption of its own says in its placeholder what it takes.
    if (const auto* e = qobject_cast<const QLineEdit*>(&w))
        return e->placeholderText().simplified();
    return {};
}

// Whether the accessibility layer names the control by itself: a label of its parent that
// is its buddy, or the title of the group box it lies in directly.
bool nomeadoPeloQt(const QWidget& w)
{
    const QWidget* pai = w.parentWidget();
    if (!pai)
        return false;
    for (const QObject* o : pai->children())
        if (const auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == &w && !l->text().isEmpty())
            return true;
    const auto* grupo = qobject_cast<const QGroupBox*>(pai);
    return grupo && !grupo->title().isEmpty();
}

// A screen reader on Linux reads what a list shows as its name: its caption reaches the
// reader as its description (or by the label that is its buddy).
void descreveLista(QWidget& w)
{
    if (!qobject_cast<QComboBox*>(&w) || nomeadoPeloQt(w))
        return;
    if (!w.accessibleDescription().isEmpty() && !w.property(kDescricaoDoNome).toBool())
        return;
    w.setAccessibleDescription(w.accessibleName());
    w.setProperty(kDescricaoDoNome, !w.accessibleName().isEmpty());
}

void nomeia(QWidget& w)
{
    const bool nosso = w.property(kNomeDaLegenda).toBool();
    if (nomeadoPeloQt(w)) {
        if (nosso) {
            w.setAccessibleName(QString());
            w.setProperty(kNomeDaLegenda, false);
        }
    } else if (w.accessibleName().isEmpty() || nosso) {
        if (const QString nome = legenda(w); !nome.isEmpty()) {
            w.setAccessibleName(nome);
            w.setProperty(kNomeDaLegenda, true);
        }
    }
    descreveLista(w);
}

// A button that shows only a picture or a sign is read by its hint ("Copiar para o
// cadastro do paciente os telefones da Marcação"), as a user pointing at it reads it.
void nomeiaBotao(QAbstractButton& b)
{
    QString texto = b.text();
    texto.remove(QLatin1Char('&'));
    const bool semLegenda = texto.trimmed().isEmpty() || !std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c.isLetterOrNumber();
    });
    if (semLegenda && b.accessibleName().isEmpty() && !b.toolTip().trimmed().isEmpty())
        b.setAccessibleName(b.toolTip().trimmed());
}

bool rodaDoMouse(QWidget& w, QEvent& e)
{
    const bool lista = qobject_cast<QComboBox*>(&w) || qobject_cast<QAbstractSpinBox*>(&w);
    if (!lista || w.hasFocus())
        return false;
    if (auto* c = qobject_cast<QComboBox*>(&w); c && c->view() && c->view()->isVisible())
        return false;
    // Not taken here: the event goes on to the page under the control, as far as the first
    // that takes it (the scroll area around it).
    const auto& roda = static_cast<const QWheelEvent&>(e);
    for (QWidget* p = w.parentWidget(); p; p = p->parentWidget()) {
        QWheelEvent adiante(p->mapFromGlobal(roda.globalPosition()), roda.globalPosition(), roda.pixelDelta(),
                            roda.angleDelta(), roda.buttons(), roda.modifiers(), roda.phase(), roda.inverted(),
                            roda.source());
        QCoreApplication::sendEvent(p, &adiante);
        if (adiante.isAccepted() || p->isWindow())
            break;
    }
    e.accept();
    return true;
}

class Comportamento : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (!alvo->isWidgetType())
            return false;
        auto& w = *static_cast<QWidget*>(alvo);
        switch (e->type()) {
        case QEvent::Wheel:
            return rodaDoMouse(w, *e);
        case QEvent::KeyPress:
            // Straight to the box: the filters of the form around it never see the key.
            if (isTextEditingKey(&w, *static_cast<QKeyEvent*>(e)) && !emEntrega_) {
                emEntrega_ = true;
                static_cast<QObject&>(w).event(e);
                emEntrega_ = false;
                return true;
            }
            return false;
        case QEvent::Show:
            if (entrada(w))
                nomeia(w);
            else if (auto* b = qobject_cast<QAbstractButton*>(&w))
                nomeiaBotao(*b);
            return false;
        default:
            return false;
        }
    }

private:
    bool emEntrega_ = false;
};

}  // namespace WS_UNIDADE
}  // namespace

void installControlBehaviour(QApplication& app)
{
    static QObject* instalado = nullptr;
    if (instalado)
        return;
    instalado = new WS_UNIDADE::Comportamento(&app);
    app.installEventFilter(instalado);
}

bool isTextEditingKey(const QWidget* alvo, const QKeyEvent& tecla)
{
    if (!alvo || !alvo->hasFocus())
        return false;
    const QWidget* caixa = WS_UNIDADE::editorInterno(*alvo) ? alvo->parentWidget() : alvo;
    if (!WS_UNIDADE::caixaDeTexto(*caixa))
        return false;
    const Qt::KeyboardModifiers sem = tecla.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((tecla.key() == Qt::Key_Home || tecla.key() == Qt::Key_End) &&
        (sem == Qt::NoModifier || sem == Qt::ControlModifier))
        return true;
    for (QKeySequence::StandardKey s : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                        QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (tecla.matches(s))
            return true;
    return false;
}

QString captionOf(const QWidget& input)
{
    return WS_UNIDADE::legenda(input);
}

}  // namespace ui
