/*
 * Lets the user page through, zoom, print and save a finished document. Buttons and keys lead to
 * showPage(), setZoom() or a fit method, which change page_, zoom_ or fit_ and then call
 * refresh(). refresh() works out a fitted zoom, updates the label and buttons, and puts the bitmap
 * from pageImage() on the canvas. Printing and saving draw from document_ and not from that
 * bitmap, so the zoom does not affect them. An OutputError from either ends here as an error box.
 */
#include "platform/report/PreviewWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/report/DocumentPainter.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Printing.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace report {

namespace {
constexpr qreal kScreenDpi = 96;
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 8;
}  // namespace

QString titleInWords(const QString& title)
{
    // Matches a single run of unaccented letters, digits and underscores that holds an underscore,
    // a digit or a lower-case letter directly followed by a capital. A space or an accented letter
    // rules the match out, so "Ficha2" counts as internal while "Ficha 2" counts as words.
    static const QRegularExpression internal(QStringLiteral("^[A-Za-z0-9]*(_|[a-z][A-Z]|[0-9])[A-Za-z0-9_]*$"));
    // Trimmed before matching, since a trailing blank would let an internal name pass as words.
    const QString t = title.trimmed();
    if (t.isEmpty() || t.startsWith(QStringLiteral("Relatório do TREVANO")) || internal.match(t).hasMatch())
        return {};
    return t;
}

QString previewCaption(const QString& title)
{
    const QString t = titleInWords(title);
    return t.isEmpty() ? QStringLiteral("Visualização") : t;
}

