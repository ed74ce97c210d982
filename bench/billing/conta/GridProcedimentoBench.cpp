// The outpatient account of one attendance with 2,000 procedure items opened in the
// procedure grid of the attendance record: the items read and the grid's rows laid out.
// Goal: under 300 ms an opening.
// A click on the treatment period of a 60-day stay with 5,000 items whose daily rates are
// all posted: the automatic daily-item check. Goal: under 8 ms a click (about 2.5 ms on
// the optimised build): the check runs at every click among the periods; a check that
// came to grow with the stay's items would be felt at every click on a long stay, and
// shows here long before.
// The recalculation of the filtered list: 200 attendances of 20 procedure items each,
// every item priced again by its rules, with the account's grid on the items. Goal: under
// 150 ms an attendance (about 46 ms on the optimised build at load 40; 150 ms when the
// grid laid every row out again at each field the rules wrote).
#include <QApplication>
#include <QMdiArea>
#include <benchmark/benchmark.h>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "billing/conta/xLigaConta.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {

constexpr int kItens = 2000;
constexpr int kDiasInternado = 60;
// The test run's trial recalculates a tenth of the list: each attendance costs the same.
const int kAtendimentosLista = medida::Ensaio() ? 20 : 200;
constexpr int kItensPorAtendimento = 20;
const int kItensInternacao = medida::Escala(5000);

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
        // The stay: attendance 2, one open period of 60 days with its daily rates posted.
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                                   "MEDRESP, CODIGO, A_CODIGO1, FATURA) VALUES (2, 1, 1, 3, CURRENT_DATE - %1, "
                                   "CURRENT_DATE - %1, 1, 1, 1, 0)")
                        .arg(kDiasInternado));
        db::exec(d, QStringLiteral("INSERT INTO TRATAMENTO (TRATAMENTO, NOME, GERARDIARIA, ATIVO) VALUES (1, 'CLINICO', 'S', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO INTER2 (INTER2NO, CODIGOINT, TRATAMENTO, CONVENIO, A_DATA, A_HORA, CODIGO, "
                                   "FATURANO, DIARIAAUTO) VALUES (1, 2, 1, 1, CURRENT_DATE - %1, CURRENT_DATE - %1, 1, 0, "
                                   "'99999999')")
                        .arg(kDiasInternado));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                        "INSERT INTO INTER3 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOAMB, CODIGOSERV, A_MEDICOS, "
                        "QUANTIDADE, VALOR, COBRAR, CODIGO) VALUES (2, 1, CURRENT_DATE - MOD(:I, %2) - 1, CURRENT_DATE, "
                        "IIF(:I <= %2, '99999999', LPAD(MOD(:I, 2000) + 1, 8, '1')), MOD(:I, 2000) + 1, 1, 1, 10.5, "
                        "'S', 1); "
                        "I = I + 1; END END")
                        .arg(kItensInternacao)
                        .arg(kDiasInternado));
        // The list to recalculate: a plan priced by an AMB table in currency 5, and its
        // attendances from 1001 on a Wednesday morning, each with its items valued 1.
        db::exec(d, QStringLiteral("INSERT INTO TABELAHON (NUMERO, DESCRICAO, PADRAO) VALUES (1, 'AMB', '4')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO, TABHON, TABTAXA, TABCBHPM, "
                                   "MOETABHON, MOETABTAXA, MOETABRX, FORMULA) VALUES (2, 'PLANO TABELADO', 3, 1, 2, 0, "
                                   "5, 5, 5, 0)"));
        db::exec(d, QStringLiteral("INSERT INTO MOEDASTAB (MOEDAS, A_VALOR, A_INICIO, A_FIM) VALUES (5, 0.5, "
                                   "'2000-01-01', '2100-01-01')"));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, "
                                   "CH, CO, A_FILME, A_TIPO) VALUES (10000 + :I, '4000' || LPAD(:I, 4, '0'), "
                                   "'CONSULTA ' || :I, 1, 'S', 0, 150, 100, 0, 0, 'C'); I = I + 1; END END")
                        .arg(kItensPorAtendimento));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE J INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (J <= %1) DO BEGIN "
                        "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, A_HORA, MEDRESP, "
                        "CODIGO, A_CODIGO1, FATURA) VALUES (1000 + :J, 1, 2, 1, DATE '2025-03-12', DATE '2025-03-12', "
                        "TIMESTAMP '1899-12-30 10:00', 1, 1, 1, 0); "
                        "I = 1; WHILE (I <= %2) DO BEGIN "
                        "INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, QUANTIDADE, VALOR, A_MEDICOS, A_CODMOE, "
                        "DATA, HORA, COBRAR) VALUES (1000 + :J, 10000 + :I, '4000' || LPAD(:I, 4, '0'), 1, 1, 1, 5, "
                        "DATE '2025-03-12', TIMESTAMP '1899-12-30 10:00', 'S'); I = I + 1; END "
                        "J = J + 1; END END")
                        .arg(kAtendimentosLista)
                        .arg(kItensPorAtendimento));
    });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        LigaConta();
        area = new QMdiArea;
        Dados->PosicionaNaChave(*Dados->CPS1, 1);
    }
    return *TCad_CPSConta::De(RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Cirurgia));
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
    state.counters["meta_ms"] = 300;
}

