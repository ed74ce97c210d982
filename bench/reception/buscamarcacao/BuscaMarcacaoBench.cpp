// The search page of the appointment book over 300,000 appointments: a patient's
// appointments by key (goal: under 2 ms a search, meta_ms; about 0.7 ms on the optimised
// build at load 16: an index lookup, which a read of the book would make a hundred times
// longer) and by a part of the booked name found
// anywhere in it (goal: under 1 s a search, meta_ms; about 480 ms at load 40).
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

const int kMarcacoes = medida::Escala(300000);
const int kPacientes = kMarcacoes / 6;   // six appointments each

TRegMarcacao* livro = nullptr;

TRegMarcacao& abreLivro()
{
    static medida::BancoMedida banco(QStringLiteral("buscamarcacao.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO GRUPOMED (A_GRUPOM, A_NOMEGRUPO) VALUES (1, 'CLINICA')"));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
                                   "INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, AMB, A_GRUPOM) "
                                   "VALUES (:I, 'DR ' || :I, 'S', 'S', 1); I = I + 1; END END"));
        // Every patient has six appointments spread over a year and forty agendas.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, STATUS, CONVENIO, PACIENTE, "
                                   "CODIGOPAC) VALUES (:I, MOD(:I, 40) + 1, DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01'), "
                                   "DATEADD(MOD(:I, 60) * 10 MINUTE TO TIME '07:00'), 1, 1, "
                                   "'PACIENTE ' || %2 || ' DA SILVA', MOD(:I, %3) + 1); I = I + 1; END END")
                        .arg(kMarcacoes)
                        .arg(medida::TresLetras())
                        .arg(kPacientes));
    });
    if (!livro) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        livro = new TRegMarcacao;
        livro->FormCreate();
    }
    return *livro;
}

void buscaPorChave(benchmark::State& state)
{
    TRegMarcacao& f = abreLivro();
    int paciente = 1;
    for (auto _ : state) {
        paciente = paciente % kPacientes + 7919 % kPacientes;
        f.edBuscaPac->setText(QString::number(paciente));
        benchmark::DoNotOptimize(f.BuscaMarcacao->recordCount());
    }
    if (f.BuscaMarcacao->isEmpty())
        state.SkipWithError("the patient's appointments were not found");
    state.counters["meta_ms"] = 2;
}

BENCHMARK(buscaPorChave)->Unit(benchmark::kMillisecond)->Iterations(50);

void buscaPorParteDoNome(benchmark::State& state)
{
    TRegMarcacao& f = abreLivro();
    const QString partes[] = {QStringLiteral("bcd"), QStringLiteral("Xy"), QStringLiteral("QRS DA")};
    int i = 0;
    for (auto _ : state) {
        f.edBuscaPacNome->setText(partes[i++ % 3]);
        f.SpeedButton1Click();
        f.BuscaMarcacao->last();   // every row read, as the grid would to its end
        benchmark::DoNotOptimize(f.BuscaMarcacao->recordCount());
    }
    if (f.BuscaMarcacao->isEmpty())
        state.SkipWithError("no name held the part");
    state.counters["meta_ms"] = 1000;
}

BENCHMARK(buscaPorParteDoNome)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete livro;
        DestroiDados();
    });
}
