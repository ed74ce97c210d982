// The request's sheet of 500 items built to its pages (goal: under 25 ms, meta_ms; 7-13 ms
// on the optimised build), and the minimum-stock filter's reorder list of a class of 5,000
// products (goal: under 90 ms; 24-46 ms, the higher at load 7-9). The sheet prints beside
// each request the pharmacy serves, and the reorder list answers each change of class in
// the filter: a look-up per printed item or per product would multiply them by the
// request's length or the class's size.
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "support/pharmacy/xGeraPedido1.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xPV1.h"

namespace {

constexpr int kItens = 500;
constexpr int kProdutos = 5000;
constexpr int kPedido = 1;

medida::BancoMedida& principal()
{
    static medida::BancoMedida b(QStringLiteral("principal.fdb"), [](db::Database&) {});
    return b;
}

// One stock room, one class of products all at their reorder point, and a request that
// asks for the first 500 of them.
medida::BancoMedida& estoque()
{
    static medida::BancoMedida b(
        QStringLiteral("estoque.fdb"),
        [](db::Database& d) {
            db::exec(d, QStringLiteral("INSERT INTO MEDIDAS (UNIDADE, NOME, FATOR) VALUES (1, 'UNIDADE', 1)"));
            db::exec(d, QStringLiteral("INSERT INTO ESTOQUE (ESTOQUE, A_NOME, ATIVO) VALUES (1, 'FARMACIA', 'S')"));
            db::exec(d, QStringLiteral("INSERT INTO CCUSTO (CCUSTO, A_NOME, ATIVO) VALUES (1, 'POSTO', 'S')"));
            db::exec(d, QStringLiteral("INSERT INTO CLASSES (CLASSE, NOME, ATIVO) VALUES (1, 'MEDICAMENTOS', 'S')"));
            db::exec(d, QStringLiteral("INSERT INTO PV1 (NUMERO, CCUSTO, DATA, HORA, CODIGO, A_CODIGO1, IMPRESSO, "
                                       "NOTASAIDA, ESTOQUE, TIPOSOLPROD, CODIGOINT) VALUES (%1, 1, CURRENT_DATE, "
                                       "CURRENT_TIME, 1, 1, 'N', 0, 1, '1', 0)")
                            .arg(kPedido));
            db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO PRODUTOS (NUMERO, A_NOME, ATIVO, TIPO, COD_EMBALAGEM) "
                                       "VALUES (:I, %2 || ' PRODUTO ' || :I, 'S', 1, 1); "
                                       "INSERT INTO PRODSTOK (PRODUTO, STOK, SALDO, RESUPRIMENTO) VALUES (:I, 1, 3, 10); "
                                       "IF (I <= %3) THEN INSERT INTO PV2 (NUMERO, CODIGO, QUANTIDADE) VALUES (%4, :I, 2); "
                                       "I = I + 1; END END")
                            .arg(kProdutos)
                            .arg(medida::TresLetras())
                            .arg(kItens)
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
    Dados->w_NumFarmacia = 1;
    form = new TCad_PV;
}

void imprimeSolicitacao(benchmark::State& state)
{
    prepara();
    TRelPV rel;
    int linhas = 0;
    for (auto _ : state) {
        rel.Prepara(kPedido, false);
        const report::Document& doc = rel.render();
        benchmark::DoNotOptimize(doc.pageCount());
        linhas = int(rel.Linhas().size());
    }
    if (linhas != kItens)
        state.SkipWithError("the request's items did not load");
    state.counters["meta_ms"] = 25;
}
BENCHMARK(imprimeSolicitacao)->Unit(benchmark::kMillisecond);

void listaPontoDePedido(benchmark::State& state)
{
    prepara();
    form->MostraPedido(kPedido);
    TGeraPedido1 filtro(*form);
    filtro.Ativa();
    for (auto _ : state) {
        filtro.EscolheClasse();
        benchmark::DoNotOptimize(filtro.Reposicao->recordCount());
    }
    if (filtro.Reposicao->recordCount() != kProdutos)
        state.SkipWithError("the reorder list did not fill");
    state.counters["meta_ms"] = 90;
}
BENCHMARK(listaPontoDePedido)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete form;
        DestroiDados();
    });
}
