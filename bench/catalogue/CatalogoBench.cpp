// The procedure catalogue over a fee table of 20,000 rows: choosing the table until the
// list's first screen can be drawn (goal: under 300 ms, the rest read on demand).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "billing/catalogue/xServicos.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

constexpr int kTabela = 1;

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("catalogo.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO TABELAHON (NUMERO, DESCRICAO, MOEDA, TIPO) VALUES (%1, 'AMB', 1, 'C')")
                        .arg(kTabela));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                        "INSERT INTO SERVICOS (TABELA, GRUPOSUS, A_CODAMB, A_NOME, A_RESUMO, A_TIPO, ATIVO, CH, CO, SP, "
                        "GRUPO) VALUES (%2, '00', LPAD(:I, 8, '0'), %3 || ' PROCEDIMENTO ' || :I, 'PROC', 'C', 'S', 10, 2, "
                        "0, ''); I = I + 1; END END")
                        .arg(medida::Escala(20000))
                        .arg(kTabela)
                        .arg(medida::TresLetras()));
    });
    return b;
}

// Made on the first benchmark and deleted before the application ends.
TCad_Servicos* f = nullptr;

TCad_Servicos& catalogo()
{
    if (!f) {
        medida::CriaDadosSobre(banco());
        f = new TCad_Servicos;
        f->FormActivate();
    }
    return *f;
}

void abreTabela(benchmark::State& state)
{
    TCad_Servicos& c = catalogo();
    for (auto _ : state) {
        c.EscolheTabela(kTabela);
        benchmark::DoNotOptimize(c.Servicos->fetchedDisplayRowCount());
    }
    if (c.Servicos->isEmpty())
        state.SkipWithError("the table has no rows");
    state.counters["lidas"] = c.Servicos->fetchedDisplayRowCount();
}
BENCHMARK(abreTabela)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete f;
        f = nullptr;
        DestroiDados();
    });
}
