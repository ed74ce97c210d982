// A stay of 20 periods holding 2,000 procedure items in runs of like items and 2,000
// material items. The inpatient summary guide condensed item by item, both passes of
// the preview (counting and pages): goal under 1 s (meta_ms; 317-412 ms on the
// optimised build at load 3-9). The auditor's account of the stay's items: goal under
// 220 ms (69-81 ms). The grouped layout's two procedures over the same stay, condensed,
// every row fetched: goal under 170 ms (55-90 ms).
#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xFichaContaGeral.h"
#include "billing/tiss_guides/xFicha_InternaTISS.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

// Builds one hospital stay in a scratch Firebird database and times three readings of it: the
// condensed summary guide, the auditor's account and the grouped layout's procedures. The
// benchmarks share one database and one Dados, made by whichever of them runs first, so that each
// can also run alone. Filling the tables happens before the timed loops. After its loop each
// benchmark checks that something was produced, since an empty result would pass for a very fast
// one.
int itens()
{
    // One figure sizes both the procedure items and the material items, so the two loads grow and
    // shrink together.
    return medida::Escala(2000);
}

// Called by every benchmark, but works once: the static keeps the database from being filled
// again, and the test on Dados keeps the datasets from being set up again.
void prepara()
{
    static medida::BancoMedida banco(QStringLiteral("resumo.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CNPJ) VALUES (1, 'HOSPITAL', '12345678000199')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO) VALUES (1, 'PLANO', 9)"));
        db::exec(d, QStringLiteral("INSERT INTO ESPECIALIDADE (CODESP, NOME, CBO) VALUES ('0001', 'CLINICA', '225125')"));
        // Ten professionals, because the procedure items below cite numbers 1 to 10.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10) DO BEGIN "
                                   "INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, A_CPF, ESPECIAL) VALUES "
                                   "(:I, 'PROFISSIONAL ' || :I, 'S', LPAD(:I, 11, '0'), '0001'); I = I + 1; END END"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO) VALUES "
                                   "(1, 'PACIENTE', DATE '1980-01-01', 'F', 1)"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                                   "MEDRESP, CODIGO, A_CODIGO1, FATURA) VALUES (1, 1, 1, 3, DATE '2026-01-01', "
                                   "DATE '2026-01-01', 1, 1, 1, 0)"));
        for (int p = 1; p <= 20; ++p)
            db::exec(d, QStringLiteral("INSERT INTO INTER2 (INTER2NO, CODIGOINT, TRATAMENTO, CONVENIO, A_DATA, A_DATAFIM) "
                                       "VALUES (%1, 1, %1, 1, DATE '2026-01-01' + %1, DATE '2026-01-02' + %1)")
                            .arg(p));
        // The type letter and ORDEM come from the same remainder, so they go together: service 1
        // takes the second letter, E, with order 1, and service 11 takes the first, C, with order
        // 0.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
                                   "INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA, ATIVO, A_TIPO, ORDEM, "
                                   "TABPADRAOTISS) VALUES (:I, LPAD(:I, 8, '1'), 'PROCEDIMENTO ' || :I, 1, 'S', SUBSTRING("
                                   "'CEHMOPQRSUV' FROM MOD(:I, 11) + 1 FOR 1), MOD(:I, 11), '22'); I = I + 1; END END"));
        // Runs of five like items, so that condensing has work to do.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                   "INSERT INTO INTER3 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOSERV, CODIGOAMB, "
                                   "A_MEDICOS, QUANTIDADE, VALOR, COBRAR, DHE, CODESP) VALUES (1, MOD(:I, 20) + 1, "
                                   "DATE '2026-01-02', TIMESTAMP '1899-12-30 10:00:00', MOD(:I / 5, 40) + 1, "
                                   "LPAD(MOD(:I / 5, 40) + 1, 8, '1'), MOD(:I / 200, 10) + 1, 1, 10.5, 'S', 'N', '0001'); "
                                   "I = I + 1; END END")
                        .arg(itens()));
        // The 40 products share two codes, one for even numbers and another for odd ones.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
                                   "INSERT INTO MATMED (CODIGOMM, A_NOME, A_CODAMB) VALUES (:I, 'PRODUTO ' || :I, "
                                   "IIF(MOD(:I, 2) = 0, '72140011', '72140046')); I = I + 1; END END"));
        // As 40 is a multiple of 20, a product stays in one period: product 1 comes at I = 0, 40,
        // 80, each time in period 1. Its dates differ, though: 2 January for I = 0 and 7 January
        // for I = 40, as MOD(40, 7) is 5.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                   "INSERT INTO INTER32 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOMM, QUANTIDADE, "
                                   "VALOR, COBRAR) VALUES (1, MOD(:I, 20) + 1, DATE '2026-01-02' + MOD(:I, 7), "
                                   "TIMESTAMP '1899-12-30 10:00:00', MOD(:I, 40) + 1, 1, 2.5, 'S'); I = I + 1; END END")
                        .arg(itens()));
    });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        LigaRegrasItensConta(*Dados);
        Dados->Vendedor->open();
        // Needs the open dataset of the line before, and leaves it on the user inserted above.
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        Dados->CPS1->open();
        Dados->Convenio->open();
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), 1);
    }
}

