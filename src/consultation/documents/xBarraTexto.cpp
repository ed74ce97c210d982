/*
 * Builds a formatting toolbar and an indent ruler around one rich-text editor; the two share that
 * editor and nothing else. On the toolbar, a click or a new size goes out as a character or
 * paragraph format, and the editor's caret and format signals come back through SelectionChange,
 * which sets the buttons while FUpdating mutes the handlers. The ruler turns the caret paragraph's
 * margins into handle pixels and, when a handle is released, turns pixels back into margins. Both
 * directions of that conversion use the same scale and gutter, so a change to one needs the
 * matching change in the other.
 */
#include "consultation/documents/xBarraTexto.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>

#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Appends a flat button to the given layout and splits the hint at the first bar: "Marca|Desmarca"
// gives the tooltip "Marca" and the status tip "Desmarca". A hint with no bar serves as both, and
// an empty one sets neither.
QToolButton* botao(QWidget* dono, QLayout* onde, const QString& nome, const QString& texto, bool marca,
                   const QString& dica = {})
{
    auto* b = new QToolButton(dono);
    b->setObjectName(nome);
    b->setText(texto);
    b->setCheckable(marca);
    b->setAutoRaise(true);
    if (!dica.isEmpty()) {
        // Short hint before "|", the long one after it.
        const qsizetype barra = dica.indexOf(QLatin1Char('|'));
        b->setToolTip(barra < 0 ? dica : dica.left(barra));
        b->setStatusTip(barra < 0 ? dica : dica.mid(barra + 1));
    }
    onde->addWidget(b);
    return b;
}

// The position functions multiply by this and solta divides by it: 12 points are 16 pixels.
constexpr double kPixelsPorPonto = 4.0 / 3.0;
constexpr int kMargemRegua = 6;

}  // namespace WS_UNIDADE
}  // namespace

