// The sheet of all attendances with the history text of a long-followed patient: about
// 100 pages written to a PDF. Goal: under 1 s (meta_ms; 330-380 ms on the optimised
// build at load 8): the clerk waits for it at the counter.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "consultation/fichas/xFicha_CPSMed3.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Statement.h"
#include "platform/report/Memo.h"

namespace {

constexpr int kAtendimento = 10;

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("fichas.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (1, 'PACIENTE HISTORICO')"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT) VALUES "
                                   "(%1, 1, 1, 1, CURRENT_DATE)")
                        .arg(kAtendimento));
    });
    return b;
}

// The history box's text: 340 attendances of about 20 lines each.
QString historico()
{
    QStringList linhas;
    for (int i = 1; i <= 340; ++i) {
        linhas << QStringLiteral("Atendimento %1 - 01/01/2025 - CLINICA MEDICA - DR CARLOS").arg(i);
        for (int j = 0; j < 18; ++j)
            linhas << QStringLiteral("  Queixa, exame e conduta do atendimento %1, linha %2 do texto clínico.").arg(i).arg(j);
        linhas << QString();
    }
    return linhas.join(QLatin1Char('\n'));
}

void fichaDeTodosOsAtendimentosEmPdf(benchmark::State& state)
{
    if (!Dados) {
        medida::CriaDadosSobre(banco());
        Dados->Empresas->open();
    }
    TFicha_CPSMed3 ficha;
    ficha.codigocps = kAtendimento;
    ficha.qrmExCompl->lines = QStringList{historico()};
    QTemporaryDir pasta;
    int paginas = 0;
    for (auto _ : state) {
        ficha.ExportaPdf(pasta.filePath(QStringLiteral("prontuario.pdf")));
        paginas = ficha.document().pageCount();
    }
    state.counters["paginas"] = paginas;
    state.counters["meta_ms"] = 1000;
    if (paginas < 95)
        state.SkipWithError(("the history did not fill about 100 pages: " + std::to_string(paginas)).c_str());
}
BENCHMARK(fichaDeTodosOsAtendimentosEmPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
