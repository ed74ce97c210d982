/*
 * Keeps paired queries over the same table so that a range filter can hold two independent
 * positions, one for each end. The constructor only prepares the queries and their data sources;
 * rows are read when one of the AbreTabela methods runs. The instance is held in a global pointer.
 */
#include "support/pharmacy/xTabFiltroAlmoxa.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

TTabFiltroAlmoxa* TabFiltroAlmoxa = nullptr;

void CriaTabFiltroAlmoxa(db::Database& banco, db::Transaction& transacao)
{
    // Any earlier instance goes first, so pointers taken to its lists are dead after this call.
    DestroiTabFiltroAlmoxa();
    TabFiltroAlmoxa = new TTabFiltroAlmoxa(banco, transacao);
}

void DestroiTabFiltroAlmoxa()
{
    delete TabFiltroAlmoxa;
    TabFiltroAlmoxa = nullptr;
}

TTabFiltroAlmoxa::TTabFiltroAlmoxa(db::Database& banco, db::Transaction& transacao, QObject* parent)
    : QObject(parent), banco_(banco), transacao_(transacao)
{
    const QStringList custos{QStringLiteral("SELECT CCUSTO, A_NOME"), QStringLiteral("FROM CCUSTO"),
                             QStringLiteral("ORDER BY CCUSTO"), QStringLiteral("ASC")};
    const QStringList classes{QStringLiteral("SELECT CLASSE, NOME"), QStringLiteral("FROM CLASSES"),
                              QStringLiteral("ORDER BY CLASSE"), QStringLiteral("ASC")};
    const QStringList grupos{QStringLiteral("SELECT A_GRUPO, A_NOME"), QStringLiteral("FROM GRUPO1"),
                             QStringLiteral("ORDER BY A_GRUPO"), QStringLiteral("ASC")};
    const QStringList subgrupos{QStringLiteral("SELECT *"), QStringLiteral("FROM GRUPO2"),
                                QStringLiteral("ORDER BY A_GRUPO"), QStringLiteral("ASC")};
    Custos1 = lista(xCustos1, custos);
    Custos2 = lista(xCustos2, custos);
    Classe1 = lista(xClasse1, classes);
    Classe2 = lista(xClasse2, classes);
    Grupo1 = lista(xGrupo1, grupos);
    Grupo2 = lista(xGrupo2, grupos);
    SubGrupo1 = lista(xSubGrupo1, subgrupos);
    SubGrupo2 = lista(xSubGrupo2, subgrupos);
}

TTabFiltroAlmoxa::~TTabFiltroAlmoxa() = default;

// The data set and its source are children of this object, which deletes them with itself. `fonte`
// is the member to fill in, passed by reference.
db::DataSet* TTabFiltroAlmoxa::lista(db::DataSource*& fonte, const QStringList& linhas)
{
    auto* ds = new db::DataSet(&banco_, &transacao_, this);
    ds->sql().setLines(linhas);
    fonte = new db::DataSource(ds, this);
    return ds;
}

void TTabFiltroAlmoxa::abrePar(db::DataSet& de, db::DataSet& ate)
{
    // Closing first makes the query run again, so a reopened pair shows the rows as they are now.
    de.close();
    de.open();
    de.first();
    ate.close();
    ate.open();
    ate.last();
}

void TTabFiltroAlmoxa::AbreTabelaCustos()
{
    abrePar(*Custos1, *Custos2);
}

void TTabFiltroAlmoxa::AbreTabelaClasse()
{
    abrePar(*Classe1, *Classe2);
}

void TTabFiltroAlmoxa::AbreTabelaGrupo1()
{
    abrePar(*Grupo1, *Grupo2);
    abrePar(*SubGrupo1, *SubGrupo2);
}
