/*
 * Builds the structure of a report out of bands. Child, header and footer bands created here are
 * handed to the report through adopt, and the band they belong to keeps plain pointers to them.
 * Controls, in contrast, are owned by their band.
 */
#include "platform/report/Band.h"

#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/RowCursor.h"

namespace report {

Band::Band(Report& report, BandType type, qreal height) : height(height), report_(&report), type_(type) {}

Band::~Band() = default;

Label* Band::addLabel(const QRectF& geometry, const QString& caption) { return add<Label>(geometry, caption); }

// Returns the first match in the order of adding, so a repeated name hides later controls; null
// when there is none. The band keeps ownership.
Control* Band::control(const QString& name) const
{
    for (const auto& c : controls_)
        if (c->name == name)
            return c.get();
    return nullptr;
}

Band* Band::addChild(qreal height)
{
    // Each call makes a further child, unlike the footer and header methods below, which reuse
    // theirs.
    Band* child = report_->adopt(std::make_unique<Band>(*report_, BandType::Child, height));
    child->parent_ = this;
    children_.push_back(child);
    return child;
}

GroupBand::GroupBand(Report& report, qreal height, std::function<QVariant()> expression)
    : Band(report, BandType::GroupHeader, height), expression(std::move(expression))
{
}

Band* GroupBand::addFooter(qreal height)
{
    // A second call only changes the height, so pointers to the footer and the controls already on
    // it stay valid.
    if (!footer_)
        footer_ = report().adopt(std::make_unique<Band>(report(), BandType::GroupFooter, height));
    footer_->height = height;
    return footer_;
}

SubDetailBand::SubDetailBand(Report& report, qreal height, Band* master)
    : Band(report, BandType::SubDetail, height), master(master)
{
}

// Defined here because destroying rows_ needs the full RowCursor type, which the header only
// declares.
SubDetailBand::~SubDetailBand() = default;

void SubDetailBand::setRows(std::unique_ptr<RowCursor> rows)
{
    // Destroys any cursor set before. The dataset pointer is cleared with it, so dataSet() does
    // not go on naming a source that these rows replaced.
    rows_ = std::move(rows);
    dataSet_ = nullptr;
}

Band* SubDetailBand::addHeader(qreal height)
{
    if (!header_)
        header_ = report().adopt(std::make_unique<Band>(report(), BandType::DetailHeader, height));
    header_->height = height;
    return header_;
}

Band* SubDetailBand::addFooter(qreal height)
{
    if (!footer_)
        footer_ = report().adopt(std::make_unique<Band>(report(), BandType::DetailFooter, height));
    footer_->height = height;
    return footer_;
}

}  // namespace report
