// Reading a 100,000-row table through DataSet against the bare client interfaces, and
// searching the rows once read. Prints the ratio of the two reads at the end.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <cstdio>
#include <map>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

constexpr int kRows = 100000;
const char* const kSelect = "SELECT ID, NOME, VALOR, DATA, QUANT FROM BENCH ORDER BY ID";

QString benchFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("bench.fdb");
        db::Database d;
        d.setDatabaseName(p);
        d.setForcedWrites(false);
        d.create();
        db::SchemaLoader(d).applyText(
            "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(15,2),"
            " DATA DATE, QUANT BIGINT);");
        db::exec(d, QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                            "INSERT INTO BENCH VALUES (:I, 'Paciente número ' || :I, :I * 1.25, "
                            "DATEADD(MOD(:I, 3650) DAY TO DATE '2015-01-01'), :I * 1000); I = I + 1; END END")
                        .arg(kRows));
        d.disconnect();
        return p;
    }();
    return path;
}

void rawFetch(benchmark::State& state)
{
    using namespace Firebird;
    const QByteArray file = benchFile().toUtf8();
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IProvider* provider = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    IAttachment* att = provider->attachDatabase(&status, file.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    ITransaction* tra = att->startTransaction(&status, 0, nullptr);
    IStatement* stmt = att->prepare(&status, tra, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    unsigned off[5], nul[5];
    for (unsigned i = 0; i < 5; ++i) {
        off[i] = meta->getOffset(&status, i);
        nul[i] = meta->getNullOffset(&status, i);
    }
    // One untimed read first, as the dataset gets: the engine's page cache is then warm.
    {
        IResultSet* rs = stmt->openCursor(&status, tra, nullptr, nullptr, meta, 0);
        while (rs->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
        }
        rs->close(&status);
    }
    for (auto _ : state) {
        IResultSet* rs = stmt->openCursor(&status, tra, nullptr, nullptr, meta, 0);
        long long sum = 0;
        int rows = 0;
        while (rs->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
            const unsigned char* b = buffer.data();
            for (unsigned i = 0; i < 5; ++i)
                sum += *reinterpret_cast<const short*>(b + nul[i]);
            sum += *reinterpret_cast<const int*>(b + off[0]);
            sum += *reinterpret_cast<const unsigned short*>(b + off[1]);   // text length
            sum += *reinterpret_cast<const long long*>(b + off[2]);
            sum += *reinterpret_cast<const int*>(b + off[3]);
            sum += *reinterpret_cast<const long long*>(b + off[4]);
            ++rows;
        }
        rs->close(&status);
        benchmark::DoNotOptimize(sum);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    meta->release();
    stmt->free(&status);
    tra->commit(&status);
    att->detach(&status);
    provider->release();
    dpb->dispose();
    status.dispose();
}

db::Database& benchDatabase()
{
    static db::Database d;
    if (d.databaseName().isEmpty())
        d.setDatabaseName(benchFile());
    return d;
}

void dataSetFetch(benchmark::State& state)
{
    db::DataSet ds(&benchDatabase());
    ds.sql() = kSelect;
    // The attach, the prepare and a first read stay out of the timing, as the raw read
    // does them outside its loop too.
    ds.open();
    ds.last();
    ds.close();
    for (auto _ : state) {
        ds.open();
        ds.last();
        benchmark::DoNotOptimize(ds.field("ID").asInteger());
        if (ds.recordCount() != kRows)
            state.SkipWithError("wrong row count");
        ds.close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

db::DataSet& openedDataSet()
{
    static db::DataSet ds(&benchDatabase());
    if (!ds.active()) {
        ds.sql() = kSelect;
        ds.open();
        ds.last();
    }
    return ds;
}

// A form that finds row after row by its key (an account's items, a list's patients)
// asks the index of the rows, not a walk of 100,000 of them: goal a few microseconds.
void locateByKey(benchmark::State& state)
{
    db::DataSet& ds = openedDataSet();
    int key = 1;
    for (auto _ : state) {
        key = (key * 7919) % kRows + 1;
        if (!ds.locate("ID", key))
            state.SkipWithError("not found");
    }
}

void locateByName(benchmark::State& state)
{
    db::DataSet& ds = openedDataSet();
    int key = 1;
    for (auto _ : state) {
        key = (key * 7919) % kRows + 1;
        if (!ds.locate("NOME", QString("PACIENTE NÚMERO %1").arg(key), db::CaseInsensitive))
            state.SkipWithError("not found");
    }
}

// Keeps the times of the two reads to print their ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            times_[r.benchmark_name()] = r.GetAdjustedRealTime();
            erros = erros || r.error_occurred;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double raw = find("rawFetch"), ds = find("dataSetFetch");
        if (raw > 0 && ds > 0)
            std::printf("\nDataSet fetch / raw client fetch of %d rows: %.2fx (goal: 1.5x or less)\n", kRows, ds / raw);
    }

    bool erros = false;

private:
    // The median of the repetitions, or the run's time when there are none. Names come
    // as "rawFetch/min_time:2.000", with "_mean", "_median", ... for the aggregates.
    double find(const std::string& name) const
    {
        const auto endsWith = [](const std::string& s, const std::string& tail) {
            return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
        };
        double single = 0, median = 0;
        for (const auto& [key, t] : times_) {
            if (key.substr(0, key.find('/')) != name)
                continue;
            if (endsWith(key, "_median"))
                median = t;
            else if (!endsWith(key, "_mean") && !endsWith(key, "_stddev") && !endsWith(key, "_cv"))
                single = t;
        }
        return median > 0 ? median : single;
    }
    std::map<std::string, double> times_;
};

}  // namespace

// Several reads each: a single one is at the mercy of whatever else the machine does.
BENCHMARK(rawFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(dataSetFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(locateByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(locateByName)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.erros ? 1 : 0;   // a benchmark that could not measure fails the run
}
