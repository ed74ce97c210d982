// Reading and writing a clinical text of about 200 KB. The reader is held beside Qt's own
// cursor building the same formatted paragraphs, lists and tables (goal: at most 1.2 times,
// "por_cursor", for the note, the 8,000-row table and both lists); the writer beside Qt's
// floor, the note's bare text put into a document in one call (goal: at most twice,
// "por_piso"), each timed beside each repetition of the same run: a goal in milliseconds
// would say more of the machine than of the reader, the floor alone taking 2.3-3.3 ms.
// readRtf prints its own ratio to that bare floor too, how far the formats take it above
// the text alone. A table of 8,000 rows read and written each under 200 ms, lists of 8,000
// items under 60 ms (meta_ms), growing with the length, not its square: the 1,000 and 2,000
// runs show how it grows; numbered lists too, though before Qt 6.6 they read in one Qt
// list, whose items the reader adds at its end itself.
// A damaged row of 16,000 cells that never end reads at the cost per cell of a sound
// table (goal: under 200 ms, about 70 ms at load 38; it once took minutes).
// qtFloor shows what the note's bare text costs Qt on the machine, under any reader;
// qtRunsFloor what Qt's cursor takes to build the note's paragraphs and runs with their
// formats (no lists, no tables), under any reader that builds a QTextDocument.
#include "medida/Roda.h"
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <map>
#include <string>

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfSampleNotes.h"

