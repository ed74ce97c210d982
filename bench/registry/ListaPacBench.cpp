// The patient search list over 1,000,000 patients: the search from the typed name on,
// the partial search (names containing the words) and the phonetic search (keys
// containing the typed sound). Each timing runs from the end of the typing pause to the
// filled list. Goals: under 100 ms, under 60 ms and under 1.5 s. The partial search reads
// its candidates through a piece of the typed text (PACIENTETRECHO), some 20 ms: a search
// back to reading every patient would take a second, which the user waits through at
// every pause of the typing.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "registry/xConsultaListaPac.h"

namespace {

const int kPacientes = medida::Escala(1000000);

TConsultaListaPac& lista()
{
    // Names spread over the alphabet; one in 1,000 is a SOUZA, whose key holds "sousa".
    static medida::BancoMedida banco(QStringLiteral("pacientes.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N VARCHAR(50); BEGIN WHILE (I <= %1) DO BEGIN "
                        "N = %2 || IIF(MOD(:I, 1000) = 0, ' DE SOUZA ', ' PACIENTE ') || :I; "
                        "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NOMEFONETICO, CONVENIO, GAVETA, GAVETA1) VALUES (:I, :N, "
                        "LOWER(REPLACE(REPLACE(:N, ' ', ''), 'Z', 'S')), 1, 1, 1); I = I + 1; END END")
                        .arg(kPacientes)
                        .arg(medida::TresLetras()));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
    });
    if (!Dados)
        medida::CriaDadosSobre(banco);
    return *CriaConsultaListaPac();
}

void busca(benchmark::State& state, const QString& texto, bool parcial, bool fonetica)
{
    TConsultaListaPac& l = lista();
    l.w_BuscaParcial->setChecked(parcial);
    l.CheckFonetica->setChecked(fonetica);
    for (auto _ : state) {
        l.w_Busca->setText(texto);
        l.Pesquisa();
        benchmark::DoNotOptimize(l.Query1->recordCount());
    }
    if (l.Query1->isEmpty())
        state.SkipWithError("the patient list did not fill");
}

void doNome(benchmark::State& state) { busca(state, QStringLiteral("MAR"), false, false); }
void parcial(benchmark::State& state) { busca(state, QStringLiteral("DE SOUZA"), true, false); }
void fonetica(benchmark::State& state) { busca(state, QStringLiteral("SOUZA"), false, true); }

BENCHMARK(doNome)->Unit(benchmark::kMillisecond);
BENCHMARK(parcial)->Unit(benchmark::kMillisecond);
BENCHMARK(fonetica)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiConsultaListaPac();
        DestroiDados();
    });
}
