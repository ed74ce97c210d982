// The nursing chart on an attendance with 2,000 physician notes in rich text: the list
// opened with the plain text of every note, as the grid shows it. Goal: under 350 ms
// (meta_ms; 99-126 ms on the optimised build at load 6-15): the list reopens at each
// change of the chart's filter.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {

constexpr int kNotas = 2000;
constexpr int kAtendimento = 1;

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("carta.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (7, 'MARIA', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (1, 'PACIENTE')"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT) VALUES "
                                   "(%1, 1, 1, 3, CURRENT_DATE - 60)")
                        .arg(kAtendimento));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO EVOLUCAOENF (CODIGOCPS, TIPO, TIPOMED, USER1, DATAHORA, CONTEUDO) VALUES "
                                   "(%2, '2', '1', 7, DATEADD(-:I * 30 MINUTE TO CURRENT_TIMESTAMP), "
                                   "'{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\viewkind4\\uc1\\pard"
                                   "\\f0\\fs20 Paciente em leito, consciente e orientado, sem queixas. Nota ' || :I || "
                                   "'\\par Mantida a prescri\\''e7\\''e3o do dia.\\par}'); I = I + 1; END END")
                        .arg(kNotas)
                        .arg(kAtendimento));
    });
    return b;
}

void notasComTexto(benchmark::State& state)
{
    if (!Dados) {
        // The connections module and the data module as the program makes them.
        medida::CriaDadosPeloSGBD(banco(), 7);
        Dados->PosicionaNaChave(*Dados->CPS1, kAtendimento);
    }
    TCad_Enfermagem carta(*Dados);
    int linhas = 0;
    for (auto _ : state) {
        carta.FiltraEvolucao(QStringLiteral("2"), QStringLiteral("AND TIPOMED='1'"));
        // Every row's plain text, as the lists paint them (without moving the cursor).
        db::DataSet& e = *carta.Evolucao;
        for (int i = 0; i < e.displayRowCount(); ++i)
            e.readDisplayRow(i, [&e] { benchmark::DoNotOptimize(e.field(QStringLiteral("Texto")).asString()); });
        linhas = e.recordCount();
    }
    state.counters["meta_ms"] = 350;
    if (linhas != kNotas)
        state.SkipWithError("the notes did not load");
}
BENCHMARK(notasComTexto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
