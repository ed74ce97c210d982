/*
 * Answers whether the logged-in operator holds a named right, after making sure PROGRAMASX lists
 * that right; names already seen are kept in a dynamic property of the TDados object, so a later
 * question skips the lookup and insert.
 */
#include "billing/pricing/xDireitosConta.h"

#include <QStringList>
#include <QVariant>

#include "data/xDados.h"
#include "platform/db/Statement.h"

namespace conta {

bool TemAcesso(TDados& dados, const QString& programa, const QString& relatorio)
{
    db::Database& banco = *dados.conexoes().Fatura;
    db::Transaction* tr = dados.conexoes().TransFatura;
    // A program once found listed stays listed: the rules ask for each item.
    const char* const chave = "programasListados";
    QStringList listados = dados.property(chave).toStringList();
    if (!listados.contains(programa)
        && db::scalar(banco, QStringLiteral("SELECT 1 FROM PROGRAMASX WHERE PROGRAMA = :P"), {{"P", programa}}, tr)
               .isNull()) {
        // Runs before the operator is looked at, so even a question from user 1 registers the
        // name. RELATORIO receives just the first character of the flag: "P" stays "P", a longer
        // text is cut.
        db::exec(banco,
                 QStringLiteral("INSERT INTO PROGRAMASX (PROGRAMA, MENUHORIZONTAL, MENUVERTICAL, SUBMENU, RELATORIO) "
                                "VALUES (:P, 0, 0, 0, :R)"),
                 {{"P", programa}, {"R", relatorio.left(1)}}, tr);
    }
    if (!listados.contains(programa)) {
        listados.append(programa);
        dados.setProperty(chave, listados);
    }
    const int usuario = dados.UsuarioLogado();
    if (usuario == 1)
        return true;
    return !db::scalar(banco, QStringLiteral("SELECT FIRST 1 1 FROM ACESSOSM WHERE OPERADOR = :O AND PROGRAMA = :P"),
                       {{"O", usuario}, {"P", programa}}, tr)
                .isNull();
}

}  // namespace conta
