/*
 * Creates the lists behind the report filters, each a dataset with its SQL and a data source bound
 * to it. One global instance is made and destroyed by the two free functions; its constructor only
 * prepares the queries, and a list has to be opened before it has rows. Both halves of a pair run
 * the same kind of query on separate datasets, so each keeps its own current row.
 */
#include "data/ArquivosFiltro.h"

// Null before CriaTabFiltro and after DestroiTabFiltro.
TTabFiltro* TabFiltro = nullptr;

// The module keeps references to both arguments, so they must outlive it. A second call replaces
// the earlier instance, and pointers taken from that one become invalid.
void CriaTabFiltro(db::Database& banco, db::Transaction& transacao)
{
    DestroiTabFiltro();
    TabFiltro = new TTabFiltro(banco, transacao);
}

// Can be called repeatedly: deleting null does nothing, and the pointer is cleared afterwards. The
// instance has no parent, so this call is what frees it.
void DestroiTabFiltro()
{
    delete TabFiltro;
    TabFiltro = nullptr;
}

TTabFiltro::TTabFiltro(db::Database& banco, db::Transaction& transacao, QObject* parent)
    : QObject(parent), banco_(banco), transacao_(transacao)
{
    setObjectName(QStringLiteral("TabFiltro"));
    Convenio1 = consulta("Convenio1", xConvenio1, {"SELECT CONVENIO, A_NOME, LIBERADO, TABHON FROM CONVENIO", "ORDER BY CONVENIO"});
    Convenio2 = consulta("Convenio2", xConvenio2, {"SELECT CONVENIO, A_NOME, TABHON FROM CONVENIO", "ORDER BY CONVENIO"});
    // The tuples hold the addresses of the members, so the loop fills the members themselves and
    // not copies.
    for (auto [ds, fonte, nome] : {std::tuple{&Medico1, &xMedico1, "Medico1"}, std::tuple{&Medico2, &xMedico2, "Medico2"}})
        *ds = consulta(nome, *fonte, {"SELECT A_MEDICOS, A_NOME FROM MEDICOS", "ORDER BY A_MEDICOS"});
    // Units whose ATIVO is null are listed as active; the user lists follow the same rule.
    for (auto [ds, fonte, nome] :
         {std::tuple{&UnidadeNeg1, &xUnidadeNeg1, "UnidadeNeg1"}, std::tuple{&UnidadeNeg2, &xUnidadeNeg2, "UnidadeNeg2"}})
        *ds = consulta(nome, *fonte,
                       {"SELECT CODIGO, NOME FROM UNIDADENEGOCIO", "WHERE (ATIVO = 'S' OR ATIVO IS NULL)", "ORDER BY NOME"});
    for (auto [ds, fonte, nome] : {std::tuple{&Depto1, &xDepto1, "Depto1"}, std::tuple{&Depto2, &xDepto2, "Depto2"}})
        *ds = consulta(nome, *fonte, {"SELECT DEPTO, NOME FROM DEPTO", "ORDER BY NOME"});
    for (auto [ds, fonte, nome] : {std::tuple{&Ala1, &xAla1, "Ala1"}, std::tuple{&Ala2, &xAla2, "Ala2"}})
        *ds = consulta(nome, *fonte, {"SELECT A_ALA, A_NOME FROM ALAS", "ORDER BY A_ALA"});
    for (auto [ds, fonte, nome] : {std::tuple{&Especialidade1, &xEspecialidade1, "Especialidade1"},
                                   std::tuple{&Especialidade2, &xEspecialidade2, "Especialidade2"}})
        *ds = consulta(nome, *fonte, {"SELECT TRIM(CODESP) AS CODESP, NOME FROM ESPECIALIDADE", "ORDER BY CODESP"});
    GrupoSUS = consulta("GrupoSUS", xGrupoSUS, {"SELECT CODIGO, DESCRICAO FROM GRUPOSUS", "ORDER BY DESCRICAO"});
    SubGrupoSUS = consulta("SubGrupoSUS", xSubGrupoSUS,
                           {"SELECT CODIGO, DESCRICAO FROM SUBGRUPOSUS", "WHERE COD_GRUPO = :CODIGO", "ORDER BY DESCRICAO"});
    // Ties the subgroups to the group list, whose CODIGO column has the same name as the query's
    // parameter. GrupoSUS and its source must therefore be created first.
    SubGrupoSUS->setMasterSource(xGrupoSUS);
    for (auto [ds, fonte, nome] : {std::tuple{&Usuarios1, &xUsuarios1, "Usuarios1"}, std::tuple{&Usuarios2, &xUsuarios2, "Usuarios2"}})
        *ds = consulta(nome, *fonte, {"SELECT CODIGO, A_NOME FROM USUARIOS", "WHERE (ATIVO = 'S' OR ATIVO IS NULL)", "ORDER BY CODIGO"});
}

TTabFiltro::~TTabFiltro()
{
    // Removes the datasets before the base class destroys the remaining children, the data sources
    // among them. findChildren returns a separate list, so it stays valid while each deletion
    // detaches a child.
    qDeleteAll(findChildren<db::DataSet*>(Qt::FindDirectChildrenOnly));
}

// Fills the source member through the reference and returns the dataset for the caller to store.
// Both objects belong to the module; "Ala1" names its source "xAla1".
db::DataSet* TTabFiltro::consulta(const char* nome, db::DataSource*& fonte, const QStringList& linhas)
{
    auto* ds = new db::DataSet(&banco_, &transacao_, this);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->sql().setLines(linhas);
    fonte = new db::DataSource(ds, this);
    fonte->setObjectName(QStringLiteral("x") + QString::fromLatin1(nome));
    return ds;
}

// Relies on both queries being sorted by A_MEDICOS: that is what makes the first and last rows the
// ends of the range. Reopening also drops any earlier position.
void TTabFiltro::AbreTabelaMedicos()
{
    Medico1->reopen();
    Medico1->moveBy(15);
    Medico1->first();
    Medico2->reopen();
    Medico2->last();
}
