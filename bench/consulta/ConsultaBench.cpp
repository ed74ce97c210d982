// Typing a three-letter prefix into the lookup dialogs over a large registry: 1,000,000
// patients in the patient kind and 10,000 services in the procedure lookup. Each timing
// runs from the end of the typing pause to the filled grid. Goals (meta_ms): the patients
// under 1 ms (about 0.3 ms on the optimised build, 0.5 ms at load 30), the procedures under
// 40 ms (about 14 ms at load 30: the user waits at every pause of the typing, and a search
// that came to read every procedure shows at once). The patient
// search compares the stored name with the typed capitals, so the name index serves it:
// a search that read the million patients instead would take a second at every pause of
// the typing, and 1 ms says at once that the index stopped serving.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

namespace {

const int kPacientes = medida::Escala(1000000);
const int kServicos = medida::Escala(10000);

// The modal forms are prepared and left unshown: the timings are of the search alone.
struct SemMostrar : ui::ModalRunner {
    int exec(QDialog&) override { return 2; }
};

medida::BancoMedida& banco()
{
    // Names spread over the alphabet, stored in capitals as the registry stores them.
    static medida::BancoMedida b(QStringLiteral("consulta.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (:I, %2 || ' PACIENTE ' || :I); "
                                   "I = I + 1; END END")
                        .arg(kPacientes)
                        .arg(medida::TresLetras()));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO SERVICOS (CODIGOSERV, A_NOME, A_CODAMB, TABELA, CH) VALUES (:I, "
                                   "%2 || ' PROCEDIMENTO ' || :I, LPAD(:I, 8, '0'), "
                                   "IIF(MOD(:I, 2) = 0, 10, 20), 10); I = I + 1; END END")
                        .arg(kServicos)
                        .arg(medida::TresLetras()));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, TABHON, TABTAXA) VALUES (1, 'PLANO', 10, 20)"));
    });
    return b;
}

void preparaDados()
{
    if (Dados)
        return;
    medida::CriaDadosSobre(banco());
    CriaConsulta();
    CriaConsultaProc();
}

void buscaPacientes(benchmark::State& state)
{
    preparaDados();
    SemMostrar runner;
    ui::ModalRunner* anterior = ui::Modal::setRunner(&runner);
    Consulta->Label3->setText(QStringLiteral("Pacientes"));
    Consulta->ShowPaciente();
    for (auto _ : state) {
        Consulta->w_Busca->setText(QStringLiteral("MAR"));
        Consulta->Pesquisa();
        benchmark::DoNotOptimize(Consulta->Query2->recordCount());
    }
    // The full registry gives 18 "MAR" patients; the test run's smaller one gives fewer.
    if (Consulta->Query2->isEmpty() || (!medida::Ensaio() && Consulta->Query2->recordCount() != 18))
        state.SkipWithError("the patient list did not fill");
    state.counters["meta_ms"] = 1;
    ui::Modal::setRunner(anterior);
}
BENCHMARK(buscaPacientes)->Unit(benchmark::kMillisecond);

void buscaProcedimentos(benchmark::State& state)
{
    preparaDados();
    SemMostrar runner;
    ui::ModalRunner* anterior = ui::Modal::setRunner(&runner);
    Dados->Convenio->open();
    ConsultaProc->ShowModalParts();
    ConsultaProc->w_TabelaClick(TConsultaProc::Honorarios);
    for (auto _ : state) {
        ConsultaProc->w_Busca->setText(QStringLiteral("MAR"));
        ConsultaProc->Pesquisa();
        benchmark::DoNotOptimize(ConsultaProc->Query1->recordCount());
    }
    if (ConsultaProc->Query1->recordCount() == 0)
        state.SkipWithError("the procedure list did not fill");
    state.counters["meta_ms"] = 40;
    ui::Modal::setRunner(anterior);
}
BENCHMARK(buscaProcedimentos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiConsultaProc();
        DestroiConsulta();
        DestroiDados();
    });
}
