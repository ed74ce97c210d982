// The nursing chart opened on an attendance with 200 notes of every kind, as the main
// window's shortcut opens it: created, maximised in the window's area, activated and
// aimed at the diarist notes, then destroyed for the next round. Goal: under 330 ms
// (meta_ms; 93-130 ms on the optimised build at load 8).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

constexpr int kNotasAbertura = 200;
constexpr int kAtendimentoAbertura = 3;

medida::BancoMedida& bancoAbertura()
{
    static medida::BancoMedida b(QStringLiteral("abertura.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, A_CREMEB) VALUES (5, 'DR CARLOS', '4567')"));
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, MEDICO) VALUES (7, 'MARIA', 'S', 5)"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (1, 'PACIENTE')"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT) VALUES "
                                   "(%1, 1, 1, 3, CURRENT_DATE - 10)")
                        .arg(kAtendimentoAbertura));
        // The kinds in turn; the physicians' notes split between diarist and on-duty.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO EVOLUCAOENF (CODIGOCPS, TIPO, TIPOMED, USER1, DATAHORA, CONTEUDO) VALUES "
                                   "(%2, SUBSTRING('1234567' FROM MOD(:I, 7) + 1 FOR 1), "
                                   "IIF(MOD(:I, 2) = 0, '1', '0'), 7, "
                                   "DATEADD(-:I * 60 MINUTE TO CURRENT_TIMESTAMP), "
                                   "'{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\viewkind4\\uc1\\pard"
                                   "\\f0\\fs20 Paciente em leito, consciente e orientado, sem queixas. Nota ' || :I || "
                                   "'\\par Mantida a prescri\\''e7\\''e3o do dia.\\par}'); I = I + 1; END END")
                        .arg(kNotasAbertura)
                        .arg(kAtendimentoAbertura));
        db::exec(d, QStringLiteral("INSERT INTO AVALIACAOENF (CODIGOCPS, DATAHORA, DIETAZERO, ELIMINACAOINTES) "
                                   "VALUES (%1, CURRENT_TIMESTAMP - 1, '1', '1')")
                        .arg(kAtendimentoAbertura));
    });
    return b;
}

void aberturaDaCarta(benchmark::State& state)
{
    if (!Dados) {
        // The connections module and the data module as the program makes them.
        medida::CriaDadosPeloSGBD(bancoAbertura(), 7);
        Dados->PosicionaNaChave(*Dados->CPS1, kAtendimentoAbertura);
    }
    QMdiArea area;
    area.resize(1366, 700);
    area.show();
    int linhas = 0;
    for (auto _ : state) {
        TCad_Enfermagem* carta = TCad_Enfermagem::Abre(area, *Dados);
        // What the window paints before the user sees it.
        QApplication::processEvents();
        linhas = carta->Evolucao->recordCount();
        state.PauseTiming();
        TCad_Enfermagem::Destroi();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (linhas == 0)
        state.SkipWithError("the diarist notes did not load");
    state.counters["notas"] = linhas;
    state.counters["meta_ms"] = 330;
}
BENCHMARK(aberturaDaCarta)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace WS_UNIDADE
}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
