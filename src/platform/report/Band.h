// A horizontal strip of a report page holding controls. The type says where it prints:
// title (first page only), page header, column header, group header and footer,
// detail (once per row), sub-detail (once per row of a second dataset), child (right
// after its parent), summary (after the last row), page footer (at the page's bottom).
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/Control.h"

namespace db {
class DataSet;
}

namespace report {

class Report;
class Label;
class RowCursor;

enum class BandType {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    GroupFooter,
    Detail,
    SubDetail,
    DetailHeader,   // before the rows of a sub-detail
    DetailFooter,   // after them
    Child,
    Summary,
    PageFooter,
};

class Band {
public:
    Band(Report& report, BandType type, qreal height);
    virtual ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Report& report() const { return *report_; }
    BandType type() const { return type_; }

    QString name;
    qreal height;                // millimetres; 0 takes no room
    bool enabled = true;
    bool stretch = true;         // grows with stretching controls
    bool forceNewPage = false;   // starts on a new page (unless the page is still empty)
    bool alignToBottom = false;  // summary: printed at the bottom of the last page
    // Page footer: placed by the height it has when its turn comes; a height its own hook
    // sets counts only for where its child bands follow (its controls print where they
    // stand, also below that height).
    bool keepsEntryHeight = false;
    QColor color;                // background; invalid: none
    Frame frame;

    // Runs before each print; setting `print` to false leaves the band (and its child
    // bands) out. The hook may change controls, the height, or move datasets.
    std::function<void(Band& band, bool& print)> beforePrint;
    std::function<void(Band& band, bool printed)> afterPrint;

    // Controls, owned by the band: add<Label>(QRectF(...), "Nome:").
    template <class T, class... Args>
    T* add(Args&&... args)
    {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    Label* addLabel(const QRectF& geometry, const QString& caption);
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* control(const QString& name) const;

    // A child band printed right after this one (several print in order).
    Band* addChild(qreal height);
    const std::vector<Band*>& children() const { return children_; }
    Band* parent() const { return parent_; }

private:
    Report* report_;
    BandType type_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Band*> children_;
    Band* parent_ = nullptr;
};

// A group header: printed before the first row and whenever `expression` changes from
// one row to the next; its footer prints after the group's last row (while the dataset
// still stands on it; rows from a need-data hook cannot go back, so there the footer
// prints once the next row was prepared).
class GroupBand : public Band {
public:
    GroupBand(Report& report, qreal height, std::function<QVariant()> expression);

    std::function<QVariant()> expression;
    bool reprintOnNewPage = false;   // repeated at the top of each page of the group
    Band* master = nullptr;          // the detail or sub-detail it groups; null: the detail

    Band* addFooter(qreal height);
    Band* footer() const { return footer_; }

private:
    Band* footer_ = nullptr;
};

// Rows of a second dataset printed after each print of its master (the detail, or
// another sub-detail), usually following it as a master-detail pair. An empty dataset
// still prints the band once with blank fields unless printIfEmpty is false.
class SubDetailBand : public Band {
public:
    SubDetailBand(Report& report, qreal height, Band* master);
    ~SubDetailBand() override;

    Band* master;   // null: the report's detail
    bool printIfEmpty = true;

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return dataSet_; }
    void setRows(std::unique_ptr<RowCursor> rows);
    RowCursor* rows() const { return rows_.get(); }
    // Without rows: called before each print; true when it prepared one more.
    std::function<bool(SubDetailBand& band)> needData;

    Band* addHeader(qreal height);
    Band* addFooter(qreal height);
    Band* header() const { return header_; }
    Band* footer() const { return footer_; }

private:
    db::DataSet* dataSet_ = nullptr;
    std::unique_ptr<RowCursor> rows_;
    Band* header_ = nullptr;
    Band* footer_ = nullptr;
};

}  // namespace report
