// The body of every benchmark program: runs the benchmarks asked for and exits non-zero
// when any of them could not measure (it skipped with an error), so that neither the
// test run's smoke check nor scripts/bench takes a missing figure for a measured one.
#pragma once

#include <benchmark/benchmark.h>
#include <memory>

namespace medida {

class ContaErros : public benchmark::BenchmarkReporter {
public:
    ContaErros() : dentro_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& contexto) override
    {
        dentro_->SetOutputStream(&GetOutputStream());
        dentro_->SetErrorStream(&GetErrorStream());
        return dentro_->ReportContext(contexto);
    }
    void ReportRuns(const std::vector<Run>& medidas) override
    {
        for (const Run& m : medidas)
            if (m.error_occurred)
                erros = true;
        dentro_->ReportRuns(medidas);
    }
    void Finalize() override { dentro_->Finalize(); }

    bool erros = false;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> dentro_;
};

// Initialize, run, shut down; 1 when a benchmark could not measure.
inline int RodaBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ContaErros relato;
    benchmark::RunSpecifiedBenchmarks(&relato);
    benchmark::Shutdown();
    return relato.erros ? 1 : 0;
}

}  // namespace medida