void resumoDeVintePeriodos(benchmark::State& state)
{
    prepara();
    EscolhasResumoInternacao escolhas;
    // The single attendance inserted by prepara, whose number the periods and items carry as
    // CODIGOINT.
    escolhas.codigocps = 1;
    for (int p = 1; p <= 20; ++p)
        escolhas.periodos << p;
    escolhas.condensa = CondensaResumo::Sim;
    int paginas = 0;
    for (auto _ : state) {
        // A new guide in each iteration, so building and destroying it are part of the time and no
        // result is carried over.
        TFicha_InternaTISS ficha(*Dados, escolhas);
        paginas = ficha.prepare();
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["meta_ms"] = 1000;
    if (paginas < 1)
        state.SkipWithError("the guide printed no page");
}

BENCHMARK(resumoDeVintePeriodos)->Unit(benchmark::kMillisecond)->Iterations(3);

void contaDaAuditoria(benchmark::State& state)
{
    prepara();
    QList<int> tratamentos;
    for (int p = 1; p <= 20; ++p)
        tratamentos << p;
    int paginas = 0;
    for (auto _ : state) {
        // The two dates enclose the stay's items, which fall between 2 and 8 January.
        TFicha_ContaGeral conta(*Dados, 1, tratamentos, QDate(2026, 1, 1), QDate(2026, 2, 28));
        paginas = conta.prepare();
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["meta_ms"] = 220;
    if (paginas < 1)
        state.SkipWithError("the account printed no page");
}

BENCHMARK(contaDaAuditoria)->Unit(benchmark::kMillisecond)->Iterations(3);

void procedimentosDaGuiaAgrupada(benchmark::State& state)
{
    prepara();
    QStringList tratamentos;
    for (int p = 1; p <= 20; ++p)
        tratamentos << QString::number(p);
    int linhas = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the check after the loop judges one reading rather than the
        // sum of three.
        linhas = 0;
        db::Statement cabecalho(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        cabecalho.setSql(QStringLiteral("SELECT * FROM TISS_INTERNACAO(1, :T, 1, 'S', 'V', '', NULL, NULL)"));
        // The twenty periods travel as one text parameter, 1,2,3 and so on up to 20, not as a
        // parameter each.
        cabecalho.param(QStringLiteral("T")).setValue(tratamentos.join(QLatin1Char(',')));
        cabecalho.execute();
        // A selectable procedure in Firebird produces rows as they are fetched, so the reading
        // must go to the end for its whole cost to be counted.
        while (cabecalho.next())
            ++linhas;
        // Inside the loop this name hides the function itens().
        db::Statement itens(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        itens.setSql(QStringLiteral("SELECT * FROM TISS_INTERNACAO_ITEM(1, :T, 1, 'S', 'V', '', NULL, NULL, 'S', 'N') "
                                    "ORDER BY PAGINA, TIPOORDEM, QTDEPROC"));
        itens.param(QStringLiteral("T")).setValue(tratamentos.join(QLatin1Char(',')));
        itens.execute();
        while (itens.next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["meta_ms"] = 170;
    // The count covers both procedures, so fewer than two rows means at least one of them gave
    // nothing.
    if (linhas < 2)
        state.SkipWithError("the procedures gave no item");
}

BENCHMARK(procedimentosDaGuiaAgrupada)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // No benchmark releases Dados, because the next one uses it again; the release is handed to
    // RodaMedidas instead.
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