TBarraTexto::TBarraTexto(ui::DBRichEdit& editor, const QStringList& nomes, QWidget* parent)
    : QFrame(parent), editor_(editor)
{
    namespace d = WS_UNIDADE;
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(1);
    // A list shorter than the controls is accepted: the missing ones get an empty object name
    // instead of an out-of-range read.
    auto nome = [&nomes](int i) { return i < nomes.size() ? nomes[i] : QString(); };
    Fonte = d::botao(this, l, nome(0), QStringLiteral("A"), false, QStringLiteral("Fonte"));
    Negrito = d::botao(this, l, nome(1), QStringLiteral("N"), true, QStringLiteral("Negrito"));
    Italico = d::botao(this, l, nome(2), QStringLiteral("I"), true, QStringLiteral("Itálico"));
    Sublinhado = d::botao(this, l, nome(3), QStringLiteral("S"), true, QStringLiteral("Sublinhado"));
    Esquerda = d::botao(this, l, nome(4), QStringLiteral("E"), true, QStringLiteral("Alinhamento a Esquerda"));
    Centro = d::botao(this, l, nome(5), QStringLiteral("C"), true, QStringLiteral("Centralizado"));
    Direita = d::botao(this, l, nome(6), QStringLiteral("D"), true, QStringLiteral("Alinhamento a Direita"));
    auto* alinhamento = new QButtonGroup(this);
    // Exclusive, so checking one alignment button unchecks the other two; SelectionChange relies
    // on this and checks just one.
    alinhamento->setExclusive(true);
    // The paragraph's alignment is the button's tag: 0 left, 1 right, 2 centre.
    alinhamento->addButton(Esquerda, 0);
    alinhamento->addButton(Direita, 1);
    alinhamento->addButton(Centro, 2);
    Marcadores = d::botao(this, l, nome(7), QStringLiteral("•"), true, QStringLiteral("Marca|Desmarca"));
    Desfazer = d::botao(this, l, nome(8), QStringLiteral("↶"), false, QStringLiteral("Volta|Desfaz o ultimo comando"));
    Recortar = d::botao(this, l, nome(9), QStringLiteral("✂"), false, QStringLiteral("Recortar"));
    Copiar = d::botao(this, l, nome(10), QStringLiteral("⎘"), false, QStringLiteral("Copiar"));
    Colar = d::botao(this, l, nome(11), QStringLiteral("📋"), false, QStringLiteral("Colar"));
    Tamanho = new QSpinBox(this);
    Tamanho->setObjectName(nome(12));
    Tamanho->setAccessibleName(QStringLiteral("Tamanho da Fonte"));
    Tamanho->setRange(1, 200);
    Tamanho->setValue(10);
    l->addWidget(Tamanho);
    l->addStretch();
    // undoAvailable reports changes from here on, so the starting state has to be read once.
    Desfazer->setEnabled(editor.document()->isUndoAvailable());

    ui::connect(Fonte, &QToolButton::clicked, this, [this] {
        if (FUpdating)
            return;
        QTextCursor c = editor_.textCursor();
        const std::optional<QFont> f = ui::Dialogs::fontDialog(c.hasSelection() ? c.charFormat().font()
                                                                                : editor_.currentFont());
        if (f) {
            // setFont fills in the whole font, so accepting the dialog replaces family, size,
            // weight, italic and underline together, unlike the single-property formats of the
            // handlers below.
            QTextCharFormat formato;
            formato.setFont(*f);
            aplica(formato);
        }
        editor_.setFocus();
    });
    ui::connect(Negrito, &QToolButton::clicked, this, [this](bool ligado) {
        if (FUpdating)
            return;
        QTextCharFormat f;
        f.setFontWeight(ligado ? QFont::Bold : QFont::Normal);
        aplica(f);
    });
    ui::connect(Italico, &QToolButton::clicked, this, [this](bool ligado) {
        if (FUpdating)
            return;
        QTextCharFormat f;
        f.setFontItalic(ligado);
        aplica(f);
    });
    ui::connect(Sublinhado, &QToolButton::clicked, this, [this](bool ligado) {
        if (FUpdating)
            return;
        QTextCharFormat f;
        f.setFontUnderline(ligado);
        aplica(f);
    });
    ui::connect(alinhamento, &QButtonGroup::idClicked, this, [this](int tag) {
        if (!FUpdating)
            alinha(tag);
    });
    ui::connect(Marcadores, &QToolButton::clicked, this, [this](bool ligado) {
        if (FUpdating)
            return;
        // textCursor() returns a copy, but edits made through it still reach the document. Turning
        // bullets on makes a disc list of the selected paragraphs, or of the caret's when nothing
        // is selected.
        QTextCursor c = editor_.textCursor();
        if (ligado) {
            c.createList(QTextListFormat::ListDisc);
        } else if (QTextList* lista = c.currentList()) {
            lista->remove(c.block());
            // Leaving the list passes the list's indent on to the paragraph. The format is
            // therefore read after remove(), and its indent set to 0, or the text would stay
            // shifted right without its bullet.
            QTextBlockFormat b = c.blockFormat();
            b.setIndent(0);
            c.setBlockFormat(b);
        }
    });
    ui::connect(Desfazer, &QToolButton::clicked, this, [this] {
        if (!FUpdating)
            editor_.undo();
    });
    ui::connect(Recortar, &QToolButton::clicked, this, [this] {
        if (!FUpdating)
            editor_.cut();
    });
    ui::connect(Copiar, &QToolButton::clicked, this, [this] {
        if (!FUpdating)
            editor_.copy();
    });
    ui::connect(Colar, &QToolButton::clicked, this, [this] {
        if (!FUpdating)
            editor_.paste();
    });
    // Unlike clicked, valueChanged also fires when code calls setValue. Without the FUpdating
    // test, moving the caret into 12-point text would write that size back into the document.
    ui::connect(Tamanho, &QSpinBox::valueChanged, this, [this](int valor) {
        if (FUpdating)
            return;
        QTextCharFormat f;
        f.setFontPointSize(valor);
        aplica(f);
    });
    // Two signals are needed: a caret move can change paragraph, and with it alignment and
    // bullets, while a format change can happen with the caret standing still.
    ui::connect(&editor, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
    ui::connect(&editor, &QTextEdit::currentCharFormatChanged, this, [this] { SelectionChange(); });
    ui::connect(editor.document(), &QTextDocument::undoAvailable, this,
                [this](bool pode) { Desfazer->setEnabled(pode); });
}

// Formats are merged, not set: a formato that holds just a weight leaves family, size and italic
// of the text as they were.
void TBarraTexto::aplica(const QTextCharFormat& formato)
{
    // With a selection its characters change; without, what is typed next.
    QTextCursor c = editor_.textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(formato);
    editor_.mergeCurrentCharFormat(formato);
}

void TBarraTexto::alinha(int tag)
{
    // A tag other than 1 or 2 falls to left. AlignAbsolute keeps left and right literal in
    // right-to-left paragraphs, where Qt would otherwise mirror them.
    const Qt::Alignment a = tag == 1 ? Qt::AlignRight : tag == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    editor_.setAlignment(a | Qt::AlignAbsolute);
}

void TBarraTexto::SelectionChange()
{
    // Has to be raised before Tamanho->setValue below and lowered after the last button is set;
    // the handlers test it before touching the editor.
    FUpdating = true;
    const QTextCharFormat f = editor_.currentCharFormat();
    Negrito->setChecked(f.fontWeight() >= QFont::Bold);
    Italico->setChecked(f.fontItalic());
    Sublinhado->setChecked(f.fontUnderline());
    const QTextCursor c = editor_.textCursor();
    Marcadores->setChecked(c.currentList() != nullptr);
    // A format that carries no size of its own reports 0, and the editor's base font then supplies
    // the number shown. Fractions are rounded for display, so 10.5 shows as 11 while the text
    // keeps 10.5.
    const qreal tamanho = f.fontPointSize() > 0 ? f.fontPointSize() : editor_.font().pointSizeF();
    Tamanho->setValue(qRound(tamanho));
    // Centre and right are tested by bit; whatever remains, justified text and paragraphs with no
    // alignment set included, shows as left.
    const Qt::Alignment a = c.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        Centro->setChecked(true);
    else if (a & Qt::AlignRight)
        Direita->setChecked(true);
    else
        Esquerda->setChecked(true);
    FUpdating = false;
}

// The handles are created at x 0 and take their places when the caret first moves or posiciona is
// called.
TReguaTexto::TReguaTexto(ui::DBRichEdit& editor, bool arrastavel, QWidget* parent)
    : QFrame(parent), editor_(editor), arrastavel_(arrastavel)
{
    setFixedHeight(22);
    setFrameShape(QFrame::Panel);
    // A handle is 9 by 8 pixels. The first-line one sits in the upper half of the 22-pixel ruler,
    // the other two in the lower half. Without arrastavel_ no event filter is installed: the
    // handles still follow the caret but cannot be dragged.
    auto alca = [this](const char* nome, int y) {
        auto* w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(nome));
        w->setGeometry(0, y, 9, 8);
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Qt::darkGray);
        w->setPalette(p);
        if (arrastavel_)
            w->installEventFilter(this);
        return w;
    };
    FirstInd = alca("FirstInd", 2);
    LeftInd = alca("LeftInd", 12);
    RightInd = alca("RightInd", 12);
    ui::connect(&editor, &QTextEdit::cursorPositionChanged, this, [this] { posiciona(); });
}

