// The appointment report of one professional over a month (3,000 slots, most of them
// booked) rendered to PDF. Goal: under 800 ms a report (meta_ms; 250-280 ms on the
// optimised build at load 8-13): the clerk waits for it before printing the month.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "reception/xRelMarcacao.h"

namespace {

// Both the number of rows filled in and the total the printed report is checked against.
constexpr int kHorarios = 3000;

TRelMarcacao& relatorio()
{
    static medida::BancoMedida banco(QStringLiteral("relmarcacao.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO) VALUES (1, 'DR MES', 'S')"));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                        "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, CELULAR) VALUES "
                        "(:I, 'PACIENTE ' || :I, DATE '1980-01-01', '71999998888'); "
                        "INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, STATUS, CODIGOPAC, PACIENTE, CONVENIO, "
                        "CODIGO, OBSERVACAO) VALUES (:I, 1, DATEADD(MOD(:I, 30) DAY TO DATE '2026-03-01'), "
                        "DATEADD(MOD(:I, 100) * 5 MINUTE TO TIMESTAMP '1899-12-30 07:00:00'), MOD(:I, 15), "
                        "IIF(MOD(:I, 5) = 0, NULL, :I), IIF(MOD(:I, 5) = 0, NULL, 'PACIENTE ' || :I), 1, 1, "
                        "'RETORNO'); "
                        "I = I + 1; END END")
                        .arg(kHorarios));
    });
    static std::unique_ptr<TRelMarcacao> r;
    // Dados is null only until the first call. The data module has to exist before the report,
    // which is constructed from it.
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        r = std::make_unique<TRelMarcacao>(*Dados);
    }
    return *r;
}

void mesEmPdf(benchmark::State& state)
{
    TRelMarcacao& r = relatorio();
    QTemporaryDir pasta;
    for (auto _ : state) {
        // The report is prepared again on every pass, so that work is part of the time. FIM is
        // exclusive, midnight of 1 April, which lets in any hour of the 31st.
        r.Prepara(QStringLiteral("Marcacao.A_MEDICOS = :MEDICO AND Marcacao.DATA >= :INICIO AND Marcacao.DATA < :FIM"),
                  {{QStringLiteral("MEDICO"), 1},
                   {QStringLiteral("INICIO"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                   {QStringLiteral("FIM"), QDateTime(QDate(2026, 4, 1), QTime(0, 0))}},
                  QDate(2026, 3, 1), QDate(2026, 3, 31));
        r.xTelefone = true;
        r.exportPdf(pasta.filePath(QStringLiteral("mes.pdf")));
    }
    state.counters["meta_ms"] = 800;
    // A report that printed fewer slots would look fast, so the time counts only if the total
    // equals the 3,000 rows filled in.
    if (r.QtdeTotal != kHorarios)
        state.SkipWithError("the month's slots did not print");
}

BENCHMARK(mesEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