PreviewWindow::PreviewWindow(Document document, QWidget* parent) : QDialog(parent), document_(std::move(document))
{
    setWindowTitle(previewCaption(document_.title));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    auto* bar = new QHBoxLayout;
    firstButton = button(QStringLiteral("|<"), QStringLiteral("Primeira página"));
    priorButton = button(QStringLiteral("<"), QStringLiteral("Página anterior"));
    nextButton = button(QStringLiteral(">"), QStringLiteral("Próxima página"));
    lastButton = button(QStringLiteral(">|"), QStringLiteral("Última página"));
    pageLabel = new QLabel(this);
    zoomOutButton = button(QStringLiteral("-"), QStringLiteral("Diminuir"));
    zoomInButton = button(QStringLiteral("+"), QStringLiteral("Aumentar"));
    widthButton = button(QStringLiteral("Largura"), QStringLiteral("Largura da página"));
    wholePageButton = button(QStringLiteral("Página"), QStringLiteral("Página inteira"));
    printButton = button(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"));
    saveButton = button(QStringLiteral("&Salvar PDF"), QStringLiteral("Salvar como PDF"));
    closeButton = button(QStringLiteral("&Fechar"), QStringLiteral("Fechar"));
    for (QWidget* w : std::initializer_list<QWidget*>{firstButton, priorButton, pageLabel, nextButton, lastButton,
                                                     zoomOutButton, zoomInButton, widthButton, wholePageButton})
        bar->addWidget(w);
    bar->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{printButton, saveButton, closeButton})
        bar->addWidget(w);

    canvas_ = new QLabel;
    canvas_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    // The scroll area takes ownership of the canvas, which is why the label was created without a
    // parent.
    scroll_->setWidget(canvas_);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(firstButton, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(priorButton, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(nextButton, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(lastButton, &QToolButton::clicked, this, [this] { showPage(document_.pageCount() - 1); });
    connect(zoomInButton, &QToolButton::clicked, this, [this] { setZoom(zoom_ * 1.25); });
    connect(zoomOutButton, &QToolButton::clicked, this, [this] { setZoom(zoom_ / 1.25); });
    connect(widthButton, &QToolButton::clicked, this, &PreviewWindow::fitWidth);
    connect(wholePageButton, &QToolButton::clicked, this, &PreviewWindow::fitPage);
    connect(printButton, &QToolButton::clicked, this, &PreviewWindow::print);
    connect(saveButton, &QToolButton::clicked, this, &PreviewWindow::askAndSave);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);

    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1000, 800);
    // Comes last because refresh() uses the label, buttons, canvas and scroll area built above.
    // The viewport has no final size yet; resizeEvent() fits the page again once the window gets
    // one.
    fitWidth();
}

QToolButton* PreviewWindow::button(const QString& text, const QString& tip)
{
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

void PreviewWindow::showPage(int index)
{
    // Callers may pass an index one step outside the document, as the page keys do at either end;
    // clamping makes that stay on the first or last page. An empty document keeps index 0.
    if (document_.isEmpty())
        index = 0;
    else
        index = std::clamp(index, 0, document_.pageCount() - 1);
    page_ = index;
    refresh();
    // A new page is shown from its top, whatever the scroll position on the previous one.
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(qreal zoom)
{
    // A chosen zoom ends the automatic fit; otherwise refresh() would overwrite it at once.
    fit_ = Fit::None;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

void PreviewWindow::fitWidth()
{
    fit_ = Fit::Width;
    refresh();
}

void PreviewWindow::fitPage()
{
    fit_ = Fit::Page;
    refresh();
}

QImage PreviewWindow::pageImage(int index) const
{
    // An index outside the document gives a null image.
    if (index < 0 || index >= document_.pageCount())
        return {};
    const Page& page = document_.page(index);
    const qreal dpr = devicePixelRatioF();
    // Drawn in physical pixels so the page stays sharp on scaled screens. At zoom 1 and a ratio of
    // 2 this is 192 dpi, making a 210 mm page 1588 pixels wide, rounded up.
    const qreal dpi = kScreenDpi * zoom_ * dpr;
    const qreal k = dpi / 25.4;
    QImage image(QSize(qCeil(page.size.width() * k), qCeil(page.size.height() * k)), QImage::Format_RGB32);
    // Dots per metre, because QImage takes its resolution in that unit: one inch is 0.0254 m.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, k, k);
    painter.end();
    // Set only after painting: k already includes the ratio, and setting it earlier would make the
    // painter scale by it a second time.
    image.setDevicePixelRatio(dpr);
    return image;
}

void PreviewWindow::refresh()
{
    const int count = document_.pageCount();
    if (count > 0 && fit_ != Fit::None) {
        // Fits the current page, as pages may differ in size. The 24 pixels leave a gap around it.
        // In a viewport 1024 wide, 1000 remain; a 210 mm page takes about 794 at zoom 1, so the
        // width fit gives about 1.26. The whole-page fit takes the smaller ratio so that both
        // directions fit.
        const QSizeF mm = document_.page(page_).size;
        const QSize room = scroll_->viewport()->size() - QSize(24, 24);
        const qreal byWidth = room.width() / (mm.width() / 25.4 * kScreenDpi);
        const qreal byHeight = room.height() / (mm.height() / 25.4 * kScreenDpi);
        zoom_ = std::clamp(fit_ == Fit::Width ? byWidth : std::min(byWidth, byHeight), kMinZoom, kMaxZoom);
    }
    pageLabel->setText(count == 0 ? QStringLiteral("Nenhuma página")
                                  : QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(count));
    // page_ counts from 0: on the last of 3 pages it is 2, and 2 + 1 < 3 fails, which disables the
    // forward buttons. With no pages, all four are disabled.
    firstButton->setEnabled(page_ > 0);
    priorButton->setEnabled(page_ > 0);
    nextButton->setEnabled(page_ + 1 < count);
    lastButton->setEnabled(page_ + 1 < count);
    printButton->setEnabled(count > 0);
    saveButton->setEnabled(count > 0);
    canvas_->setPixmap(count == 0 ? QPixmap() : QPixmap::fromImage(pageImage(page_)));
}

bool PreviewWindow::saveAs(const QString& path)
{
    try {
        writePdf(document_, path);
        return true;
    } catch (const OutputError& e) {
        ui::Dialogs::error(e.message());
        return false;
    }
}

void PreviewWindow::askAndSave()
{
    QFileDialog dialog(this, QStringLiteral("Salvar como PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Arquivo PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Cancelling the dialog ends here with nothing written.
    if (ui::Modal::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveAs(dialog.selectedFiles().front());
}

void PreviewWindow::print()
{
    try {
        printWithDialog(document_, this);
    } catch (const OutputError& e) {
        ui::Dialogs::error(e.message());
    }
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(page_ + 1); return;
    case Qt::Key_PageUp: showPage(page_ - 1); return;
    case Qt::Key_Home:
        // Home and End change page only with Ctrl; alone they go on to QDialog, like the other
        // keys not handled here.
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(document_.pageCount() - 1);
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A fitted zoom follows the new window size; a zoom set by hand stays as it is.
    if (fit_ != Fit::None)
        refresh();
}

void previewDocument(const Document& document, bool minimizeButton, const QSize& size)
{
    PreviewWindow window(document);
    if (!minimizeButton)
        window.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (size.isValid() && !size.isEmpty()) {
        // The constructor asks for a maximised window, so that state must be cleared for the given
        // size to take effect.
        window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
        window.resize(size);
    }
    ui::Modal::exec(window);
}

}  // namespace report
