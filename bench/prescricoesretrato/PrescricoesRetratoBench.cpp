// The report of an attendance's prescriptions: 30 printed prescriptions of 40 scheduled
// items each, rendered as the preview shows them. Goal: under 200 ms (meta_ms; 70-120 ms
// on the optimised build at load 30-40), so that a page that came to cost ten times
// more shows here before a nurse waits on a stay's sixty pages.
#include <benchmark/benchmark.h>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Statement.h"
#include "printing/prescriptions/xRelPrescricaoRetratoVarias.h"

namespace {

// Must equal the CODIGOCPS literal 10 that the seed writes in CPS1 and in each NOTAMED row;
// otherwise the report would be asked for an attendance without prescriptions.
constexpr int kAtendimento = 10;

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("prescricoesretrato.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (1, 'PACIENTE INTERNADO')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, A_CREMEB, UFCREMEB) VALUES (1, 'DR CARLOS', '123', 'BA')"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT) VALUES "
                                   "(10, 1, 1, 3, CURRENT_DATE)"));
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, MATRICULA) VALUES (12, 'ANA ENFERMEIRA', 111)"));
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, MATRICULA) VALUES (13, 'JOAO ENFERMEIRO', 222)"));
        // The loop number is written as the prescription's own key, which lets the 40 item rows
        // refer to it without reading a generated key back: 30 times 40 makes 1,200 items.
        for (int p = 1; p <= 30; ++p) {
            db::exec(d, QStringLiteral("INSERT INTO NOTAMED (A_NOTAMED, CODIGOCPS, A_MEDICOS, DATAHORA, HORAINICIO, IMPRESSO) "
                                       "VALUES (:P, 10, 1, CURRENT_TIMESTAMP, 10, 'S')"),
                     {{QStringLiteral("P"), p}});
            // 12 and 13 are the codes of the two users inserted above, so these columns have
            // matching USUARIOS rows.
            for (int i = 1; i <= 40; ++i)
                db::exec(d, QStringLiteral("INSERT INTO NOTAMED5 (PRESCRICAO, MONITORIZACAO, QX1, QX3, QX5) "
                                           "VALUES (:P, :M, 12, 13, 12)"),
                         {{QStringLiteral("P"), p}, {QStringLiteral("M"), QStringLiteral("CONTROLE %1").arg(i)}});
        }
    });
    return b;
}

void prescricoesEmPrevia(benchmark::State& state)
{
    // The library can enter this function more than once; the data module and the open company
    // table are kept from the first entry.
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco(), 12);
        Dados->Empresas->open();
    }
    // The report is constructed outside the loop and prepared again on each pass, so its
    // construction is not timed. The attendance has to be set before the first Prepara.
    TRelPrescricaoRetratoVarias r;
    r.codigocps = kAtendimento;
    int paginas = 0;
    for (auto _ : state) {
        r.Prepara();
        paginas = r.document().pageCount();
    }
    state.counters["paginas"] = paginas;
    state.counters["meta_ms"] = 200;
    // Only a lower bound: 30 prescriptions give at least 30 pages, and more are accepted because
    // 40 items may run on to a further page. A count of 29 marks the run as failed.
    if (paginas < 30)
        state.SkipWithError(("every prescription starts a page: " + std::to_string(paginas)).c_str());
}
BENCHMARK(prescricoesEmPrevia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The data module is torn down before SGBD is deleted; keep that order. The report is local to
    // the benchmark and is already gone by then.
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
