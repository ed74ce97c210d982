// The nursing sheet of a long prescription: 120 medication rows with their schedule cells
// over about ten landscape pages written to a PDF. Goal: under 200 ms (meta_ms; 45-63 ms
// for the 9 pages on the optimised build at load 8-12, 127 ms beside a build): the nurse
// prints it at every change of the prescription.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"

#include "printing/prescriptions/xFicha_Prescricao.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Statement.h"

namespace {

constexpr int kPrescricao = 50;

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("fichaprescricao.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (1, 'PACIENTE INTERNADO')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, A_CREMEB, UFCREMEB) VALUES (1, 'DR CARLOS', '123', 'BA')"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT) VALUES "
                                   "(10, 1, 1, 3, CURRENT_DATE)"));
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, MATRICULA) VALUES (12, 'ANA ENFERMEIRA', 111)"));
        db::exec(d, QStringLiteral("INSERT INTO NOTAMED (A_NOTAMED, CODIGOCPS, A_MEDICOS, DATAHORA, HORAINICIO) VALUES "
                                   "(%1, 10, 1, CURRENT_TIMESTAMP, 10)")
                        .arg(kPrescricao));
        for (int i = 1; i <= 120; ++i)
            db::exec(d,
                     QStringLiteral("INSERT INTO NOTAMED2 (SEQUENCIA, A_NOTAMED, A_KITS, MEDICAMENT, POSOLOGIA, QUANTIDADE, "
                                    "VIA, DILUENTE, OBS, OK1, QX1, OK2, QC2) VALUES (:S, :P, :S, :M, '1 AMP 6/6H', 2, 'EV', "
                                    "'SF 0,9% 100 ML', 'INFUNDIR EM 30 MINUTOS EM BOMBA DE INFUSAO, OBSERVAR "
                                    "REACOES E SUSPENDER EM CASO DE RASH CUTANEO', 'H', 12, 'S', 12)"),
                     {{QStringLiteral("S"), i},
                      {QStringLiteral("P"), kPrescricao},
                      {QStringLiteral("M"), QStringLiteral("MEDICAMENTO DE TESTE %1").arg(i)}});
    });
    return b;
}

void fichaDePrescricaoEmPdf(benchmark::State& state)
{
    if (!Dados) {
        // The connections module over the measured database: the sheet reads the
        // company's and the user's parameters through it.
        medida::CriaDadosPeloSGBD(banco(), 12);
        Dados->Empresas->open();
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 12);
    }
    TFicha_Prescricao ficha(*Dados);
    ficha.SelecionaPrescricao(kPrescricao);
    QTemporaryDir pasta;
    int paginas = 0;
    for (auto _ : state) {
        ficha.ExportaPDF(pasta.filePath(QStringLiteral("prescricao.pdf")));
        paginas = ficha.document().pageCount();
    }
    state.counters["paginas"] = paginas;
    state.counters["meta_ms"] = 200;
    if (paginas < 8)
        state.SkipWithError(("the prescription did not fill about ten pages: " + std::to_string(paginas)).c_str());
}
BENCHMARK(fichaDePrescricaoEmPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
