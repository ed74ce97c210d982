// The attendance account statement of an attendance holding 500 service and 500 mat/med
// items (50 products, each in runs of consecutive rows): read, composed and rendered.
// Goal: the first preview page under 120 ms (meta_ms; 33-48 ms on the optimised build
// at load 8-9): the clerk waits for the preview at the counter.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "billing/extratos/xFicha_CPS3.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

// Times the statement of attendance 1 from reading to rendered pages, on a database built once
// with as many service rows as mat/med rows. The preparation must come before the timed loop: it
// creates the shared Dados and leaves CPS1 on the attendance, and the statement is given Dados
// rather than a request naming what to print. Each iteration composes a new statement, and the
// page count of the last one tells whether the run is marked as failed. Dados stays up after the
// loop until the callback given in main destroys it.
int itens()
{
    return medida::Escala(500);
}

void prepara()
{
    // Being static, the database is filled on the first call only and lasts until after main
    // returns, so Dados can work on it between calls.
    static medida::BancoMedida banco(QStringLiteral("contacps.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, MARCAMAT) VALUES (1, 'HOSPITAL', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO TABELAHON (NUMERO, DESCRICAO, PADRAO) VALUES (1, 'AMB 90', '1')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO, TABHON) VALUES (1, 'PLANO', 9, 1)"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO) VALUES (1, 'DR PAULO', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO) VALUES "
                                   "(1, 'PACIENTE', DATE '1980-01-01', 'F', 1)"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                                   "MEDRESP, CODIGO, A_CODIGO1, FATURA) VALUES (1, 1, 1, 1, DATE '2026-01-01', "
                                   "DATE '2026-01-01', 1, 1, 1, 0)"));
        // The limit of 50 must match the MOD(..., 50) + 1 of the items below, or they would name
        // codes absent from the catalogues. Every third procedure is of type 'T' (3, 6, 9), the
        // others 'H'.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 50) DO BEGIN "
                                   "INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA, ATIVO, A_TIPO) "
                                   "VALUES (:I, LPAD(:I, 8, '4'), 'PROCEDIMENTO ' || :I, 1, 'S', "
                                   "IIF(MOD(:I, 3) = 0, 'T', 'H')); "
                                   "INSERT INTO MATMED (CODIGOMM, A_NOME, A_CODAMB, A_LABO) VALUES (:I, 'PRODUTO ' || :I, "
                                   "IIF(MOD(:I, 2) = 0, '72140011', '72140046'), 'LAB'); "
                                   "I = I + 1; END END"));
        // The service rows change code at each step (I = 1 gives 2, I = 50 gives 1), while the
        // integer division keeps a product for a run of rows: I = 1 to 9 gives product 1, 10 to 19
        // product 2, and I = 500 comes back to product 1.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, A_MEDICOS, QUANTIDADE, VALOR, "
                                   "DATA) VALUES (1, MOD(:I, 50) + 1, LPAD(MOD(:I, 50) + 1, 8, '4'), 1, 2, 10.505, "
                                   "DATE '2026-01-02'); "
                                   "INSERT INTO CPS3 (CODIGOCPS, CODIGOMM, QUANTIDADE, UNITARIO, COBRAR, DATA) VALUES "
                                   "(1, MOD(:I / 10, 50) + 1, 1, 2.5, 'S', DATE '2026-01-02'); "
                                   "I = I + 1; END END")
                        .arg(itens()));
    });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        Dados->PosicionaNaChave(*Dados->CPS1, 1);
        // CPS2 is reopened after CPS1 has been positioned, so that its rows are read with
        // attendance 1 already current; the order of these calls matters.
        Dados->CPS2->close();
        Dados->CPS2->open();
    }
}

void contaDoAtendimento(benchmark::State& state)
{
    prepara();
    int paginas = 0;
    for (auto _ : state) {
        // A new statement per iteration keeps the reading inside the measured time, instead of
        // reusing what an earlier one had loaded.
        TFicha_CPS3 ficha(*Dados);
        ficha.Prepara();
        paginas = ficha.prepare();
        benchmark::DoNotOptimize(paginas);
    }
    // The goal is only reported beside the time; exceeding it does not fail the run here.
    state.counters["meta_ms"] = 120;
    if (paginas < 1)
        state.SkipWithError("the statement printed no page");
}

BENCHMARK(contaDoAtendimento)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
