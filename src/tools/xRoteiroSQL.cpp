/*
 * Decides whether a user's SQL may run, in steps from cheap to costly: the first word, the role of
 * the session, then a prepare by the engine. A refusal is returned as a message and an empty text
 * means accepted, while engine errors that are not about permission reach the caller as
 * exceptions. Small helpers turn mask names into display formats and picks into their first
 * character.
 */
#include "tools/xRoteiroSQL.h"

#include <QRegularExpression>

#include "core/xConexaoRelatorios.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace roteirosql {

const char* const RoteiroRecusado = "Relatório não permitido: somente consultas (SELECT) que não leiam senhas ou tokens.";

QString Formata(const QString& mascara)
{
    // The whole mask has to match: "moeda" gives the currency format, "MOEDA2" is returned as it
    // is. In the formats, nn stands for minutes.
    static const struct {
        const char* palavra;
        const char* formato;
    } formatos[] = {{"INTEIRO", "#,##0"},        {"MOEDA", "R$ #,##0.00"},
                    {"DATA", "dd/mm/yyyy"},      {"HORA", "hh:nn"},
                    {"DATAHORA", "dd/mm/yyyy hh:nn"}, {"NUMERO", "#,##0.00"}};
    for (const auto& f : formatos)
        if (mascara.compare(QLatin1String(f.palavra), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(f.formato);
    return mascara;
}

namespace {

// The first word of the script after blanks and comments.
QString primeiraPalavra(const QString& roteiro)
{
    // Dot matches line breaks too, so a block comment may span lines. A script that opens with any
    // other sign, such as a parenthesis, yields no word and is refused.
    static const QRegularExpression inicio(QStringLiteral("^(?:\\s+|--[^\\n]*\\n?|/\\*.*?\\*/)*(\\w+)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = inicio.match(roteiro);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// The engine refused what the reports' role may not read or use.
bool semPermissao(const db::EngineError& e)
{
    constexpr long semPrivilegio = 335544352;   // no permission for ... access
    return e.gdscode() == semPrivilegio;
}

}  // namespace

QString Recusa(db::Database& banco, db::Transaction& leitura, const QString& roteiro)
{
    const QString palavra = primeiraPalavra(roteiro);
    if (palavra != QLatin1String("SELECT") && palavra != QLatin1String("WITH"))
        return QString::fromUtf8(RoteiroRecusado);
    // Checked before the prepare, because the engine's answer on permissions is only meaningful
    // under the reports' role.
    if (const QString sessao = RecusaSessaoRelatorios(banco, leitura); !sessao.isEmpty())
        return sessao;
    db::Statement st(banco, &leitura);
    st.setSql(roteiro);
    try {
        st.prepare();
    } catch (const db::EngineError& e) {
        if (semPermissao(e))
            return QString::fromUtf8(RoteiroRecusado);
        throw;
    }
    // The first word does not settle it, as a WITH may also lead into another kind of statement;
    // the prepared type does.
    if (!st.isSelect())
        return QString::fromUtf8(RoteiroRecusado);
    return {};
}

bool RecusadoPeloPapel(const db::EngineError& erro)
{
    return semPermissao(erro);
}

QString PrimeiroCaractere(const QString& escolha)
{
    const QString t = escolha.trimmed();
    return t.isEmpty() ? QString() : t.left(1).toUpper();
}

}  // namespace roteirosql