BENCHMARK(abreContaDeDoisMilItens)->Unit(benchmark::kMillisecond)->Iterations(10);

void clicaPeriodoDeSessentaDias(benchmark::State& state)
{
    TCad_CPSConta& c = conta();
    Dados->PosicionaNaChave(*Dados->CPS1, 2);
    for (db::DataSet* d : {Dados->Inter2, Dados->Inter3}) {
        d->close();
        d->open();
    }
    db::DataSet& itens = *Dados->Inter3;
    for (auto _ : state) {
        c.DBGridInter2CellClick();
        benchmark::DoNotOptimize(itens.recordCount());
    }
    if (itens.recordCount() != kItensInternacao)
        state.SkipWithError("the check posted items or the items did not load");
    Dados->PosicionaNaChave(*Dados->CPS1, 1);
    state.counters["meta_ms"] = 8;
}

BENCHMARK(clicaPeriodoDeSessentaDias)->Unit(benchmark::kMillisecond)->Iterations(10);

// The closing message answered at once, as a user would.
class RespondeOk : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest&) override { return ui::Button::Ok; }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
};

void recalculaListaDeDuzentosAtendimentos(benchmark::State& state)
{
    TCad_CPSConta& c = conta();
    static const bool regras = [] {
        LigaRegrasItensConta(*Dados);
        Dados->xDataLancaProcDiaAmbEme = QStringLiteral("N");
        Dados->xDataLancaProcDiaAmbEme2 = QStringLiteral("N");
        return true;
    }();
    benchmark::DoNotOptimize(regras);
    RespondeOk respostas;
    ui::DialogPresenter* anterior = ui::Dialogs::setPresenter(&respostas);
    db::DataSet& lista = *Dados->CPSPesquisa;
    double porAtendimento = 0;
    for (auto _ : state) {
        lista.close();
        lista.sql().setLine(2, QStringLiteral("WHERE CPS1.CONVENIO = 2"));
        lista.sql().setLine(3, QStringLiteral("ORDER BY CPS1.CODIGOCPS"));
        lista.open();
        lista.first();
        const auto inicio = std::chrono::steady_clock::now();
        c.SpeedButton22Click();
        const double ms = medida::MsDesde(inicio);
        porAtendimento = ms / kAtendimentosLista;
        state.SetIterationTime(ms / 1000);
    }
    ui::Dialogs::setPresenter(anterior);
    const QVariant precificados = db::scalar(*Dados->CPS2->database(),
                                             QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 > 1000 AND VALOR = 50"),
                                             {}, Dados->CPS2->transaction());
    if (precificados.toInt() != kAtendimentosLista * kItensPorAtendimento)
        state.SkipWithError("the items were not priced again");
    std::printf("Recálculo da lista: %.1f ms por atendimento de %d itens (meta: abaixo de 150 ms)\n", porAtendimento,
                kItensPorAtendimento);
    Dados->PosicionaNaChave(*Dados->CPS1, 1);
}

BENCHMARK(recalculaListaDeDuzentosAtendimentos)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        RegistroAtendimento::Destroi();
        delete area;
        DestroiDados();
    });
}