// The text indent is stored relative to the left margin, so the first line is their sum. Left
// margin 30 with text indent -10 gives primeira 20 and esquerda 10. Fractions are cut off.
TReguaTexto::Recuos TReguaTexto::recuosDoParagrafo(const QTextBlockFormat& f)
{
    Recuos r;
    r.primeira = int(f.leftMargin() + f.textIndent());
    r.esquerda = int(-f.textIndent());
    r.direita = int(f.rightMargin());
    return r;
}

// Inverse of recuosDoParagrafo: 20 and 10 give back left margin 30 and text indent -10. Other
// properties of the format are left alone, so pass in the paragraph's own format.
void TReguaTexto::aplicaRecuos(QTextBlockFormat& f, const Recuos& r)
{
    f.setLeftMargin(r.primeira + r.esquerda);
    f.setTextIndent(-r.esquerda);
    f.setRightMargin(r.direita);
}

int TReguaTexto::posicaoPrimeira(const Recuos& r)
{
    // The 2 is the 6-pixel gutter less half a handle (9 / 2 = 4), which puts the handle's centre
    // on the indent. For primeira 20: 26 + 2 = 28.
    return int(r.primeira * WS_UNIDADE::kPixelsPorPonto) + 2;
}

int TReguaTexto::posicaoEsquerda(const Recuos& r)
{
    return int((r.esquerda + r.primeira) * WS_UNIDADE::kPixelsPorPonto) + 2;
}

