/*
 * Reads one USUARIOS row by the logged user's code and copies it into a map keyed by the column
 * names the query reports, so a column added to the select reaches callers without further change.
 */
#include "support/images/xContaEmailUsuario.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"

QVariantMap ContaEmailUsuario()
{
    db::Statement usuario(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    usuario.setSql(QStringLiteral("SELECT A_NOME, SMTP, SMTPUSERID, EMAIL, PORTAEMAIL, EMAILAUTENTIC, "
                                  "EMAILSSL FROM USUARIOS WHERE CODIGO = :CODIGO"));
    usuario.param(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
    usuario.execute();
    QVariantMap conta;
    if (usuario.next())
        for (const db::ColumnInfo& c : usuario.columns())
            conta.insert(c.name, usuario.value(c.name));
    return conta;
}
