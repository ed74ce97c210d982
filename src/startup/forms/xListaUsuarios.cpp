#include "startup/forms/xListaUsuarios.h"

#include <QStringList>

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {

QString colunasSemSenha(db::DataSet& usuarios)
{
    db::Statement q(*usuarios.database(), usuarios.transaction());
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS\n"
                            "WHERE RDB$RELATION_NAME = 'USUARIOS' AND RDB$FIELD_NAME <> 'SENHA'\n"
                            "ORDER BY RDB$FIELD_POSITION"));
    q.execute();
    QStringList colunas;
    while (q.next())
        colunas << q.value(0).toString();
    return colunas.join(QStringLiteral(", "));
}

}  // namespace

void AbreListaUsuarios(db::DataSet& usuarios, const QString& condicao, const QString& ordem, const QVariantMap& valores)
{
    usuarios.close();
    // SENHA stays a (null) column: the data module's field for it keeps its place.
    usuarios.sql().setLines({QStringLiteral("SELECT ") + colunasSemSenha(usuarios) +
                                 QStringLiteral(", CAST(NULL AS VARCHAR(200)) AS SENHA FROM USUARIOS"),
                             condicao, ordem});
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        usuarios.param(it.key()).setValue(it.value());
    usuarios.open();
}
