// The preview of a document: page navigation, zoom (page width by default), print
// with the printer choice, and save as PDF. Shown maximised and modal, through the
// modal runner, so tests answer it like any other form.
#pragma once

#include <QDialog>
#include <QImage>

#include "platform/report/Document.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

// The caption a preview shows for a report's title: the title when it is written in words
// ("Listagem", "Ficha de Atendimento"); "Visualização" for a layout's internal name
// ("Ficha_Prescricao", "PV1", "RelMarcacao") or the print jobs' common title ("Relatório do
// TREVANO"), which the print job keeps.
QString previewCaption(const QString& title);
// The title as a document may print it for its reader: empty where the preview would say
// "Visualização" (an internal name, the print jobs' common title).
QString titleInWords(const QString& title);

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Document document, QWidget* parent = nullptr);

    const Document& document() const { return document_; }
    int currentPage() const { return page_; }   // 0-based
    qreal zoom() const { return zoom_; }         // 1 = actual size

    void showPage(int index);
    void setZoom(qreal zoom);
    void fitWidth();
    void fitPage();
    // Writes the PDF to `path`; a failure is shown as an error box. True when written.
    bool saveAs(const QString& path);
    void print();

    // The page as the window draws it, at the current zoom.
    QImage pageImage(int index) const;

    QToolButton* firstButton;
    QToolButton* priorButton;
    QToolButton* nextButton;
    QToolButton* lastButton;
    QToolButton* zoomInButton;
    QToolButton* zoomOutButton;
    QToolButton* widthButton;
    QToolButton* wholePageButton;
    QToolButton* printButton;
    QToolButton* saveButton;
    QToolButton* closeButton;
    QLabel* pageLabel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit { None, Width, Page };
    void refresh();
    void askAndSave();
    QToolButton* button(const QString& text, const QString& tip);

    Document document_;
    int page_ = 0;
    qreal zoom_ = 1;
    Fit fit_ = Fit::Width;
    QScrollArea* scroll_;
    QLabel* canvas_;
};

// Shows the preview of `document` and returns when the user closed it; maximised, or at
// `size` when one is given.
void previewDocument(const Document& document, bool minimizeButton = true, const QSize& size = {});

}  // namespace report
