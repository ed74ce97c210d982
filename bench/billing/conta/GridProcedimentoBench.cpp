// The outpatient account of one attendance with 2,000 procedure items opened in the
// procedure grid of the attendance record: the items read and the grid's rows laid out.
// Goal: under 300 ms an opening.
#include <QApplication>
#include <QMdiArea>
#include <benchmark/benchmark.h>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "billing/conta/xLigaConta.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "reception/xCadCPS.h"

namespace {

constexpr int kItens = 2000;

QMdiArea* area = nullptr;

TCad_CPSConta& conta()
{
    static medida::BancoMedida banco(QStringLiteral("contaprocedimentos.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO) VALUES (1, 'PLANO', 9)"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO) VALUES (1, 'DR PAULO', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO) VALUES "
                                   "(1, 'PACIENTE', DATE '1980-01-01', 'F', 1)"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                                   "MEDRESP, CODIGO, A_CODIGO1, FATURA) VALUES (1, 1, 1, 1, DATE '2026-01-10', "
                                   "DATE '2026-01-10', 1, 1, 1, 0)"));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                        "INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA, ATIVO, A_TIPO) VALUES (:I, "
                        "LPAD(:I, 8, '1'), 'PROCEDIMENTO ' || :I, 1, 'S', 'C'); "
                        "INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, QUANTIDADE, VALOR, A_MEDICOS, A_CODMOE, "
                        "DATA, HORA, COBRAR) VALUES (1, :I, LPAD(:I, 8, '1'), 1, 10.5, 1, 1, CURRENT_TIMESTAMP, "
                        "CURRENT_TIMESTAMP, 'S'); "
                        "I = I + 1; END END")
                        .arg(kItens));
    });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        LigaConta();
        area = new QMdiArea;
        Dados->PosicionaNaChave(*Dados->CPS1, 1);
    }
    return *TCad_CPSConta::De(TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia));
}

void abreContaDeDoisMilItens(benchmark::State& state)
{
    TCad_CPSConta& c = conta();
    db::DataSet& itens = *Dados->CPS2;
    for (auto _ : state) {
        itens.close();
        itens.open();
        itens.last();   // the grid lays its rows out down to the last item
        c.GridProcedimento->viewport()->repaint();
        benchmark::DoNotOptimize(c.GridProcedimento->model()->rowCount());
    }
    if (itens.recordCount() != kItens)
        state.SkipWithError("the items did not load");
}

BENCHMARK(abreContaDeDoisMilItens)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        TCad_CPS::Destroi();
        delete area;
        DestroiDados();
    });
}
