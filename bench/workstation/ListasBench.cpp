// The main window's work lists on an embedded database of this machine: the inpatient
// list (15 rows with their calculated fields, drawn with the photo cells) over 2,000
// occupied beds, and the reopening of an emergency queue of 300 attendances. Prints the
// times; the goals are under 300 ms and under 150 ms.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "core/xPrograma.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"

namespace {

struct Ambiente : medida::BancoMedida {
    Ambiente() : BancoMedida(QStringLiteral("main.fdb"), preenche) {}

    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        linha("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')");
        linha("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')");
        linha("INSERT INTO MEDICOS (A_MEDICOS, A_NOME) VALUES (40, 'MEDICO')");
        linha("INSERT INTO ESPECIALIDADE (CODESP, NOME) VALUES ('01', 'CLINICA')");
        linha("INSERT INTO ALAS (A_ALA, A_NOME) VALUES (1, 'CLINICA')");
        // 2,000 inpatients, each in a bed of its own with one earlier move, a prescription
        // and an assessment of today; 300 emergency attendances of today.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
              "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, SEXO, NASC, MAE) VALUES (:I, 'PACIENTE ' || LPAD(:I, 5, '0'), "
              "'F', '1970-01-01', 'MAE'); "
              "INSERT INTO LEITOS (LEITO, A_NOME, A_GRUPO, A_ATIVO) VALUES (:I, 'L' || :I, 1, 'S'); "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, A_LEITO, A_DATAFAT) "
              "VALUES (:I, :I, 3, 1, 40, :I, CURRENT_DATE - 3); "
              "INSERT INTO INTER4 (CODIGOINT, LEITO, DATA, HORA) VALUES (:I, :I, CURRENT_DATE - 3, '1899-12-30 10:00'); "
              "INSERT INTO NOTAMED (CODIGOCPS, DATAHORA, IMPRESSO) VALUES (:I, CURRENT_TIMESTAMP, 'N'); "
              "INSERT INTO EVOLUCAOENF (CODIGOCPS, TIPO, DATAHORA, CONTEUDO, TEMPERATURA, FC) "
              "VALUES (:I, '7', CURRENT_TIMESTAMP, 'SINAIS VITAIS', 37.5, 95); I = I + 1; END END");
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, ESPECIALIDADE, A_DATAFAT, A_HORA, "
              "GRAVIDADE, PRIORIDADE) VALUES (10000 + :I, :I, 2, 1, 40, '01', CURRENT_DATE, CURRENT_TIMESTAMP, "
              "SUBSTRING('OLAEZB' FROM MOD(:I, 6) + 1 FOR 1), MOD(:I, 16)); I = I + 1; END END");
    }
};

void listas(benchmark::State& state)
{
    static Ambiente ambiente;
    medida::CriaDadosDaJanela(ambiente);
    Dados->medicoatualsistema = QStringLiteral("40");
    Dados->especialidademedico = QStringLiteral("01");
    auto* principal = new TPrincipal;
    principal->resize(1400, 900);
    principal->DBGridPacientes->resize(1300, 800);

    double internados = 0, emergencia = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        principal->AbreLeitoPac();
        principal->DBGridPacientes->grab();   // every cell drawn, the photos included
        internados = medida::MsDesde(inicio);

        principal->CondicoesEmergencia();
        principal->RecarregaEmergencia();
        inicio = std::chrono::steady_clock::now();
        principal->RecarregaEmergencia();
        emergencia = medida::MsDesde(inicio);
        state.SetIterationTime((internados + emergencia) / 1000);
    }
    delete principal;
    DestroiDados();
    std::printf("Internados (15 linhas sobre 2.000 leitos): %.1f ms (meta: abaixo de 300 ms)\n", internados);
    std::printf("Fila de emergência (300 atendimentos): %.1f ms (meta: abaixo de 150 ms)\n", emergencia);
}

BENCHMARK(listas)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
