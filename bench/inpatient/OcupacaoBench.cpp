// The bed listing every board and list reads, on an embedded database of this machine:
// OCUPLEITO2020 over 300 beds and 20,000 bed moves (300 open admissions with 10 moves
// each, 3,400 discharged ones with 5). Prints the times of the occupied beds and of the
// full listing; the goal is under 50 ms. Then the bed board's activation over 500
// inpatients, and the bed check of an admission over 300,000 past attendances.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QDate>
#include <QLabel>

#include "core/xPrograma.h"
#include "data/xDados.h"
#include "inpatient/beds/xOcupLeito.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// The constructor only hands a database file name and the filling function to the base; the
// benchmark functions then work on the base's banco. Each environment here uses a file name of its
// own, so their rows do not mix.
struct Ambiente : medida::BancoMedida {
    Ambiente() : BancoMedida(QStringLiteral("main.fdb"), preenche) {}

    // Codes are given by hand in two ranges that cannot meet: open admissions take 1 to 300,
    // discharged ones 1001 to 4400. For open admission 5, move 1 goes to bed MOD(5 + 7, 300) + 1 =
    // 13 and move 10 to bed 5, dated ten days ago. The latest discharged stay began 101 days ago
    // and ended 91 days ago, with its last move five days after the entry, so none of them reaches
    // today.
    static void preenche(db::Database& banco)
    {
        // Sends one statement at a time, in the order written; the ward and the beds go in before
        // the admissions and moves that name them.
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

// Uses the steady clock, so a change of the system time during a run cannot distort a figure. The
// result keeps its fractions of a millisecond.
double ms(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// Runs the listing in a transaction of its own and returns the milliseconds it took, leaving the
// number of rows in linhas. The flag is written into the SQL text between quotes, not bound as a
// parameter; the callers pass the literals "S" and "N".
double lista(db::Database& banco, const char* flag, int& linhas)
{
    db::Transaction tr(banco);
    db::Statement q(banco, &tr);
    q.setSql(QStringLiteral("SELECT CODLEITO, CODIGOCPS FROM OCUPLEITO2020(CURRENT_DATE, '%1')").arg(QLatin1String(flag)));
    // The clock starts once the transaction is open and the text is set, and is read before the
    // commit, so the figure holds the execution and the fetching alone.
    const auto inicio = std::chrono::steady_clock::now();
    q.execute();
    linhas = 0;
    // A selectable procedure in Firebird produces its rows as they are fetched, so reading to the
    // end is part of the work measured; timing execute() alone could miss most of it.
    while (q.next())
        ++linhas;
    const double t = ms(inicio);
    tr.commit();
    return t;
}

// Both listings run in each repetition, but just the occupied beds feed the benchmark's own
// figure; the full listing appears in the printed line only.
void ocupacao(benchmark::State& state)
{
    // Static, so the database is filled on the first entry, before the timed loop, and is kept if
    // the function is entered again.
    static Ambiente ambiente;
    double ocupados = 0, todos = 0;
    int linhasOcupados = 0, linhasTodos = 0;
    for (auto _ : state) {
        ocupados = lista(ambiente.banco, "S", linhasOcupados);
        todos = lista(ambiente.banco, "N", linhasTodos);
        // The library expects seconds: 42 ms is handed over as 0.042.
        state.SetIterationTime(ocupados / 1000);
    }
    // Printed after the loop, so these are the values of the last repetition, not an average.
    std::printf("OCUPLEITO2020 'S' (%d leitos ocupados de 300, 20.000 movimentos): %.1f ms (meta: abaixo de 50 ms)\n",
                linhasOcupados, ocupados);
    std::printf("OCUPLEITO2020 'N' (%d linhas): %.1f ms\n", linhasTodos, todos);
}

// UseManualTime makes the library report what SetIterationTime was given instead of its own clock.
// The fixed count keeps it from choosing how often to repeat.
BENCHMARK(ocupacao)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The bed check every admission runs with the bed's row locked (who else is in this bed
// today), over 300,000 past attendances: four in five outpatient visits (half of them
// never closed), one in five inpatient stays discharged long ago with one bed move each;
// 30 stays in course in 40 beds. The goal is under 20 ms for a free and a taken bed.
struct Historico : medida::BancoMedida {
    Historico() : BancoMedida(QStringLiteral("historico.fdb"), preenche) {}

    // The past attendances take codes 1 to 300000 and the stays in course 300001 to 300030, so the
    // two loops never give the same code.
    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        linha("INSERT INTO ALAS (A_ALA, A_NOME) VALUES (1, 'CLINICA')");
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
              "INSERT INTO LEITOS (LEITO, A_NOME, A_GRUPO, A_ATIVO, ESTADO) VALUES (:I, 'L' || :I, 1, 'S', '1'); "
              "I = I + 1; END END");
        // Every fifth code is an inpatient stay with a bed and a move; the others get neither.
        // Code 10 enters 20 days ago and leaves 15 days ago. Code 12 is an outpatient visit and,
        // being even, keeps a null DATASAIDA; code 11 closes on its day of entry. The newest entry
        // is ten days old and a stay lasts five, so no past stay reaches today.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE ENTRADA DATE; BEGIN WHILE (I <= 300000) DO BEGIN "
              "ENTRADA = CURRENT_DATE - 10 - MOD(:I, 3650); "
              "IF (MOD(:I, 5) = 0) THEN BEGIN "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, A_LEITO, A_DATAFAT, DATASAIDA) "
              "VALUES (:I, MOD(:I, 20000) + 1, 3, 1, MOD(:I, 40) + 1, :ENTRADA, :ENTRADA + 5); "
              "INSERT INTO INTER4 (CODIGOINT, LEITO, A_ALA, DATA, HORA, CODIGO) "
              "VALUES (:I, MOD(:I, 40) + 1, 1, :ENTRADA, '1899-12-30 08:00', 1); END "
              "ELSE INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, A_DATAFAT, DATASAIDA) "
              "VALUES (:I, MOD(:I, 20000) + 1, 1, 1, :ENTRADA, IIF(MOD(:I, 2) = 0, NULL, :ENTRADA)); "
              "I = I + 1; END END");
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 30) DO BEGIN "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, A_LEITO, A_DATAFAT) "
              "VALUES (300000 + :I, :I, 3, 1, :I, CURRENT_DATE - 2); "
              "INSERT INTO INTER4 (CODIGOINT, LEITO, A_ALA, DATA, HORA, CODIGO) "
              "VALUES (300000 + :I, :I, 1, CURRENT_DATE - 2, '1899-12-30 10:00', 1); I = I + 1; END END");
        // The rows above carry explicit codes up to 300030; the sequence is moved beyond all of
        // them.
        linha("ALTER SEQUENCE GEN_CPS1 RESTART WITH 400000");
    }
};

