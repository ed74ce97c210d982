// A small listing for engine tests: a 100 x 100 mm page with 10 mm margins (80 mm of
// body) over six rows in three groups:
//   A: a1 1,00  a2 2,00  a3 3,00     B: b1 4,00  b2 5,00     C: c1 6,00
#pragma once

#include <QRectF>
#include <memory>

#include "MemoryRows.h"
#include "platform/report/Expression.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/SystemData.h"
#include "platform/util/Currency.h"

namespace reporttest {

inline std::vector<QVariantMap> sixRows()
{
    auto row = [](const char* grupo, const char* nome, int valor) {
        return QVariantMap{{"GRUPO", grupo}, {"NOME", nome}, {"VALOR", QVariant::fromValue(util::Currency::fromInteger(valor))}};
    };
    return {row("A", "a1", 1), row("A", "a2", 2), row("A", "a3", 3), row("B", "b1", 4), row("B", "b2", 5), row("C", "c1", 6)};
}

struct Listing {
    report::Report report;
    MemoryRows* rows;

    explicit Listing(std::vector<QVariantMap> data = sixRows())
    {
        report.page.setCustomSize(100, 100);
        report.page.margins = {10, 10, 10, 10};
        auto owned = std::make_unique<MemoryRows>(std::move(data));
        rows = owned.get();
        report.setRows(std::move(owned));
    }

    // A band with one label.
    report::Band* labelBand(report::BandType type, qreal height, const QString& caption)
    {
        report::Band* b = report.addBand(type, height);
        b->addLabel(QRectF(0, 0, 60, 5), caption)->name = caption;
        return b;
    }
    // The detail band printing NOME.
    report::Band* detail(qreal height)
    {
        report::Band* b = report.addBand(report::BandType::Detail, height);
        b->add<report::Expression>(QRectF(0, 0, 60, 5), rows->field("NOME"))->name = "NOME";
        return b;
    }
    // A group on GRUPO whose header prints "Grupo X"; its footer the group's total.
    report::GroupBand* group(qreal height, qreal footerHeight)
    {
        report::GroupBand* g = report.addGroup(height, rows->field("GRUPO"));
        MemoryRows* r = rows;
        g->add<report::Expression>(QRectF(0, 0, 60, 5), [r] { return "Grupo " + r->value("GRUPO").toString(); });
        if (footerHeight > 0)
            total(g->addFooter(footerHeight), true);
        return g;
    }
    // A sum of VALOR over the detail's prints, shown as "#,##0.00".
    report::Expression* total(report::Band* band, bool resetAfterPrint)
    {
        auto* e = band->add<report::Expression>(QRectF(0, 0, 60, 5), rows->field("VALOR"), "#,##0.00");
        e->aggregate = report::Aggregate::Sum;
        e->resetAfterPrint = resetAfterPrint;
        return e;
    }
    report::SystemData* pageOf(report::Band* band)
    {
        return band->add<report::SystemData>(QRectF(0, 0, 60, 5), report::SystemKind::PageNumberOfCount,
                                             QStringLiteral("Página "));
    }
};

// Each page's texts, in print order.
inline std::vector<QStringList> pageTexts(const report::Document& doc)
{
    std::vector<QStringList> out;
    for (const report::Page& p : doc.pages)
        out.push_back(p.texts());
    return out;
}

}  // namespace reporttest