namespace {

using namespace rtftest;

void readLong(benchmark::State& state, const QByteArray& rtf)
{
    for (auto _ : state) {
        QTextDocument doc;
        richtext::readRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.counters["rtf_bytes"] = double(rtf.size());
}

void writeLong(benchmark::State& state, const QByteArray& rtf)
{
    const auto doc = richtext::fromRtf(rtf);
    for (auto _ : state) {
        const QByteArray written = richtext::toRtf(*doc);
        benchmark::DoNotOptimize(written.data());
    }
}

// A long document of `length` rows or items read or written; the goal stands at the
// length it names, the shorter runs show how the time grows.
template <class Make>
void longRun(benchmark::State& state, Make make, bool write, double goalMs = 200, int goalLength = 8000)
{
    const QByteArray rtf = make(int(state.range(0)));
    if (write)
        writeLong(state, rtf);
    else
        readLong(state, rtf);
    if (state.range(0) == goalLength)
        state.counters["meta_ms"] = goalMs;
}

// A list's items cost far less than a table's cells (10-19 ms for 8,000 at load 40).
constexpr double kListGoalMs = 60;
QByteArray bullets(int n) { return listRtf(n, false); }
QByteArray numbers(int n) { return listRtf(n, true); }

void readTable(benchmark::State& state) { longRun(state, tableRtf, false); }
void writeTable(benchmark::State& state) { longRun(state, tableRtf, true); }
void readDamagedRow(benchmark::State& state) { longRun(state, damagedRowRtf, false, 200, 16000); }
void readBulletList(benchmark::State& state) { longRun(state, bullets, false, kListGoalMs); }
void writeBulletList(benchmark::State& state) { longRun(state, bullets, true, kListGoalMs); }
void readNumberedList(benchmark::State& state) { longRun(state, numbers, false, kListGoalMs); }
void writeNumberedList(benchmark::State& state) { longRun(state, numbers, true, kListGoalMs); }

// The note's text alone, its paragraphs and no formats, put into a document in one call:
// the least Qt takes to hold it on this machine, the floor under readRtf.
double qtFloorOnce(const QString& text)
{
    QElapsedTimer t;
    t.start();
    {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor cursor(&doc);
        cursor.insertText(text);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    return double(t.nsecsElapsed());
}

const QByteArray& clinicalNote()
{
    static const QByteArray rtf = clinicalRtf(200 * 1024);
    return rtf;
}

const QString& clinicalNoteText()
{
    static const QString text = richtext::fromRtf(clinicalNote())->toPlainText();
    return text;
}

// Each repetition is timed beside one building of a floor (`floorOnce` gives its
// nanoseconds), so that the ratio compares two figures of the same moment of a shared
// machine; printed as `<name>_ms` and `por_<name>`.
template <class Work, class Floor>
void besideFloorOf(benchmark::State& state, Work work, Floor floorOnce, const std::string& name)
{
    double own = 0, floor = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        work();
        own += double(t.nsecsElapsed());
        state.PauseTiming();
        floor += floorOnce();
        state.ResumeTiming();
    }
    state.counters[name + "_ms"] = floor / 1e6 / double(state.iterations());
    state.counters["por_" + name] = own / floor;
}

// Beside Qt's floor of the note's bare text.
template <class Work>
void besideFloor(benchmark::State& state, Work work)
{
    besideFloorOf(state, work, [] { return qtFloorOnce(clinicalNoteText()); }, "piso");
}

void readRtf(benchmark::State& state)
{
    const QByteArray& rtf = clinicalNote();
    besideFloor(state, [&] {
        QTextDocument doc;
        richtext::readRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    });
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
}

void writeRtf(benchmark::State& state)
{
    const auto doc = richtext::fromRtf(clinicalNote());
    qsizetype size = 0;
    besideFloor(state, [&] {
        const QByteArray rtf = richtext::toRtf(*doc);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    });
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["rtf_bytes"] = double(size);
    state.counters["meta_por_piso"] = 2;
}

void qtFloor(benchmark::State& state)
{
    const QString& text = clinicalNoteText();
    for (auto _ : state)
        benchmark::DoNotOptimize(qtFloorOnce(text));
    state.counters["chars"] = double(text.size());
}

// A document as Qt's own cursor builds it: its paragraphs with their formats and runs, its
// lists (each item added to its list as the paragraph goes in) and its tables, cell by
// cell, taken from a document the reader made. What any reader that builds a
// QTextDocument of that structure pays Qt, whatever it does with the bytes.
class CursorCopy {
public:
    // Whole: lists and tables as they are. Paragraphs: every paragraph, those of the
    // tables' cells and the lists' items too, one after the other with their runs, and
    // neither lists nor tables.
    enum class Copia { Inteira, Paragrafos };

    explicit CursorCopy(const QTextDocument& source, Copia copia = Copia::Inteira)
    {
        if (copia == Copia::Paragrafos) {
            for (QTextBlock b = source.begin(); b.isValid(); b = b.next()) {
                Item item;
                item.paragraph = paragraphOf(b);
                item.paragraph.list = -1;
                items_.push_back(std::move(item));
            }
            return;
        }
        for (auto it = source.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
                items_.push_back(tableOf(*table));
            else if (it.currentBlock().isValid()) {
                Item item;
                item.paragraph = paragraphOf(it.currentBlock());
                items_.push_back(std::move(item));
            }
        }
    }

    void build(QTextDocument& doc) const
    {
        doc.setUndoRedoEnabled(false);
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        std::map<int, QTextList*> lists;
        bool emptyBlock = true;   // the cursor stands in a block of its own, with no text yet
        for (const Item& item : items_) {
            if (item.table) {
                QTextTable* table = cursor.insertTable(item.rows, item.columns, item.tableFormat);
                for (int r = 0; r < item.rows; ++r)
                    for (int c = 0; c < item.columns; ++c) {
                        QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                        bool first = true;
                        for (const Paragraph& p : item.cells[size_t(r * item.columns + c)])
                            put(cell, p, first, lists);
                    }
                cursor = table->lastCursorPosition();
                cursor.movePosition(QTextCursor::NextBlock);
                emptyBlock = true;
            } else {
                put(cursor, item.paragraph, emptyBlock, lists);
            }
        }
        cursor.endEditBlock();
    }

private:
    struct Run {
        QString text;
        QTextCharFormat format;
    };
    struct Paragraph {
        QTextBlockFormat format;
        QTextCharFormat chars;
        std::vector<Run> runs;
        int list = -1;   // the source's list object, -1 outside a list
        QTextListFormat listFormat;
    };
    struct Item {
        bool table = false;
        Paragraph paragraph;
        int rows = 0, columns = 0;
        QTextTableFormat tableFormat;
        std::vector<std::vector<Paragraph>> cells;
    };

    static Paragraph paragraphOf(const QTextBlock& b)
    {
        Paragraph p{b.blockFormat(), b.charFormat(), {}, -1, {}};
        if (QTextList* list = b.textList()) {
            p.list = list->formatIndex();
            p.listFormat = list->format();
        }
        p.format.setObjectIndex(-1);   // objects belong to the source document
        p.chars.setObjectIndex(-1);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            p.runs.push_back({it.fragment().text(), it.fragment().charFormat()});
        return p;
    }

    static Item tableOf(const QTextTable& t)
    {
        Item item;
        item.table = true;
        item.rows = t.rows();
        item.columns = t.columns();
        item.tableFormat = t.format();
        for (int r = 0; r < item.rows; ++r)
            for (int c = 0; c < item.columns; ++c) {
                const QTextTableCell cell = t.cellAt(r, c);
                std::vector<Paragraph> paragraphs;
                for (QTextBlock b = cell.firstCursorPosition().block();
                     b.isValid() && b.position() <= cell.lastCursorPosition().position(); b = b.next())
                    paragraphs.push_back(paragraphOf(b));
                item.cells.push_back(std::move(paragraphs));
            }
        return item;
    }

    static void put(QTextCursor& cursor, const Paragraph& p, bool& emptyBlock, std::map<int, QTextList*>& lists)
    {
        if (emptyBlock) {
            cursor.setBlockFormat(p.format);
            cursor.setBlockCharFormat(p.chars);
            emptyBlock = false;
        } else {
            cursor.insertBlock(p.format, p.chars);
        }
        if (p.list >= 0) {
            if (auto it = lists.find(p.list); it != lists.end())
                it->second->add(cursor.block());
            else
                lists[p.list] = cursor.createList(p.listFormat);
        }
        for (const Run& r : p.runs)
            cursor.insertText(r.text, r.format);
    }

    std::vector<Item> items_;
};

// The note's paragraphs and runs as the reader made them, built again through Qt's cursor
// with their formats: what the document's structure alone costs.
void qtRunsFloor(benchmark::State& state)
{
    const CursorCopy copy(*richtext::fromRtf(clinicalNote()), CursorCopy::Copia::Paragrafos);
    besideFloor(state, [&] {
        QTextDocument doc;
        copy.build(doc);
        benchmark::DoNotOptimize(doc.blockCount());
    });
}


// The reader against Qt's cursor building the same document, each reading timed beside
// one building (goal: at most 1.2 times, "por_cursor").
void readBesideCursor(benchmark::State& state, const QByteArray& rtf)
{
    const CursorCopy copy(*richtext::fromRtf(rtf));
    besideFloorOf(
        state,
        [&] {
            QTextDocument doc;
            richtext::readRtf(rtf, doc);
            benchmark::DoNotOptimize(doc.characterCount());
        },
        [&] {
            QElapsedTimer t;
            t.start();
            {
                QTextDocument doc;
                copy.build(doc);
                benchmark::DoNotOptimize(doc.characterCount());
            }
            return double(t.nsecsElapsed());
        },
        "cursor");
    state.counters["meta_por_cursor"] = 1.2;
}

void noteBesideCursor(benchmark::State& state) { readBesideCursor(state, clinicalNote()); }
void tableBesideCursor(benchmark::State& state) { readBesideCursor(state, tableRtf(8000)); }
void bulletListBesideCursor(benchmark::State& state) { readBesideCursor(state, listRtf(8000, false)); }
void numberedListBesideCursor(benchmark::State& state) { readBesideCursor(state, listRtf(8000, true)); }

BENCHMARK(noteBesideCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(tableBesideCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(bulletListBesideCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(numberedListBesideCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(readRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(qtFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(qtRunsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(writeRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(readTable)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeTable)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(readDamagedRow)->Arg(1000)->Arg(2000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(readBulletList)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeBulletList)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(readNumberedList)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeNumberedList)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return medida::RodaBenchmarks(argc, argv);
}
