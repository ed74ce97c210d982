// The stock lookups over a large stock: three letters typed into the product lookup over
// 200,000 products and 10 stock rooms (goal: the list under 5 ms with "Busca Parcial",
// under 9 ms from the typed letters on, meta_ms; 1.0-2.3 and 1.6-3.7 ms on the optimised
// build, the higher at load 8-9), and the products by cost centre lookup with 20
// stock-holding cost centres (goal: the grid under 12 ms; 2.8-5.2 ms). Each timing runs
// from the end of the typing pause to the filled list: the lists follow the typing, at
// every pause of it; a list that came to read the whole catalogue, or each room's balance
// row by row, would take the better part of a second there.
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Modal.h"
#include "support/pharmacy/xConsultaMatMed.h"
#include "support/pharmacy/xConsultaMatMedCC.h"

namespace {

const int kProdutos = medida::Escala(200000);
constexpr int kSalas = 10;
constexpr int kCentros = 20;

struct SemMostrar : ui::ModalRunner {
    int exec(QDialog&) override { return 2; }
};

medida::BancoMedida& principal()
{
    static medida::BancoMedida b(QStringLiteral("principal.fdb"), [](db::Database&) {});
    return b;
}

// Every product in two rooms; the rooms belong to the cost centres in turn.
medida::BancoMedida& estoque()
{
    static medida::BancoMedida b(
        QStringLiteral("estoque.fdb"),
        [](db::Database& d) {
            db::exec(d, QStringLiteral("INSERT INTO MEDIDAS (UNIDADE, NOME, FATOR) VALUES (1, 'UNIDADE', 1)"));
            db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= %1) DO BEGIN "
                                       "INSERT INTO CCUSTO (CCUSTO, A_NOME, ATIVO) VALUES (:C, 'CENTRO ' || :C, 'S'); "
                                       "C = C + 1; END END")
                            .arg(kCentros));
            db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE S INTEGER = 1; BEGIN WHILE (S <= %1) DO BEGIN "
                                       "INSERT INTO ESTOQUE (ESTOQUE, A_NOME, ATIVO, CCUSTO, CASADECIMAL) VALUES "
                                       "(:S, 'SALA ' || :S, 'S', MOD(:S, %2) + 1, 2); S = S + 1; END END")
                            .arg(kSalas)
                            .arg(kCentros));
            db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO PRODUTOS (NUMERO, A_NOME, ATIVO, TIPO, COD_EMBALAGEM) VALUES "
                                       "(:I, %2 || ' PRODUTO ' || :I, 'S', 1, 1); "
                                       "INSERT INTO PRODSTOK (PRODUTO, STOK, SALDO) VALUES (:I, MOD(:I, %3) + 1, 10); "
                                       "INSERT INTO PRODSTOK (PRODUTO, STOK, SALDO) VALUES (:I, MOD(:I + 5, %3) + 1, 3); "
                                       "I = I + 1; END END")
                            .arg(kProdutos)
                            .arg(medida::TresLetras())
                            .arg(kSalas));
        },
        QStringLiteral("stock"));
    return b;
}

void prepara()
{
    if (Dados)
        return;
    medida::CriaDadosPeloSGBD(principal(), 0, &estoque());
    Dados->w_NumFarmacia = 3;
}

void buscaProdutos(benchmark::State& state)
{
    prepara();
    SemMostrar runner;
    ui::ModalRunner* anterior = ui::Modal::setRunner(&runner);
    CriaConsultaMatMed();
    ConsultaMatMed->ShowModalParts();
    for (auto _ : state) {
        ConsultaMatMed->w_Busca->setText(QStringLiteral("MAB"));
        ConsultaMatMed->Pesquisa();
        benchmark::DoNotOptimize(ConsultaMatMed->Query1->recordCount());
    }
    // Three letters are the whole prefix of about 12 names, one in the smoke run's smaller set
    // ("Busca Parcial" is ticked).
    if (ConsultaMatMed->Query1->recordCount() == 0)
        state.SkipWithError("the product list did not fill");
    state.counters["meta_ms"] = 5;
    ui::Modal::setRunner(anterior);
}
BENCHMARK(buscaProdutos)->Unit(benchmark::kMillisecond);

// "Busca Parcial" clear: the list from the typed letters on.
void buscaProdutosDesdeOTexto(benchmark::State& state)
{
    prepara();
    SemMostrar runner;
    ui::ModalRunner* anterior = ui::Modal::setRunner(&runner);
    CriaConsultaMatMed();
    ConsultaMatMed->w_BuscaParcial->setChecked(false);
    ConsultaMatMed->ShowModalParts();
    for (auto _ : state) {
        ConsultaMatMed->w_Busca->setText(QStringLiteral("MAR"));
        ConsultaMatMed->Pesquisa();
        benchmark::DoNotOptimize(ConsultaMatMed->Query1->recordCount());
    }
    ConsultaMatMed->w_BuscaParcial->setChecked(true);
    if (ConsultaMatMed->Query1->recordCount() != 50)
        state.SkipWithError("the product list did not fill");
    state.counters["meta_ms"] = 9;
    ui::Modal::setRunner(anterior);
}
BENCHMARK(buscaProdutosDesdeOTexto)->Unit(benchmark::kMillisecond);

void buscaProdutosPorCentro(benchmark::State& state)
{
    prepara();
    CriaConsultaMatMedCC();
    for (auto _ : state) {
        ConsultaMatMedCC->w_Busca->setText(QStringLiteral("MAR"));
        ConsultaMatMedCC->Pesquisa();
        benchmark::DoNotOptimize(ConsultaMatMedCC->Grid->rowCount());
    }
    if (ConsultaMatMedCC->Grid->rowCount() != 15 || ConsultaMatMedCC->Grid->columnCount() != 2 + kCentros)
        state.SkipWithError("the grid did not fill");
    state.counters["meta_ms"] = 12;
}
BENCHMARK(buscaProdutosPorCentro)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete ConsultaMatMedCC;
        delete ConsultaMatMed;
        DestroiDados();
    });
}
