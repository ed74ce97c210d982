/*
 * Creates datasets on the main connection and transaction of TDados, and data sources over them,
 * each owned by the caller's object and findable by name.
 */
#include "data/xDataSetFatura.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

db::DataSet* DataSetFatura(TDados& dados, QObject* dono, const char* nome, const QStringList& linhas)
{
    const TDados::Conexoes& c = dados.conexoes();
    auto* ds = new db::DataSet(c.Fatura, c.TransFatura, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    // Without lines the SQL stays unset for the caller to fill.
    if (!linhas.isEmpty())
        ds->sql().setLines(linhas);
    return ds;
}

db::DataSource* FonteNomeada(db::DataSet* ds, QObject* dono, const char* nome)
{
    auto* f = new db::DataSource(ds, dono);
    f->setObjectName(QString::fromLatin1(nome));
    return f;
}