// Returns the milliseconds of one check and puts in codigo the lowest admission code found in the
// bed, or 0 when the bed is free. The conditions and the ordering apply to what the procedure
// returns, so Firebird has to take all its rows before it can give the first one; FIRST 1 does not
// shorten that work.
double ocupante(db::Database& banco, int leito, int& codigo)
{
    db::Transaction tr(banco);
    db::Statement q(banco, &tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM OCUPLEITO2018(:DATA, 'S') WHERE CODLEITO = :LEITO AND "
                            "CODIGOCPS <> :PROPRIO ORDER BY CODIGOCPS"));
    q.param("DATA").setValue(QDate::currentDate());
    q.param("LEITO").setValue(leito);
    // Codes in this database start at 1, so -1 excludes no admission and any occupant counts.
    q.param("PROPRIO").setValue(-1);
    const auto inicio = std::chrono::steady_clock::now();
    q.execute();
    // The fetch stays inside the timing; at most one row can come, so there is no loop.
    codigo = q.next() ? q.value(0).toInt() : 0;
    const double t = ms(inicio);
    tr.commit();
    return t;
}

void verificacaoLeito(benchmark::State& state)
{
    static Historico ambiente;
    double livre = 0, ocupado = 0;
    int nenhum = 0, quem = 0;
    for (auto _ : state) {
        // Bed 35 is above the 30 taken ones, so this query returns no row; bed 5 holds admission
        // 300005, the code printed at the end.
        livre = ocupante(ambiente.banco, 35, nenhum);
        ocupado = ocupante(ambiente.banco, 5, quem);
        // The slower of the two counts, since the goal has to hold for both beds: 8 and 12 ms give
        // 0.012 s.
        state.SetIterationTime(std::max(livre, ocupado) / 1000);
    }
    std::printf("Verificação do leito na internação (300.000 atendimentos passados, 30 internados): leito livre %.1f ms, "
                "leito ocupado %.1f ms (atendimento %d) (meta: abaixo de 20 ms)\n",
                livre, ocupado, quem);
}

