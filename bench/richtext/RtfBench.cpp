// Reading and writing a clinical text of about 200 KB (goal: each way at most twice Qt's
// floor, the note's bare text put into a document in one call, timed beside each
// repetition of the same run and printed as "por_piso"; a goal in milliseconds would
// say more of the machine than of the reader, the floor alone taking 2.3-3.3 ms), and
// a table of 8,000 rows and lists of 8,000 items (goal: each under 200 ms, growing with
// the length, not its square: the 1,000 and 2,000 runs show how it grows; numbered
// lists too, though before Qt 6.6 they read in one Qt list, whose items the reader adds
// at its end itself).
// A damaged row of 16,000 cells that never end reads in well under a second, at the
// cost per cell of a sound table (goal: under 400 ms; it once took minutes).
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

void readTable(benchmark::State& state) { readLong(state, tableRtf(int(state.range(0)))); }
void writeTable(benchmark::State& state) { writeLong(state, tableRtf(int(state.range(0)))); }
void readDamagedRow(benchmark::State& state) { readLong(state, damagedRowRtf(int(state.range(0)))); }
void readBulletList(benchmark::State& state) { readLong(state, listRtf(int(state.range(0)), false)); }
void writeBulletList(benchmark::State& state) { writeLong(state, listRtf(int(state.range(0)), false)); }
void readNumberedList(benchmark::State& state) { readLong(state, listRtf(int(state.range(0)), true)); }
void writeNumberedList(benchmark::State& state) { writeLong(state, listRtf(int(state.range(0)), true)); }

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

// Each repetition is timed beside one building of Qt's floor, so that the ratio compares
// two figures of the same moment of a shared machine.
template <class Work>
void besideFloor(benchmark::State& state, Work work)
{
    double own = 0, floor = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        work();
        own += double(t.nsecsElapsed());
        state.PauseTiming();
        floor += qtFloorOnce(clinicalNoteText());
        state.ResumeTiming();
    }
    state.counters["piso_ms"] = floor / 1e6 / double(state.iterations());
    state.counters["por_piso"] = own / floor;   // goal <= 2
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
}

void qtFloor(benchmark::State& state)
{
    const QString& text = clinicalNoteText();
    for (auto _ : state)
        benchmark::DoNotOptimize(qtFloorOnce(text));
    state.counters["chars"] = double(text.size());
}

// The note's paragraphs and runs as the reader made them, built again through Qt's cursor
// with their formats: what the document's structure alone costs.
void qtRunsFloor(benchmark::State& state)
{
    const auto source = richtext::fromRtf(clinicalNote());
    struct Run {
        QString text;
        QTextCharFormat format;
    };
    struct Paragraph {
        QTextBlockFormat format;
        QTextCharFormat chars;
        std::vector<Run> runs;
    };
    std::vector<Paragraph> paragraphs;
    for (QTextBlock b = source->begin(); b.isValid(); b = b.next()) {
        Paragraph p{b.blockFormat(), b.charFormat(), {}};
        p.format.setObjectIndex(-1);   // lists belong to the source document
        p.chars.setObjectIndex(-1);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            p.runs.push_back({it.fragment().text(), it.fragment().charFormat()});
        paragraphs.push_back(std::move(p));
    }
    besideFloor(state, [&] {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(paragraphs[i].format, paragraphs[i].chars);
            else
                cursor.setBlockFormat(paragraphs[i].format);
            for (const Run& r : paragraphs[i].runs)
                cursor.insertText(r.text, r.format);
        }
        cursor.endEditBlock();
        benchmark::DoNotOptimize(doc.blockCount());
    });
}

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
