// The audit frame loaded for a 60-day stay whose one period holds 5,000 account lines
// (procedures and materials): the periods, the lists of the pages and the types present.
// Goal: under 180 ms a load (meta_ms; 52-91 ms on the optimised build at load 6-9): the
// auditor loads each stay in turn.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "billing/internacao/xFrAuditoria.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

TfrAuditoria* q = nullptr;

int linhas()
{
    return medida::Escala(5000);
}

TfrAuditoria& quadro()
{
    static medida::BancoMedida banco(QStringLiteral("auditoria.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO) VALUES (1, 'PLANO', 9)"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO) VALUES (1, 'DR PAULO', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO) VALUES "
                                   "(1, 'PACIENTE', DATE '1980-01-01', 'F', 1)"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                                   "MEDRESP, CODIGO, A_CODIGO1, FATURA) VALUES (1, 1, 1, 3, DATE '2026-01-01', "
                                   "DATE '2026-01-01', 1, 1, 1, 0)"));
        db::exec(d, QStringLiteral("INSERT INTO INTER2 (INTER2NO, CODIGOINT, TRATAMENTO, CONVENIO, A_DATA, A_DATAFIM, FATURA) "
                                   "VALUES (1, 1, 1, 1, DATE '2026-01-01', DATE '2026-03-01', '1')"));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
                                   "INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA, ATIVO, A_TIPO) VALUES (:I, "
                                   "LPAD(:I, 8, '1'), 'PROCEDIMENTO ' || :I, 1, 'S', SUBSTRING('ABCDEGHMNOPRSTUVX' "
                                   "FROM MOD(:I, 17) + 1 FOR 1)); "
                                   "INSERT INTO MATMED (CODIGOMM, A_NOME, A_CODAMB) VALUES (:I, 'PRODUTO ' || :I, "
                                   "IIF(MOD(:I, 2) = 0, '72140011', '72140046')); "
                                   "I = I + 1; END END"));
        // Half procedure lines, half material lines, spread over the 60 days.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO INTER3 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOSERV, CODIGOAMB, "
                                   "A_MEDICOS, QUANTIDADE, VALOR, COBRAR) VALUES (1, 1, DATEADD(MOD(:I, 60) DAY TO "
                                   "DATE '2026-01-01'), CURRENT_TIMESTAMP, MOD(:I, 40) + 1, LPAD(MOD(:I, 40) + 1, 8, '1'), "
                                   "1, 1, 10.5, 'S'); "
                                   "INSERT INTO INTER32 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOMM, QUANTIDADE, "
                                   "VALOR, COBRAR) VALUES (1, 1, DATEADD(MOD(:I, 60) DAY TO DATE '2026-01-01'), "
                                   "CURRENT_TIMESTAMP, MOD(:I, 40) + 1, 1, 2.5, 'S'); "
                                   "I = I + 1; END END")
                        .arg(linhas() / 2));
    });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        q = new TfrAuditoria(*Dados);
    }
    return *q;
}

void carregaEstadiaDeSessentaDias(benchmark::State& state)
{
    TfrAuditoria& f = quadro();
    for (auto _ : state) {
        f.CarregaCPS(1);
        f.Inter3->last();   // the grid lays its rows out down to the last line
        benchmark::DoNotOptimize(f.Inter3->recordCount());
    }
    state.counters["meta_ms"] = 180;
    // The page "Procedimento" lists the procedure half; the material groups are ticked
    // when their page is shown.
    if (f.Inter3->recordCount() != linhas() / 2)
        state.SkipWithError("the lines did not load");
}

BENCHMARK(carregaEstadiaDeSessentaDias)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        // The frame goes before the data module its datasets work on, and before the application.
        delete q;
        q = nullptr;
        DestroiDados();
    });
}
