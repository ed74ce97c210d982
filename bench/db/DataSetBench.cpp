// Reading a 100,000-row table through DataSet against the bare client interfaces, and
// searching the rows once read. Prints the ratio of the two reads at the end, each dataset
// read timed beside a raw one. The raw read does the work the dataset cannot leave out:
// it makes each text a QString, each date a QDate and each amount a Currency, and keeps
// every row; what the dataset adds over it (its fields, its values, its row store) is
// held to 1.2 times.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/util/Currency.h"

namespace {

constexpr int kRows = 100000;
constexpr int kJulianOfIscEpoch = 2400001;   // the engine counts days from 17/11/1858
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

// The table read through the bare client interfaces: the floor under any data layer.
class RawReader {
public:
    RawReader()
    {
        using namespace Firebird;
        const QByteArray file = benchFile().toUtf8();
        master_ = fb_get_master_interface();
        provider_ = master_->getDispatcher();
        dpb_ = master_->getUtilInterface()->getXpbBuilder(&status_, IXpbBuilder::DPB, nullptr, 0);
        dpb_->insertString(&status_, isc_dpb_user_name, "SYSDBA");
        dpb_->insertString(&status_, isc_dpb_lc_ctype, "UTF8");
        att_ = provider_->attachDatabase(&status_, file.constData(), dpb_->getBufferLength(&status_),
                                         dpb_->getBuffer(&status_));
        // The kind of transaction the dataset reads on: read committed, read only.
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_wait};
        tra_ = att_->startTransaction(&status_, sizeof tpb, tpb);
        stmt_ = att_->prepare(&status_, tra_, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
        meta_ = stmt_->getOutputMetadata(&status_);
        buffer_.resize(meta_->getMessageLength(&status_));
        for (unsigned i = 0; i < 5; ++i) {
            off_[i] = meta_->getOffset(&status_, i);
            nul_[i] = meta_->getNullOffset(&status_, i);
        }
        valorScale_ = -meta_->getScale(&status_, 2);
        read();   // one untimed read first, as the dataset gets: the engine's page cache is then warm
    }
    ~RawReader()
    {
        meta_->release();
        stmt_->free(&status_);
        tra_->commit(&status_);
        att_->detach(&status_);
        provider_->release();
        dpb_->dispose();
        status_.dispose();
    }

    // Reads every row into rows of its own, the text decoded; returns the row count.
    int read()
    {
        using namespace Firebird;
        IResultSet* rs = stmt_->openCursor(&status_, tra_, nullptr, nullptr, meta_, 0);
        rows_.clear();
        while (rs->fetchNext(&status_, buffer_.data()) == IStatus::RESULT_OK) {
            const unsigned char* b = buffer_.data();
            Row row;
            for (unsigned i = 0; i < 5; ++i)
                row.nulls[i] = *reinterpret_cast<const short*>(b + nul_[i]) != 0;
            row.id = *reinterpret_cast<const int*>(b + off_[0]);
            const auto length = *reinterpret_cast<const unsigned short*>(b + off_[1]);
            row.nome = QString::fromUtf8(reinterpret_cast<const char*>(b + off_[1] + 2), length);
            row.valor = util::Currency::fromScaled(*reinterpret_cast<const long long*>(b + off_[2]), valorScale_);
            row.data = QDate::fromJulianDay(*reinterpret_cast<const int*>(b + off_[3]) + kJulianOfIscEpoch);
            row.quant = *reinterpret_cast<const long long*>(b + off_[4]);
            rows_.push_back(std::move(row));
        }
        rs->close(&status_);
        benchmark::DoNotOptimize(rows_.data());
        return int(rows_.size());
    }

private:
    Firebird::IMaster* master_ = nullptr;
    Firebird::ThrowStatusWrapper status_{Firebird::fb_get_master_interface()->getStatus()};
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IXpbBuilder* dpb_ = nullptr;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
    Firebird::IStatement* stmt_ = nullptr;
    Firebird::IMessageMetadata* meta_ = nullptr;
    std::vector<unsigned char> buffer_;
    unsigned off_[5] = {}, nul_[5] = {};
    int valorScale_ = 0;
    struct Row {
        int id = 0;
        QString nome;
        util::Currency valor;
        QDate data;
        long long quant = 0;
        bool nulls[5] = {};
    };
    std::vector<Row> rows_;
};

void rawFetch(benchmark::State& state)
{
    RawReader raw;
    for (auto _ : state)
        if (raw.read() != kRows)
            state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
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
    // Each read is timed beside one raw read, so that the ratio compares two figures of
    // the same moment of a shared machine; the ratio is the median of the pairs', so that
    // a burst of the machine's other work during one read does not decide it.
    RawReader raw;
    std::vector<double> ratios;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ds.open();
        ds.last();
        benchmark::DoNotOptimize(ds.field("ID").asInteger());
        if (ds.recordCount() != kRows)
            state.SkipWithError("wrong row count");
        ds.close();
        const double own = double(t.nsecsElapsed());
        state.PauseTiming();
        t.restart();
        if (raw.read() != kRows)
            state.SkipWithError("wrong row count");
        const double floor = double(t.nsecsElapsed());
        state.ResumeTiming();
        if (floor > 0)
            ratios.push_back(own / floor);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["por_cliente"] = median(ratios);   // goal <= 1.2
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
// asks the index of the rows, not a walk of 100,000 of them: goal 1 microsecond (meta_us;
// about 0.2 on the optimised build at load 27-29, one slot of the index read per search).
void locateByKey(benchmark::State& state)
{
    db::DataSet& ds = openedDataSet();
    int key = 1;
    for (auto _ : state) {
        key = (key * 7919) % kRows + 1;
        if (!ds.locate("ID", key))
            state.SkipWithError("not found");
    }
    state.counters["meta_us"] = 1;
}

// A name typed into a list's search walks the rows: goal 15 ms over 100,000 (meta_us; about
// 4.6 ms on the optimised build at load 16).
void locateByName(benchmark::State& state)
{
    db::DataSet& ds = openedDataSet();
    int key = 1;
    for (auto _ : state) {
        key = (key * 7919) % kRows + 1;
        if (!ds.locate("NOME", QString("PACIENTE NÚMERO %1").arg(key), db::CaseInsensitive))
            state.SkipWithError("not found");
    }
    state.counters["meta_us"] = 15000;
}

// Keeps the ratio of the dataset's read to the raw read beside it, to print it after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (const auto ratio = r.counters.find("por_cliente"); ratio != r.counters.end())
                ratios_[r.benchmark_name()] = ratio->second.value;
            erros = erros || r.error_occurred;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (const double ratio = find("dataSetFetch"); ratio > 0)
            std::printf("\nDataSet fetch / raw client fetch of %d rows: %.2fx (goal: 1.2x or less)\n", kRows, ratio);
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
        for (const auto& [key, t] : ratios_) {
            if (key.substr(0, key.find('/')) != name)
                continue;
            if (endsWith(key, "_median"))
                median = t;
            else if (!endsWith(key, "_mean") && !endsWith(key, "_stddev") && !endsWith(key, "_cv"))
                single = t;
        }
        return median > 0 ? median : single;
    }
    std::map<std::string, double> ratios_;
};

}  // namespace

// Several reads each: a single one is at the mercy of whatever else the machine does.
BENCHMARK(rawFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(dataSetFetch)->Unit(benchmark::kMillisecond)->MinTime(4.0);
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
