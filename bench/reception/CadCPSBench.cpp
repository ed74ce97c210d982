// The attendance record open while the shared header moves across 200 attendances of
// every type (outpatient, emergency, inpatient, SUS internments with their daily items
// already in place): each move with the record's refresh. Goal: under 10 ms a move
// (meta_ms; about 3.6 ms on the optimised build at load 22): the clerk steps through the
// list with the record open, and a refresh that read every item again would take ten times.
#include <QApplication>
#include <QMdiArea>
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "reception/record/xCadCPS.h"

namespace {

constexpr int kAtendimentos = 200;

QMdiArea* area = nullptr;

TCad_CPS& cadastro()
{
    static medida::BancoMedida banco(QStringLiteral("atendimentos.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO) VALUES (1, 'PLANO', 9)"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO) VALUES (2, 'SUS', 10)"));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE T SMALLINT; BEGIN WHILE (I <= %1) DO BEGIN "
                        "T = DECODE(MOD(:I, 6), 0, 1, 1, 2, 2, 3, 3, 4, 4, 7, 9); "
                        "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO, GAVETA, GAVETA1) VALUES "
                        "(:I, 'PACIENTE ' || :I, DATEADD(-MOD(:I, 90) YEAR TO DATE '2026-01-01'), 'F', 1, 1, 1); "
                        "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, MEDRESP, CODIGO, "
                        "A_CODIGO1, FATURA, TIPOATEND1, GRUPOSUS, PRINCIPAL, DATASAIDA) VALUES (:I, :I, "
                        "IIF(:T = 7, 2, 1), :T, DATE '2026-01-10', DATE '2026-01-10', 1, 1, 1, 0, IIF(:T IN (3, 7, 9), "
                        "'6', NULL), IIF(:T = 7, '04', NULL), '0303', IIF(:T = 7, DATE '2026-01-12', NULL)); "
                        "IF (:T = 7) THEN INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, GRUPOSUS, QUANTIDADE, A_MEDICOS, "
                        "A_CODMOE, DATA, HORA) VALUES (:I, '02010016', '08', 1, 1, 1, CURRENT_TIMESTAMP, "
                        "CURRENT_TIMESTAMP); "
                        "I = I + 1; END END")
                        .arg(kAtendimentos));
        db::exec(d, QStringLiteral("ALTER SEQUENCE GEN_CPS1 RESTART WITH %1").arg(kAtendimentos));
    });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        area = new QMdiArea;
        Dados->PosicionaNaChave(*Dados->CPS1, 1);
    }
    return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
}

void moveEAtualiza(benchmark::State& state)
{
    TCad_CPS& cadastro_ = cadastro();
    int chave = 0;
    for (auto _ : state) {
        chave = chave % kAtendimentos + 1;
        Dados->PosicionaNaChave(*Dados->CPS1, chave);
        cadastro_.AtualizarPageControl();
        benchmark::DoNotOptimize(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    }
    if (Dados->CPS1->isEmpty())
        state.SkipWithError("the attendances did not load");
    state.counters["meta_ms"] = 10;
}

BENCHMARK(moveEAtualiza)->Unit(benchmark::kMillisecond)->Iterations(kAtendimentos);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        TCad_CPS::Destroi();
        delete area;
        DestroiDados();
    });
}
