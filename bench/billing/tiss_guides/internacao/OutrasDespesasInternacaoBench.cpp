// The inpatient other-expenses guide of a stay with 3,000 material rows in one period,
// merged by product: computed, counted and rendered again, as a print does it.
// Goal: both passes under 500 ms (meta_ms; 173-184 ms on the optimised build at load 8-9).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xEscolhasDespesasInternacao.h"
#include "billing/tiss_guides/xFicha_Tiss_Despesas1.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

// Times a print of the inpatient other-expenses guide over a stay whose material rows repeat a
// small set of products. The first call to prepara fills a scratch Firebird database and sets up
// Dados; the benchmark then builds a new guide in each iteration, counts its pages and renders it.
// The choices handed to the guide must match the rows inserted, or it would have nothing to print,
// which the page check at the end is there to notice.
int linhas()
{
    return medida::Escala(3000);
}

// The database and the datasets are each set up behind their own test, so a repeated call costs
// next to nothing and changes no data.
void prepara()
{
    static medida::BancoMedida banco(QStringLiteral("despesas.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CNPJ) VALUES (1, 'HOSPITAL', '12345678000199')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO, ANS) VALUES (1, 'PLANO', 9, '1')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO) VALUES "
                                   "(1, 'PACIENTE', DATE '1980-01-01', 'F', 1)"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                                   "MEDRESP, CODIGO, A_CODIGO1, FATURA) VALUES (1, 1, 1, 3, DATE '2026-01-01', "
                                   "DATE '2026-01-01', 1, 1, 1, 0)"));
        db::exec(d, QStringLiteral("INSERT INTO TRATAMENTO (TRATAMENTO, NOME) VALUES (1, 'ENFERMARIA')"));
        db::exec(d, QStringLiteral("INSERT INTO INTER2 (INTER2NO, CODIGOINT, TRATAMENTO, CONVENIO, A_DATA) VALUES "
                                   "(1, 1, 1, 1, DATE '2026-01-01')"));
        // TUSS is built as eight digits from the product number: 1 gives 90000001 and 300 gives
        // 90000300.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
                                   "INSERT INTO MATMED (CODIGOMM, A_NOME, A_CODAMB, SIMPRO, TUSS) VALUES (:I, "
                                   "'PRODUTO ' || :I, IIF(MOD(:I, 2) = 0, '72140011', '72140046'), :I, '9' || LPAD(:I, 7, '0')); "
                                   "I = I + 1; END END"));
        // Ten rows of each product: merged into one line per product.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO INTER32 (CODIGOINT, TRATAMENTO, CODIGOMM, QUANTIDADE, VALOR, COBRAR, A_DATA, "
                                   "A_HORA) VALUES (1, 1, MOD(:I, 300) + 1, 1, 2.5, 'S', DATE '2026-01-02', "
                                   "TIMESTAMP '1899-12-30 10:00:00'); I = I + 1; END END")
                        .arg(linhas()));
    });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        LigaRegrasItensConta(*Dados);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        // Replaces a line of the dataset's own query, so it depends on how that query is laid out,
        // and it must come before open() to take effect on the rows read.
        Dados->CPS1->sql().setLine(4, QStringLiteral("WHERE CPS1.CODIGOCPS = 1"));
        Dados->CPS1->open();
        Dados->Convenio->open();
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), 1);
    }
}

void outrasDespesasInternacao(benchmark::State& state)
{
    prepara();
    EscolhasDespesasInternacao e;
    e.codigoint = 1;
    // The only period inserted by prepara; the material rows belong to it.
    e.periodos = {1};
    e.tipos = QStringList{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("N"),
                          QStringLiteral("T"), QStringLiteral("X")};
    e.condensaMatMed = true;
    int paginas = 0;
    for (auto _ : state) {
        TFicha_TISS_Despesas1 ficha(*Dados);
        ficha.escolhas = e;
        // The choices must be in place before this call, which makes the first pass and gives the
        // page count; render() below makes the second.
        paginas = ficha.prepare();
        benchmark::DoNotOptimize(ficha.render().pageCount());
    }
    state.counters["meta_ms"] = 500;
    // The 300 merged products are expected to take more than one page, so a single page means rows
    // were lost on the way.
    if (paginas < 2)
        state.SkipWithError("the merged guide printed too few pages");
}

BENCHMARK(outrasDespesasInternacao)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
