/*
 * Stores a plan, its fee and rate tables and the procedures a test needs, then drives the lookup
 * window over them. The tests store their rows first and call abreConsulta() next, since it moves
 * the shared Dados->Convenio to kPlanoLista before it makes and activates the window.
 * codigosListados() and ticks() work on that same window, so they need it open.
 */
#include "ConsultaPrecosFixture.h"

#include "billing/catalogue/xBuscaAtrasada.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"

namespace catalogotest {

void ConsultaPrecosTest::TearDown()
{
    // The window is destroyed before the base class tears down, so it never outlives what the base
    // releases.
    consulta.reset();
    CatalogoTest::TearDown();
}

void ConsultaPrecosTest::plano(const QVariantMap& colunas)
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kHon}, {"DESCRICAO", "HONORARIOS DO PLANO"}, {"MOEDA", kMoeda},
                                           {"FILME", 12.0}, {"TIPO", "C"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kTaxa}, {"DESCRICAO", "TAXAS DO PLANO"}, {"MOEDA", kMoeda}, {"TIPO", "C"}});
    convenio(junta({{"A_NOME", "PLANO DA LISTA"}, {"TABHON", kHon}, {"TABTAXA", kTaxa}, {"MOETABHON", kMoeda},
                    {"CONSULTA", 80.0}, {"FILME", 10.0}, {"LIBERADO", "S"}},
                   colunas),
             kPlanoLista);
}

int ConsultaPrecosTest::procedimento(const QString& codigo, const QString& nome, int tabela, const QVariantMap& colunas)
{
    return servico(codigo, junta({{"A_NOME", nome}}, colunas), tabela);
}

TConsultaPrecos& ConsultaPrecosTest::abreConsulta()
{
    Dados->Convenio->locate("CONVENIO", kPlanoLista);
    consulta = std::make_unique<TConsultaPrecos>();
    consulta->FormActivate();
    return *consulta;
}

QStringList ConsultaPrecosTest::codigosListados()
{
    QStringList codigos;
    db::DataSet& q = *consulta->Query1;
    for (q.first(); !q.eof(); q.next())
        codigos << q.field("A_CODAMB").asString();
    // Reading the list moves the query's cursor, which is left on the first row whatever row it
    // was on before.
    q.first();
    return codigos;
}

void ConsultaPrecosTest::ticks(int n)
{
    for (int i = 0; i < n; ++i)
        consulta->Timer1->Tick();
}

}  // namespace catalogotest
