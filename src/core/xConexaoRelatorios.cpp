/*
 * Prepares the reports' connection and checks who it really runs as. The first function only sets
 * it up; the second takes a transaction, asks the engine for user, role and owner, and answers
 * with an empty string when the session may be used.
 */
#include "core/xConexaoRelatorios.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

std::unique_ptr<db::Database> ConexaoRelatorios(const db::Database& base, const QString& senha)
{
    auto banco = std::make_unique<db::Database>(QStringLiteral("Relatorios"));
    banco->setDatabaseName(base.databaseName());
    banco->setSqlDialect(base.sqlDialect());
    banco->setUser(QString::fromLatin1(kUsuarioRelatorios));
    banco->setPassword(senha);
    banco->setRole(QString::fromLatin1(kPapelRelatorios));
    return banco;
}

QString RecusaSessaoRelatorios(db::Database& banco, db::Transaction& leitura)
{
    db::Statement st(banco, &leitura);
    st.setSql(QStringLiteral("SELECT CURRENT_USER, CURRENT_ROLE, MON$OWNER FROM MON$DATABASE"));
    st.execute();
    const bool lida = st.next();
    const QString usuario = lida ? st.value(0).toString().trimmed().toUpper() : QString();
    const QString papel = lida ? st.value(1).toString().trimmed().toUpper() : QString();
    const QString dono = lida ? st.value(2).toString().trimmed().toUpper() : QString();
    // All tests read the session itself, not the settings above. Without a row the three names
    // stay empty, the role test fails and the session is refused.
    if (papel == QLatin1String(kPapelRelatorios) && !usuario.isEmpty() && usuario != dono &&
        usuario != QLatin1String("SYSDBA"))
        return {};
    return QStringLiteral("Relatório não permitido: os relatórios rodam somente pelo usuário %1 com o papel %2, "
                          "que só lê o que os relatórios podem ler.")
        .arg(QLatin1String(kUsuarioRelatorios), QLatin1String(kPapelRelatorios));
}
