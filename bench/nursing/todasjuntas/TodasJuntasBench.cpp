// "Todas Juntas" over an attendance with 500 notes of every kind: the selection read and
// the portrait selection print rendered, as the preview shows it. Goal: under 350 ms
// (meta_ms; 95-146 ms for the 32 pages on the optimised build at load 8): the nurse
// waits for it at the chart, and its layout is in proportion to the notes; a note or a
// page laid out again for each one after it would take seconds on a long stay.
#include <benchmark/benchmark.h>

#include <QDateEdit>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoRetrato.h"
#include "inpatient/nursing/prints/xFiltroLancEvolucao.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"

namespace {
namespace WS_UNIDADE {

constexpr int kNotasJuntas = 500;
constexpr int kAtendimentoJuntas = 2;

medida::BancoMedida& bancoTodasJuntas()
{
    static medida::BancoMedida b(QStringLiteral("todasjuntas.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, A_CREMEB) VALUES (5, 'DR CARLOS', '4567')"));
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, MEDICO, MATRICULA) VALUES "
                                   "(7, 'MARIA', 'S', 5, 321)"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, A_CPF) VALUES (1, 'PACIENTE', '52998224725')"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT) VALUES "
                                   "(%1, 1, 1, 3, CURRENT_DATE - 30)")
                        .arg(kAtendimentoJuntas));
        // Every tenth note signed, the kinds in turn.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO EVOLUCAOENF (CODIGOCPS, TIPO, USER1, DATAHORA, HASH, CONTEUDO) VALUES "
                                   "(%2, SUBSTRING('1234567' FROM MOD(:I, 7) + 1 FOR 1), 7, "
                                   "DATEADD(-:I * 60 MINUTE TO CURRENT_TIMESTAMP), "
                                   "IIF(MOD(:I, 10) = 0, LPAD(:I, 64, 'a'), NULL), "
                                   "'{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\viewkind4\\uc1\\pard"
                                   "\\f0\\fs20 Paciente em leito, consciente e orientado, sem queixas. Nota ' || :I || "
                                   "'\\par Mantida a prescri\\''e7\\''e3o do dia.\\par}'); I = I + 1; END END")
                        .arg(kNotasJuntas)
                        .arg(kAtendimentoJuntas));
    });
    return b;
}

void todasJuntas(benchmark::State& state)
{
    if (!Dados)
        medida::CriaDadosPeloSGBD(bancoTodasJuntas(), 7);
    int paginas = 0;
    SaidaEvolucaoImpressa() = [&paginas](FichaEvolucaoImpressa& f, bool) { paginas = f.render().pageCount(); };
    TFiltroLancEvolucao filtro;
    filtro.pcodigocps = QString::number(kAtendimentoJuntas);
    filtro.De->setDate(QDate::currentDate().addDays(-40));
    for (auto _ : state)
        filtro.Executa(true);
    SaidaEvolucaoImpressa() = nullptr;
    if (filtro.Selecionadas().size() != kNotasJuntas || paginas == 0)
        state.SkipWithError("the notes did not print");
    state.counters["paginas"] = paginas;
    state.counters["meta_ms"] = 350;
}
BENCHMARK(todasJuntas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace WS_UNIDADE
}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
