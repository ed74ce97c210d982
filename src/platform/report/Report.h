// A banded report: a page, bands holding controls, and hooks. Rendering walks the
// report's dataset (or asks the need-data hook for rows) and produces a Document; the
// preview, the printer and the PDF writer draw that document.
//
// Declaring a report (a print form derives from Report and keeps its controls as
// members named as in its layout):
//
//   TRelExemplo::TRelExemplo(db::DataSet* itens)
//   {
//       page.setPaper(report::Paper::A4);
//       page.margins = {10, 10, 6, 12};
//       setDataSet(itens);
//       auto* cab = addBand(report::BandType::PageHeader, report::px(40));
//       QRLabel1 = cab->addLabel({0, 0, 120, 6}, "RELATÓRIO");
//       auto* grupo = addGroup(report::px(20), report::fieldValue(itens, "CONVENIO"));
//       auto* det = addBand(report::BandType::Detail, report::px(17));
//       det->add<report::DataText>(QRectF(0, 0, 80, 4), itens, "A_NOME");
//       det->beforePrint = [this](report::Band&, bool& print) { print = ...; };
//   }
//
// Hooks run in print order and may hide a band or control, change texts, heights and
// pictures, move datasets, or call newPage().
#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/report/PageSetup.h"

class QPrinter;

namespace db {
class DataSet;
}

namespace report {

class RowCursor;
class Renderer;

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup page;
    QString title;                  // the report's title (window, PDF, system data)
    int copies = 1;
    bool printIfEmpty = true;       // an empty dataset still prints title, headers and summary
    bool headerOnFirstPage = true;
    bool footerOnLastPage = true;
    bool twoPass = false;           // always count pages first (hooks that read pageCount())
    bool previewMinimizeButton = true;
    QSize previewSize;              // the preview window's size; empty: it fills the screen

    // Rows of the detail band: a dataset, another source, or neither (then the
    // need-data hook, or a single print of the detail).
    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return dataSet_; }
    void setRows(std::unique_ptr<RowCursor> rows);
    RowCursor* rows() const { return rows_.get(); }
    std::function<bool(Report& report)> needData;   // true when one more row was prepared

    // Hooks of the report.
    std::function<void(Report& report, bool& print)> beforePrint;   // each pass; false prints nothing
    std::function<void(Report& report)> afterPrint;                 // once the document is complete
    std::function<void(Report& report)> onStartPage;
    std::function<void(Report& report)> onEndPage;
    // After the last page: true adds one more page (its headers and footers), asked again
    // after it. A footer that lists more than its pages hold asks for the rest.
    std::function<bool(Report& report)> morePages;

    // Bands, owned by the report, printed by type (several of a type print in order).
    Band* addBand(BandType type, qreal height);
    GroupBand* addGroup(qreal height, std::function<QVariant()> expression, Band* master = nullptr);
    SubDetailBand* addSubDetail(qreal height, Band* master = nullptr);
    Band* band(BandType type) const;   // the first of the type, or null
    Band* band(const QString& name) const;
    Band* detail() const { return band(BandType::Detail); }
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }

    // While rendering (hooks read these).
    int pageNumber() const { return run_.page; }
    int pageCount() const { return run_.pageCount; }    // 0 in the counting pass
    int detailNumber() const { return run_.detail; }   // rows of the detail printed so far
    bool counting() const { return run_.counting; }
    void newPage() { run_.newPageRequested = true; }   // the next band starts a new page

    // Renders the document: a counting pass first when page counts print, then the
    // pass that gives the pages. The last document stays available.
    const Document& render();
    int prepare() { return render().pageCount(); }
    const Document& document() const { return document_; }

    // Outputs (each renders first).
    void preview();
    void print();                  // the default printer, `copies` copies
    void print(QPrinter& printer);
    void exportPdf(const QString& path);

    bool needsPageCount() const;

private:
    friend class Band;
    friend class GroupBand;
    friend class SubDetailBand;
    friend class Renderer;
    Band* adopt(std::unique_ptr<Band> band);

    struct RunState {
        int page = 0;
        int pageCount = 0;
        int detail = 0;
        bool counting = false;
        bool newPageRequested = false;
    };

    std::vector<std::unique_ptr<Band>> bands_;
    db::DataSet* dataSet_ = nullptr;
    std::unique_ptr<RowCursor> rows_;
    Document document_;
    RunState run_;
};

// A group expression or expression value reading one field of a dataset's row.
std::function<QVariant()> fieldValue(db::DataSet* dataSet, const QString& fieldName);

}  // namespace report