int TReguaTexto::posicaoDireita(const Recuos& r, int largura)
{
    namespace d = WS_UNIDADE;
    // Measured from the right edge: with largura 600 and direita 4, (4 + 6) * 4/3 is cut to 13,
    // giving 600 - 13 - 6 = 581.
    return largura - int((r.direita + d::kMargemRegua) * d::kPixelsPorPonto) - d::kMargemRegua;
}

void TReguaTexto::posiciona()
{
    const Recuos r = recuosDoParagrafo(editor_.textCursor().blockFormat());
    FirstInd->move(posicaoPrimeira(r), FirstInd->y());
    LeftInd->move(posicaoEsquerda(r), LeftInd->y());
    RightInd->move(posicaoDireita(r, contentsRect().width()), RightInd->y());
}

void TReguaTexto::pressiona(QWidget* alca, int x)
{
    // The handle is centred under the pointer. This half width, 4 for a 9-pixel handle, is kept
    // because arrasta and solta need it to convert between the handle's edge and its centre.
    FDragOfs = alca->width() / 2;
    alca->move(x - FDragOfs, alca->y());
    FDragging = true;
}

void TReguaTexto::arrasta(QWidget* alca, int x)
{
    // Moves that come without a press are ignored. Dragging shifts just the handle; the paragraph
    // changes on release.
    if (FDragging)
        alca->move(x - FDragOfs, alca->y());
}

void TReguaTexto::solta(QWidget* alca)
{
    namespace d = WS_UNIDADE;
    FDragging = false;
    QTextCursor c = editor_.textCursor();
    QTextBlockFormat f = c.blockFormat();
    Recuos r = recuosDoParagrafo(f);
    // Back from the handle's centre to points: at x 42, (42 + 4 - 6) / (4/3) = 30.
    auto pontos = [this](QWidget* w) { return int((w->x() + FDragOfs - d::kMargemRegua) / d::kPixelsPorPonto); };
    if (alca == FirstInd) {
        r.primeira = pontos(FirstInd);
        // The left handle stays where it is when the first line moves, so its distance is
        // recomputed. First line dropped at 40 with the left handle at 30 gives esquerda -10, that
        // is left margin 30 and text indent +10.
        r.esquerda = pontos(LeftInd) - r.primeira;
    } else if (alca == LeftInd) {
        r.esquerda = pontos(LeftInd) - r.primeira;
    } else {
        return;
    }
    aplicaRecuos(f, r);
    // With a selection this gives the caret paragraph's format to the other selected paragraphs
    // too, not just the new indents.
    c.setBlockFormat(f);
    editor_.setTextCursor(c);
    posiciona();
}

bool TReguaTexto::eventFilter(QObject* watched, QEvent* event)
{
    auto* alca = qobject_cast<QWidget*>(watched);
    if (alca && alca->parent() == this) {
        auto xNaRegua = [this, alca](QEvent* e) {
            // The event's position is relative to the handle, which itself moves during the drag;
            // mapping to the ruler gives a steady x. The cast holds because the lambda is called
            // for mouse events alone.
            return alca->mapTo(this, static_cast<QMouseEvent*>(e)->position().toPoint()).x();
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            ui::guarded([&] { pressiona(alca, xNaRegua(event)); });
            // Returning true consumes the event, so the handle widget does not process it as well.
            return true;
        case QEvent::MouseMove:
            ui::guarded([&] { arrasta(alca, xNaRegua(event)); });
            return true;
        case QEvent::MouseButtonRelease:
            ui::guarded([&] { solta(alca); });
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
