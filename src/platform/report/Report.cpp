/*
 * Owns the bands of a report and runs the passes that turn them into a document. Rendering first
 * counts pages when something needs the total, then makes a second pass whose result is kept. Both
 * passes share the run state that hooks read and set.
 */
#include "platform/report/Report.h"

#include "platform/report/Renderer.h"
#include "platform/report/RowCursor.h"
#include "platform/report/SystemData.h"

namespace report {

Report::Report() = default;

Report::~Report() = default;

Band* Report::adopt(std::unique_ptr<Band> band)
{
    bands_.push_back(std::move(band));
    // The pointer stays valid as more bands are added, since the vector moves only the owning
    // pointers.
    return bands_.back().get();
}

Band* Report::addBand(BandType type, qreal height) { return adopt(std::make_unique<Band>(*this, type, height)); }

GroupBand* Report::addGroup(qreal height, std::function<QVariant()> expression, Band* master)
{
    auto group = std::make_unique<GroupBand>(*this, height, std::move(expression));
    group->master = master;
    return static_cast<GroupBand*>(adopt(std::move(group)));
}

SubDetailBand* Report::addSubDetail(qreal height, Band* master)
{
    return static_cast<SubDetailBand*>(adopt(std::make_unique<SubDetailBand>(*this, height, master)));
}

Band* Report::band(BandType type) const
{
    for (const auto& b : bands_)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

Band* Report::band(const QString& name) const
{
    for (const auto& b : bands_)
        if (b->name == name)
            return b.get();
    return nullptr;
}

void Report::setRows(std::unique_ptr<RowCursor> rows)
{
    rows_ = std::move(rows);
    // Rows from another source replace the dataset, so dataSet() no longer reports the old one.
    dataSet_ = nullptr;
}

bool Report::needsPageCount() const
{
    if (twoPass)
        return true;
    for (const auto& b : bands_)
        for (const auto& c : b->controls())
            if (auto* s = dynamic_cast<SystemData*>(c.get());
                s && (s->kind == SystemKind::PageCount || s->kind == SystemKind::PageNumberOfCount))
                return true;
    return false;
}

const Document& Report::render()
{
    // Taken once, so both passes work with the same date and time.
    const QDateTime now = QDateTime::currentDateTime();
    int count = 0;
    struct Reset {
        RunState& state;
        // Runs on exceptions too, so a failed render leaves no page number or newPage() request
        // behind.
        ~Reset() { state = RunState{}; }
    } reset{run_};
    if (needsPageCount()) {
        run_ = RunState{};
        run_.counting = true;
        // Only the number of pages is kept from this pass.
        count = Renderer(*this, 0, now).run().pageCount();
    }
    run_ = RunState{};
    document_ = Renderer(*this, count, now).run();
    document_.title = title;
    document_.copies = copies;
    if (afterPrint)
        afterPrint(*this);
    return document_;
}

}  // namespace report
