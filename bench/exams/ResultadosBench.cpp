// The "Resultados de Exames" window over two days holding 5,000 exam items of 1,000
// attendances (laboratory items with three result values each, imaging items with a
// report): opening the window with its statuses and result values. Goal: under 1 s.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "support/exams/xresultadoexames.h"

namespace {

// Fills a database with exam items and times one opening of the results window over it.
// BancoMedida receives the filling function from Ambiente. The benchmark keeps one Ambiente for
// the whole process, sets Dados over it before creating the window, and destroys Dados after the
// timing.
struct Ambiente : medida::BancoMedida {
    Ambiente() : BancoMedida(QStringLiteral("main.fdb"), preenche) {}

    // Static, so it can go to the base constructor before Ambiente itself is constructed.
    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        linha("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')");
        linha("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')");
        linha("INSERT INTO MEDICOS (A_MEDICOS, A_NOME) VALUES (40, 'MEDICO')");
        linha("INSERT INTO SERVICOS (CODIGOSERV, A_NOME, A_TIPO, LAB, A_CODAMB) VALUES (1, 'HEMOGRAMA', 'E', 'HEM', '40304361')");
        linha("INSERT INTO SERVICOS (CODIGOSERV, A_NOME, A_TIPO, LAB, A_CODAMB) VALUES (2, 'GLICOSE', 'E', 'GLI', '40302040')");
        linha("INSERT INTO SERVICOS (CODIGOSERV, A_NOME, A_TIPO, A_CODAMB) VALUES (3, 'RX TORAX', 'R', '40805018')");
        // Older items the window must leave unread.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
              "INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (:I, 'PACIENTE ' || LPAD(:I, 5, '0')); "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO) VALUES (:I, :I, MOD(:I, 3) + 1, 1); "
              "I = I + 1; END END");
        // An attendance's five items lie 1,000 apart in I, so they share day and status while the
        // service rotates. I = 8 gives attendance 9, service 3, today, status 3 and a signed
        // report; I = 5 gives attendance 6, service 3, yesterday, status 0 and no signature.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C INTEGER; DECLARE S INTEGER; BEGIN "
              "WHILE (I <= 5000) DO BEGIN C = MOD(I, 1000) + 1; S = MOD(I, 3) + 1; "
              "INSERT INTO CPS2 (INDICE, CODIGOCPS2, CODIGOSERV, A_MEDICOS, CODIGOAMB, DATA, HORA, STATUS_LAB) "
              "VALUES (:I, :C, :S, 40, '40304361', CURRENT_DATE - MOD(:I, 2), '1899-12-30 10:00', MOD(:I, 5)); "
              "IF (S = 3) THEN INSERT INTO CPSLAUDO2 (CODIGOCPS2, ASSINATURA1) VALUES (:I, IIF(MOD(:I, 2) = 0, 'DR', NULL)); "
              "I = I + 1; END END");
        // INDICE runs from 10001, clear of the 5,000 items above, and the dates lie 3 to 302 days
        // back, outside the two days measured.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
              "INSERT INTO CPS2 (INDICE, CODIGOCPS2, CODIGOSERV, A_MEDICOS, CODIGOAMB, DATA, HORA) "
              "VALUES (10000 + :I, MOD(:I, 1000) + 1, 1, 40, '40304361', CURRENT_DATE - 3 - MOD(:I, 300), '1899-12-30 10:00'); "
              "I = I + 1; END END");
        // MNM repeats the LAB codes of services 1 and 2. One value has a decimal comma and
        // surrounding spaces.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
              "INSERT INTO CPSLAUDOVAR (CPS, MNM, VALOR) VALUES (:I, 'HEM', ' 12,5 '); "
              "INSERT INTO CPSLAUDOVAR (CPS, MNM, VALOR) VALUES (:I, 'HEM', '40'); "
              "INSERT INTO CPSLAUDOVAR (CPS, MNM, VALOR) VALUES (:I, 'GLI', '98'); I = I + 1; END END");
    }
};

void resultados(benchmark::State& state)
{
    static Ambiente ambiente;
    medida::CriaDadosSobre(ambiente);
    double ms = 0;
    int linhas = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        auto* janela = new Tresultadoexames;
        janela->LAUDOSLAB->last();   // every row fetched with its calculated fields
        // Taken before the count and the delete, so closing the window is not measured.
        ms = medida::MsDesde(inicio);
        linhas = janela->LAUDOSLAB->recordCount();
        delete janela;
        // The library expects seconds: 850 ms is passed as 0.85.
        state.SetIterationTime(ms / 1000);
    }
    DestroiDados();
    std::printf("Resultados de Exames (%d itens de dois dias): %.1f ms (meta: abaixo de 1 s)\n", linhas, ms);
}

// One iteration measures a single first opening, with no warm repeats; without UseManualTime the
// time set in the loop would not be the one reported.
BENCHMARK(resultados)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// No cleanup is passed because the benchmark destroys Dados itself.
int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
