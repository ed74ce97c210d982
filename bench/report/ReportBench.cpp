// A 2,000-row listing of 50 A4 pages: layout alone, PDF writing alone, and the whole
// print to PDF, with the time per page (meta_ms_per_page; on the optimised build at load
// 5-9: layout 0.28-0.45 ms, goal under 1 ms; writing and the whole 1.6-2.8 ms, goal under
// 6 ms): every print of the program goes through them, a long account's in hundreds of
// pages.
// WS_BENCH_KEEP_PDF=<path> keeps the last PDF for a look.
#include "medida/Roda.h"
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include "platform/report/DataText.h"
#include "platform/report/Expression.h"
#include "platform/report/Label.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "platform/report/RowCursor.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/util/Currency.h"

namespace {

// Builds one listing over rows held in memory, so no database takes part in the timings, and runs
// it through the report engine in three benchmarks. Each benchmark makes its own Listing before
// its clock starts, and that Listing hands a Rows cursor to the report, whose detail expressions
// read the current row through a pointer kept beside it. The benchmarks pass their elapsed time to
// perPage, which turns it into the per-page counter.
constexpr int kRows = 2000;
// Has to agree with the band heights in Listing: perPage divides by this figure, not by the pages
// that came out.
constexpr int kPages = 50;

struct Row {
    int code;
    QString name;
    QDate date;
    util::Currency value;
};

class Rows : public report::RowCursor {
public:
    Rows()
    {
        // Row 1 is dated 2 January 2026, row 364 31 December, and row 365 falls back to 1 January;
        // values rise in quarters, from 0.25 to 500.
        for (int i = 1; i <= kRows; ++i)
            rows_.push_back({i, QStringLiteral("Paciente número %1 da Silva").arg(i), QDate(2026, 1, 1).addDays(i % 365),
                             util::Currency::fromInteger(i) / 4});
    }
    void first() override { i_ = 0, eof_ = false; }
    // Passing the last row only raises the flag: the index stays at 1999, so row() still has a row
    // to return at the end.
    void next() override { i_ + 1 < int(rows_.size()) ? void(++i_) : void(eof_ = true); }
    void prior() override { eof_ = false, i_ = std::max(0, i_ - 1); }
    bool eof() const override { return eof_; }
    bool isEmpty() const override { return rows_.empty(); }
    const Row& row() const { return rows_[i_]; }

private:
    std::vector<Row> rows_;
    int i_ = 0;
    bool eof_ = false;
};

// Wall time per page over the iterations, as a plain number of milliseconds.
void perPage(benchmark::State& state, qint64 nanoseconds, double goalMs)
{
    // For example, 100 iterations in 5 s are 5,000 ms, 50 ms per document and so 1 ms per page.
    state.counters["ms_per_page"] = double(nanoseconds) / 1e6 / double(state.iterations()) / kPages;
    state.counters["meta_ms_per_page"] = goalMs;
}

struct Listing {
    report::Report report;
    Rows* rows;

    Listing()
    {
        using namespace report;
        report.page.setPaper(Paper::A4);
        report.page.margins = {10, 10, 10, 10};
        report.title = "Relação de Atendimentos";
        auto owned = std::make_unique<Rows>();
        // The raw pointer is taken before the move, which empties `owned`; the report owns the
        // cursor from then on.
        rows = owned.get();
        report.setRows(std::move(owned));

        Band* header = report.addBand(BandType::PageHeader, 15);
        header->addLabel({0, 0, 150, 7}, "RELAÇÃO DE ATENDIMENTOS")->font = font("Arial", 14, Bold);
        header->add<SystemData>(QRectF(150, 0, 40, 5), SystemKind::Date, "Emissão: ");
        header->add<Shape>(QRectF(0, 12, 190, 2), ShapeType::HorizontalLine);
        Band* columns = report.addBand(BandType::ColumnHeader, 6);
        // The first pair is spelled out to give the list its element type; the x positions repeat
        // those of the detail fields below.
        for (auto [x, caption] : {std::pair{0.0, "Código"}, {20.0, "Nome"}, {120.0, "Data"}, {150.0, "Valor"}})
            columns->addLabel({x, 0, 30, 5}, caption)->font = font("Arial", 9, Bold);

        // The height sets the page count: 297 mm less 20 of margins and 15 + 6 + 8 of the other
        // bands leaves 248, and 248 / 6.1 gives 40 whole rows, so 2,000 rows fill 50 pages. At 6.0
        // there would be 41 rows and 49 pages.
        Band* detail = report.addBand(BandType::Detail, 6.1);
        // A local copy for the lambdas to capture by value, as they run long after this
        // constructor has returned.
        Rows* r = rows;
        auto text = [&](QRectF box, std::function<QVariant()> value, QString mask = {}) {
            return detail->add<Expression>(box, std::move(value), std::move(mask));
        };
        text({0, 0, 18, 5}, [r] { return r->row().code; }, "000000");
        text({20, 0, 98, 5}, [r] { return r->row().name; });
        text({120, 0, 28, 5}, [r] { return r->row().date; });
        // Currency is no type QVariant knows by itself, so it is wrapped explicitly, unlike the
        // int, QString and QDate above.
        text({150, 0, 40, 5}, [r] { return QVariant::fromValue(r->row().value); }, "#,##0.00")->alignment = Qt::AlignRight;

        Band* footer = report.addBand(BandType::PageFooter, 8);
        footer->add<Shape>(QRectF(0, 0, 190, 1), ShapeType::HorizontalLine);
        footer->add<SystemData>(QRectF(150, 2, 40, 5), SystemKind::PageNumberOfCount, "Página ")->alignment = Qt::AlignRight;
    }
};

void render(benchmark::State& state)
{
    Listing l;
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(l.report.render().pageCount());
    perPage(state, t.nsecsElapsed(), 1);
    state.counters["pages"] = l.report.document().pageCount();
}

void writePdf(benchmark::State& state)
{
    Listing l;
    // Laid out once, before the clock starts, so that only the writing is timed.
    const report::Document doc = l.report.render();
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        // A new buffer in memory each time: no iteration appends to the one before, and no disk is
        // measured.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report::writePdf(doc, buffer);
        benchmark::DoNotOptimize(buffer.size());
    }
    perPage(state, t.nsecsElapsed(), 6);
}

void renderToPdf(benchmark::State& state)
{
    Listing l;
    QByteArray last;
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report::writePdf(l.report.render(), buffer);
        // QByteArray shares its data, so keeping the last PDF copies no bytes inside the timed
        // loop.
        last = buffer.data();
    }
    perPage(state, t.nsecsElapsed(), 6);
    // Any other count would make the time per page wrong, so the run is reported as an error.
    if (l.report.document().pageCount() != kPages)
        state.SkipWithError("the listing did not come out at 50 pages");
    state.counters["pages"] = l.report.document().pageCount();
    if (const QString keep = qEnvironmentVariable("WS_BENCH_KEEP_PDF"); !keep.isEmpty()) {
        QFile f(keep);
        if (f.open(QIODevice::WriteOnly))
            f.write(last);
    }
}

// The time shown is for the whole document of 50 pages; only the counter is per page.
BENCHMARK(render)->Unit(benchmark::kMillisecond);
BENCHMARK(writePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(renderToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, which is when Qt picks its platform; a value given from
    // outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int resultado = medida::RodaBenchmarks(argc, argv);
    return resultado;
}
