// The product request with 300 items and 50 kit lines: opening it on the form (goal: under
// 10 ms, meta_ms) and sorting its items by name, each click alternating the direction
// (goal: under 10 ms); each 2.3-5.2 ms on the optimised build, the higher at load 7-9. The
// nursing station opens and sorts requests one after another while it serves them: a
// request read or sorted item by item against the database would take a tenth of a
// second a click.
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "support/pharmacy/xPV.h"

namespace {

constexpr int kItens = 300;
constexpr int kKits = 50;
constexpr int kPedido = 1;

medida::BancoMedida& principal()
{
    static medida::BancoMedida b(QStringLiteral("principal.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= %1) DO BEGIN "
                                   "INSERT INTO PACOTE1 (PACOTE, NOME, ATIVO) VALUES (:K, 'KIT ' || :K, 'S'); "
                                   "K = K + 1; END END")
                        .arg(kKits));
    });
    return b;
}

// One stock room, a product per item (names spread over the alphabet) and the request.
medida::BancoMedida& estoque()
{
    static medida::BancoMedida b(
        QStringLiteral("estoque.fdb"),
        [](db::Database& d) {
            db::exec(d, QStringLiteral("INSERT INTO MEDIDAS (UNIDADE, NOME, FATOR) VALUES (1, 'UNIDADE', 1)"));
            db::exec(d, QStringLiteral("INSERT INTO ESTOQUE (ESTOQUE, A_NOME, ATIVO) VALUES (1, 'FARMACIA', 'S')"));
            db::exec(d, QStringLiteral("INSERT INTO CCUSTO (CCUSTO, A_NOME, ATIVO) VALUES (1, 'POSTO', 'S')"));
            db::exec(d, QStringLiteral("INSERT INTO PV1 (NUMERO, CCUSTO, DATA, HORA, CODIGO, A_CODIGO1, IMPRESSO, "
                                       "NOTASAIDA, ESTOQUE, TIPOSOLPROD, CODIGOINT) VALUES (%1, 1, CURRENT_DATE, "
                                       "CURRENT_TIME, 1, 1, 'N', 0, 1, '1', 0)")
                            .arg(kPedido));
            db::exec(d, QStringLiteral("ALTER SEQUENCE GEN_PV1 RESTART WITH %1").arg(kPedido));
            db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO PRODUTOS (NUMERO, A_NOME, ATIVO, TIPO, COD_EMBALAGEM, SALDO) "
                                       "VALUES (:I, %2 || ' PRODUTO ' || :I, 'S', 1, 1, 10); "
                                       "INSERT INTO PV2 (NUMERO, CODIGO, QUANTIDADE) VALUES (%3, :I, 1); "
                                       "I = I + 1; END END")
                            .arg(kItens)
                            .arg(medida::TresLetras())
                            .arg(kPedido));
            db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= %1) DO BEGIN "
                                       "INSERT INTO PV3 (NUMERO, KIT, QUANTIDADE, NOMEKIT) VALUES (%2, :K, 1, "
                                       "'KIT ' || :K); K = K + 1; END END")
                            .arg(kKits)
                            .arg(kPedido));
        },
        QStringLiteral("stock"));
    return b;
}

TCad_PV* form = nullptr;

void prepara()
{
    if (form)
        return;
    medida::CriaDadosPeloSGBD(principal(), 1, &estoque());
    form = new TCad_PV;
}

void abrePedido(benchmark::State& state)
{
    prepara();
    for (auto _ : state) {
        form->MostraPedido(0);
        form->MostraPedido(kPedido);
        benchmark::DoNotOptimize(form->PV2->recordCount());
    }
    if (form->PV2->recordCount() != kItens || form->PV3->recordCount() != kKits)
        state.SkipWithError("the request's lines did not load");
    state.counters["meta_ms"] = 10;
}
BENCHMARK(abrePedido)->Unit(benchmark::kMillisecond);

void ordenaItens(benchmark::State& state)
{
    prepara();
    form->MostraPedido(kPedido);
    for (auto _ : state) {
        form->OrdenaItens(1);
        benchmark::DoNotOptimize(form->PV2->recordCount());
    }
    if (form->PV2->recordCount() != kItens)
        state.SkipWithError("the items did not load");
    state.counters["meta_ms"] = 10;
}
BENCHMARK(ordenaItens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete form;
        DestroiDados();
    });
}
