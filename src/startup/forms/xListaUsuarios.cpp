/*
 * Keeps the password column out of the user dataset and gives it read and write paths of its own.
 * AbreListaUsuarios builds its select list from the database catalogue, while SenhaGuardada and
 * GravaSenha go to the table directly; all three work on the database and transaction of the
 * dataset passed in.
 */
#include "startup/forms/xListaUsuarios.h"

#include <QStringList>

#include "core/xSenhaHash.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

QString colunasSemSenha(db::DataSet& usuarios)
{
    db::Statement q(*usuarios.database(), usuarios.transaction());
    // The catalogue pads names with blanks, hence the TRIM. A table with CODIGO, SENHA and CELULAR
    // yields "CODIGO, CELULAR", and a column added later joins in by itself.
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
    usuarios.sql().setLines({QStringLiteral("SELECT ") + colunasSemSenha(usuarios) + QStringLiteral(" FROM USUARIOS"),
                             condicao, ordem});
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        usuarios.param(it.key()).setValue(it.value());
    usuarios.open();
}

QString SenhaGuardada(db::DataSet& usuarios, int codigo)
{
    return db::scalar(*usuarios.database(), QStringLiteral("SELECT SENHA FROM USUARIOS WHERE CODIGO = :CODIGO"),
                      {{"CODIGO", codigo}}, usuarios.transaction())
        .toString();
}

void GravaSenha(db::DataSet& usuarios, int codigo, const QString& senha, bool trocarNoProximoLogin)
{
    // Hash and flag go in one UPDATE, so neither is stored without the other.
    db::exec(*usuarios.database(),
             QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA, SOLICITASENHA = :SOLICITASENHA WHERE CODIGO = :CODIGO"),
             {{"SENHA", senha::GeraHash(senha)},
              {"SOLICITASENHA", trocarNoProximoLogin ? QStringLiteral("S") : QStringLiteral("N")},
              {"CODIGO", codigo}},
             usuarios.transaction());
    // This is the dataset's own transaction, so whatever else is pending in it is committed too.
    // The refresh follows to let open rows show the new SOLICITASENHA.
    usuarios.transaction()->commitWork();
    if (usuarios.active())
        usuarios.refresh();
}
