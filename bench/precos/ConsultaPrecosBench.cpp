// The price lookup over a plan whose two tables hold 20,000 services: a typed name until
// the 50 priced rows are listed after the pause (goal: under 200 ms, meta_ms; 46-96 ms
// on the optimised build at load 7-15): the list follows each pause of the typing; and the
// repricing of a budget of 100 procedure items (goal: under 300 ms; 75-131 ms).
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "billing/catalogue/prices/xConsultaPrecos.h"
#include "billing/catalogue/prices/xOrcamento.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

// The seed writes this key as the literal 5 in CONVENIO, so the two must change together, or the
// locate calls and the budget's plan would find no row.
constexpr int kPlano = 5;
constexpr int kHon = 1;
constexpr int kTaxa = 2;

// The database object is built on the first call and shared afterwards, so both benchmarks work on
// the same seeded rows.
medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("precos.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO TABELAHON (NUMERO, DESCRICAO, MOEDA, TIPO) VALUES (1, 'HON', 1, 'C')"));
        db::exec(d, QStringLiteral("INSERT INTO TABELAHON (NUMERO, DESCRICAO, MOEDA, TIPO) VALUES (2, 'TAXA', 1, 'C')"));
        db::exec(d, QStringLiteral("INSERT INTO MOEDAS (A_CODMOE, A_VALOR) VALUES (1, 0.5)"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, TABHON, TABTAXA, MOETABHON, MOETABTAXA, "
                                   "CONSULTA, FILME, LIBERADO) VALUES (5, 'PLANO', 1, 2, 1, 1, 80, 10, 'S')"));
        // MOD(:I, 2) deals the services out alternately to the plan's two tables: I = 7 goes to
        // table 2 with code 00000007, I = 8 to table 1 with code 00000008.
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                        "INSERT INTO SERVICOS (TABELA, GRUPOSUS, A_CODAMB, A_NOME, A_RESUMO, A_TIPO, ATIVO, CH, CO, A_FILME, "
                        "SP, GRUPO, AUTORIZACAO, DHE) VALUES (1 + MOD(:I, 2), '00', LPAD(:I, 8, '0'), %2 || ' PROCEDIMENTO ' || "
                        ":I, 'PROC', 'C', 'S', 10, 2, 1, 0, '', 'N', 'N'); I = I + 1; END END")
                        .arg(medida::Escala(20000))
                        .arg(medida::TresLetras()));
    });
    return b;
}

TConsultaPrecos* consulta = nullptr;
TOrcamento* orcamento = nullptr;

// Builds the data module and the window once, on whichever benchmark asks first. Dados has to
// exist and stand on the plan before the window is constructed and activated.
TConsultaPrecos& janela()
{
    if (!consulta) {
        medida::CriaDadosSobre(banco());
        if (!Dados->Convenio->active())
            Dados->Convenio->open();
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), kPlano);
        consulta = new TConsultaPrecos;
        consulta->FormActivate();
        consulta->Convenio->locate(QStringLiteral("CONVENIO"), kPlano);
    }
    return *consulta;
}

void buscaPorNome(benchmark::State& state)
{
    TConsultaPrecos& c = janela();
    for (auto _ : state) {
        // The search is called directly after the text is set, so the typing pause is not part of
        // the measured time.
        c.w_Busca->setText(QStringLiteral("M"));
        c.BuscaProcedimentos();
        benchmark::DoNotOptimize(c.Query1->recordCount());
    }
    // Checks the list left by the last search; a seed with fewer than 50 matching services would
    // end in this error instead of a flattering time.
    if (c.Query1->recordCount() != 50)
        state.SkipWithError("the list does not hold 50 rows");
    state.counters["linhas"] = c.Query1->recordCount();
    state.counters["meta_ms"] = 200;
}
BENCHMARK(buscaPorNome)->Unit(benchmark::kMillisecond);

void reprecificaOrcamento(benchmark::State& state)
{
    // Called for its side effect: the budget needs the data module even when a filter runs this
    // benchmark alone.
    janela();
    // The library may call this function several times while it settles the iteration count; the
    // guard keeps the budget at 100 items instead of appending 100 more on each call.
    if (!orcamento) {
        orcamento = new TOrcamento;
        orcamento->Load();
        orcamento->IncluirClick();
        orcamento->Orcamento->field(QStringLiteral("CONVENIO")).setValue(kPlano);
        orcamento->Orcamento->field(QStringLiteral("PACIENTE")).setValue(QStringLiteral("MEDIDA"));
        orcamento->ConfirmarClick();
        orcamento->EntraItens();
        for (int i = 0; i < 100; ++i) {
            orcamento->Orcamentoitem->append();
            // Steps of 7 give codes 00000000, 00000007 up to 00000693. As 7 is odd, the items
            // alternate between the two tables, and the seed must reach past 693 for all of them
            // to exist.
            orcamento->Orcamentoitem->field(QStringLiteral("CODIGOAMB")).setValue(QString::number(i * 7).rightJustified(8, u'0'));
            orcamento->Orcamentoitem->post();
        }
    }
    db::DataSet& itens = *orcamento->Orcamentoitem;
    // One iteration edits and posts every item, so the reported time is for the whole budget, not
    // for one item.
    for (auto _ : state) {
        for (itens.first(); !itens.eof(); itens.next()) {
            itens.edit();
            itens.field(QStringLiteral("QTDE")).setValue(2);
            itens.post();
        }
    }
    state.counters["itens"] = itens.recordCount();
    state.counters["meta_ms"] = 300;
}
BENCHMARK(reprecificaOrcamento)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The windows go before the data module they were built on. Deleting a pointer that is still
    // null, when a filter skipped its benchmark, does nothing.
    return medida::RodaMedidas(argc, argv, [] {
        delete orcamento;
        orcamento = nullptr;
        delete consulta;
        consulta = nullptr;
        DestroiDados();
    });
}