BENCHMARK(verificacaoLeito)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The bed board's activation over 500 inpatients: the count of the whole list and its
// first page of nine with what each row adds. The goal is under 300 ms.
struct Quinhentos : medida::BancoMedida {
    Quinhentos() : BancoMedida(QStringLiteral("board.fdb"), preenche) {}

    // The single rows come first because the loop refers to them by number: plan 1, doctor 40 and
    // ward 1.
    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        linha("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')");
        linha("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')");
        linha("INSERT INTO MEDICOS (A_MEDICOS, A_NOME) VALUES (40, 'MEDICO')");
        linha("INSERT INTO ALAS (A_ALA, A_NOME) VALUES (1, 'CLINICA')");
        // One number ties each inpatient together: patient 7 has admission 7 in bed 7, one move
        // three days ago and one vital signs entry stamped with the time of the filling. No two
        // inpatients share a bed.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
              "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, SEXO, NASC, MAE) VALUES (:I, 'PACIENTE ' || LPAD(:I, 5, '0'), "
              "'F', '1970-01-01', 'MAE'); "
              "INSERT INTO LEITOS (LEITO, A_NOME, A_GRUPO, A_ATIVO) VALUES (:I, 'L' || :I, 1, 'S'); "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, A_LEITO, A_DATAFAT) "
              "VALUES (:I, :I, 3, 1, 40, :I, CURRENT_DATE - 3); "
              "INSERT INTO INTER4 (CODIGOINT, LEITO, A_ALA, DATA, HORA, CODIGO) VALUES (:I, :I, 1, CURRENT_DATE - 3, "
              "'1899-12-30 10:00', 1); "
              "INSERT INTO EVOLUCAOENF (CODIGOCPS, TIPO, DATAHORA, CONTEUDO, TEMPERATURA, FC) "
              "VALUES (:I, '7', CURRENT_TIMESTAMP, 'SINAIS VITAIS', 37.5, 95); I = I + 1; END END");
    }
};

// Times FormActivate alone; creating the board stays outside. The same board is activated in each
// repetition, and the printed time is that of the last one, when the board has been active before.
void quadro(benchmark::State& state)
{
    static Quinhentos ambiente;
    medida::CriaDadosSobre(ambiente);
    // The two lists are filled in step, the name in one and its value at the same index in the
    // other, before the board is created.
    VetorConfig = QStringList{"NUMEROTOTALVETOR"};
    VetorConfigVal = QStringList{"1"};
    auto* board = new TOcupLeito;
    double tempo = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        board->FormActivate();
        tempo = ms(inicio);
        state.SetIterationTime(tempo / 1000);
    }
    // The text is copied before the board is deleted, because the label is reached through it. The
    // board goes before DestroiDados, so the data module outlives it.
    const QString total = board->w_TotalPac->text();
    delete board;
    DestroiDados();
    std::printf("Quadro de leitos (%s internados, contagem e primeira página): %.1f ms (meta: abaixo de 300 ms)\n",
                qPrintable(total), tempo);
}

BENCHMARK(quadro)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The BENCHMARK lines register their functions during static initialisation, so the list is
// complete when main starts.
int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
