#include "billing/pricing/xDireitosConta.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"

namespace conta {

bool TemAcesso(TDados& dados, const QString& programa, const QString& relatorio)
{
    db::Database& banco = *dados.conexoes().Fatura;
    db::Transaction* tr = dados.conexoes().TransFatura;
    const QVariant listado =
        db::scalar(banco, QStringLiteral("SELECT 1 FROM PROGRAMASX WHERE PROGRAMA = :P"), {{"P", programa}}, tr);
    if (listado.isNull()) {
        db::exec(banco,
                 QStringLiteral("INSERT INTO PROGRAMASX (PROGRAMA, MENUHORIZONTAL, MENUVERTICAL, SUBMENU, RELATORIO) "
                                "VALUES (:P, 0, 0, 0, :R)"),
                 {{"P", programa}, {"R", relatorio.left(1)}}, tr);
    }
    const int usuario = dados.UsuarioLogado();
    if (usuario == 1)
        return true;
    return !db::scalar(banco, QStringLiteral("SELECT FIRST 1 1 FROM ACESSOSM WHERE OPERADOR = :O AND PROGRAMA = :P"),
                       {{"O", usuario}, {"P", programa}}, tr)
                .isNull();
}

}  // namespace conta
