// The inpatient account statement of a stay of 3 periods holding 2,000 fee and 2,000
// mat/med items, with fee and mat/med lines merged: read, composed and rendered.
// Goal: the preview's pages (the first among them) under 200 ms (meta_ms; 60-91 ms on
// the optimised build at load 6-9): the clerk waits for the preview at the counter.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "ContaInternamentoMedida.h"
#include "billing/extratos/xFicha_Interna2.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

int itens()
{
    return medida::Escala(2000);
}

void prepara()
{
    static medida::BancoMedida banco(QStringLiteral("extrato.fdb"),
                                     [](db::Database& d) { PreencheContaInternamento(d, itens()); });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        Dados->CPS1->open();
    }
}

void contaDeTresPeriodos(benchmark::State& state)
{
    prepara();
    extrato::PedidoExtrato pedido;
    pedido.codigocps = 1;
    pedido.periodos = {1, 2, 3};
    pedido.imprimirTudo = true;
    pedido.condensa = extrato::Condensacao::Itens;
    pedido.condensaMatMed = true;
    int paginas = 0;
    for (auto _ : state) {
        TFicha_Interna2 ficha;
        ficha.Prepara(pedido);
        paginas = ficha.prepare();
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["meta_ms"] = 200;
    if (paginas < 1)
        state.SkipWithError("the statement printed no page");
}

BENCHMARK(contaDeTresPeriodos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
