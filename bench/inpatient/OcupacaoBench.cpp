// The bed listing every board and list reads, on an embedded database of this machine:
// OCUPLEITO2020 over 300 beds and 20,000 bed moves (300 open admissions with 10 moves
// each, 3,400 discharged ones with 5). Prints the times of the occupied beds and of the
// full listing; the goal is under 50 ms.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

struct Ambiente : medida::BancoMedida {
    Ambiente() : BancoMedida(QStringLiteral("main.fdb"), preenche) {}

    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        linha("INSERT INTO ALAS (A_ALA, A_NOME) VALUES (1, 'CLINICA')");
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
              "INSERT INTO LEITOS (LEITO, A_NOME, A_GRUPO, A_ATIVO, ESTADO) VALUES (:I, 'L' || :I, 1, 'S', '1'); "
              "I = I + 1; END END");
        // Open admissions: ten moves each, the newest in a bed of its own.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= 300) DO BEGIN "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, A_LEITO, A_DATAFAT) "
              "VALUES (:I, :I, 3, 1, :I, CURRENT_DATE - 20); J = 1; WHILE (J <= 10) DO BEGIN "
              "INSERT INTO INTER4 (CODIGOINT, LEITO, A_ALA, DATA, HORA, CODIGO) VALUES (:I, "
              "IIF(:J = 10, :I, MOD(:I + :J * 7, 300) + 1), 1, CURRENT_DATE - 20 + :J, '1899-12-30 10:00', 1); "
              "J = J + 1; END I = I + 1; END END");
        // Discharged admissions: five moves each, spread over the beds.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= 3400) DO BEGIN "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, A_LEITO, A_DATAFAT, DATASAIDA) "
              "VALUES (1000 + :I, :I, 3, 1, MOD(:I, 300) + 1, CURRENT_DATE - 400 + MOD(:I, 300), "
              "CURRENT_DATE - 390 + MOD(:I, 300)); J = 1; WHILE (J <= 5) DO BEGIN "
              "INSERT INTO INTER4 (CODIGOINT, LEITO, A_ALA, DATA, HORA, CODIGO) VALUES (1000 + :I, "
              "MOD(:I * 3 + :J, 300) + 1, 1, CURRENT_DATE - 400 + MOD(:I, 300) + :J, '1899-12-30 08:00', 1); "
              "J = J + 1; END I = I + 1; END END");
    }
};

double ms(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

double lista(db::Database& banco, const char* flag, int& linhas)
{
    db::Transaction tr(banco);
    db::Statement q(banco, &tr);
    q.setSql(QStringLiteral("SELECT CODLEITO, CODIGOCPS FROM OCUPLEITO2020(CURRENT_DATE, '%1')").arg(QLatin1String(flag)));
    const auto inicio = std::chrono::steady_clock::now();
    q.execute();
    linhas = 0;
    while (q.next())
        ++linhas;
    const double t = ms(inicio);
    tr.commit();
    return t;
}

void ocupacao(benchmark::State& state)
{
    static Ambiente ambiente;
    double ocupados = 0, todos = 0;
    int linhasOcupados = 0, linhasTodos = 0;
    for (auto _ : state) {
        ocupados = lista(ambiente.banco, "S", linhasOcupados);
        todos = lista(ambiente.banco, "N", linhasTodos);
        state.SetIterationTime(ocupados / 1000);
    }
    std::printf("OCUPLEITO2020 'S' (%d leitos ocupados de 300, 20.000 movimentos): %.1f ms (meta: abaixo de 50 ms)\n",
                linhasOcupados, ocupados);
    std::printf("OCUPLEITO2020 'N' (%d linhas): %.1f ms\n", linhasTodos, todos);
}

BENCHMARK(ocupacao)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
