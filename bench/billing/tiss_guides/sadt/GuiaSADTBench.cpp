// The SP/SADT guide of an attendance with 200 execution lines (40 pages), in both
// layouts: set up, counted and rendered again, as a print does it.
// Goal: about three times each layout's figure (meta_ms): 100 ms for the 3.00.01 layout
// (33-70 ms on the optimised build at load 16-35), 85 ms for the old one (28-42 ms): the
// biller waits on it for each guide, and a pass that went over the lines once per page
// would take ten times as long.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

// Times the same attendance printed in two guide layouts through one template, so that both go
// through identical steps: build the guide, count its pages, render it. The data comes from a
// scratch Firebird database filled on the first call to prepara and shared by the two benchmarks.
// The number of lines is a constant, not scaled for shorter runs, because the page check divides
// it by five and expects an exact match.
constexpr int kLinhas = 200;

// Both benchmarks call it, and either may be the first: the static and the test on Dados let the
// work happen once.
void prepara()
{
    static medida::BancoMedida banco(QStringLiteral("sadt.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CNPJ, UF) VALUES (1, 'HOSPITAL', "
                                   "'12345678000199', 'BA')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO, ANS, TABPROCTISS) VALUES "
                                   "(1, 'PLANO', 9, '123456', '22')"));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 8) DO BEGIN "
                                   "INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, A_CPF, A_CREMEB, UFCREMEB, "
                                   "TIPOCONSELHO, CBOS) VALUES (:I, 'DR ' || :I, 'S', LPAD(:I, 11, '0'), 1000 + :I, "
                                   "'BA', 'CRM', '225125'); I = I + 1; END END"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO) VALUES "
                                   "(1, 'PACIENTE', DATE '1980-01-01', 'F', 1)"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                                   "MEDRESP, CODIGO, A_CODIGO1, FATURA, PRINCIPAL, A_GUIA) VALUES (1, 1, 1, 1, "
                                   "DATE '2026-01-01', DATE '2026-01-01', 1, 1, 1, 0, '40301010', '777')"));
        // Every fifth service gets type S and the others E, which makes 8 of one and 32 of the
        // other.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
                                   "INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA, ATIVO, A_TIPO) "
                                   "VALUES (:I, LPAD(:I, 8, '4'), 'PROCEDIMENTO ' || :I, 1, 'S', "
                                   "IIF(MOD(:I, 5) = 0, 'S', 'E')); I = I + 1; END END"));
        // The 200 lines go five times over the 40 services. As 40 is a multiple of 8, a service
        // keeps its professional: I = 40 and I = 80 both give service 1 with professional 1.
        // CODIGOAMB must follow the formula used for A_CODAMB above.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, A_MEDICOS, QUANTIDADE, VALOR, "
                                   "COBRAR, DATA, HORA, HORASAIDA, VIA) VALUES (1, MOD(:I, 40) + 1, LPAD(MOD(:I, 40) + 1, "
                                   "8, '4'), MOD(:I, 8) + 1, 1, 12.5, 'S', DATE '2026-01-01', "
                                   "TIMESTAMP '1899-12-30 10:00:00', TIMESTAMP '1899-12-30 10:30:00', '2'); "
                                   "I = I + 1; END END")
                        .arg(kLinhas));
        // Covers services 1 to 30, so the executed lines of services 31 to 40 have no row here.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 30) DO BEGIN "
                                   "INSERT INTO CPSAUTSOL (CODIGOCPS, CODIGOSERV, CODIGOAMB, QUANTSOL, QUANTAUT) VALUES "
                                   "(1, :I, LPAD(:I, 8, '4'), 1, 1); I = I + 1; END END"));
    });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        LigaRegrasItensConta(*Dados);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        // Narrows the query to the attendance inserted above. It has to precede open(), and it
        // relies on the position of that line in the dataset's query.
        Dados->CPS1->sql().setLine(4, QStringLiteral("WHERE CPS1.CODIGOCPS = 1"));
        Dados->CPS1->open();
        Dados->CPS2->open();
        Dados->Convenio->open();
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), 1);
    }
}

// A layout fits here if it can be built from *Dados and has w_MedResp, prepare() and render() with
// a page count.
template <class Guia>
void duasPassagens(benchmark::State& state, double metaMs)
{
    prepara();
    int paginas = 0;
    for (auto _ : state) {
        Guia ficha(*Dados);
        // The same professional that the attendance names in MEDRESP; it is set before prepare(),
        // which computes the guide.
        ficha.w_MedResp = 1;
        paginas = ficha.prepare();
        benchmark::DoNotOptimize(ficha.render().pageCount());
    }
    // 200 / 5 = 40 pages, tested for equality, so both lost lines and extra pages turn the
    // measurement into an error. The value tested is the one from the last iteration.
    if (paginas != kLinhas / 5)
        state.SkipWithError("the guide did not print five lines a page");
    state.counters["meta_ms"] = metaMs;
}

// The layouts differ only in the type and the goal passed on, so a new one needs just such a
// function and its registration below.
void sadt030001(benchmark::State& state)
{
    duasPassagens<TFichaTissSADT_03_00_01>(state, 100);
}

void sadtAntiga(benchmark::State& state)
{
    duasPassagens<TFicha_Tiss2>(state, 85);
}

// Three iterations are fixed here, instead of letting the library choose how many to run.
BENCHMARK(sadt030001)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(sadtAntiga)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
