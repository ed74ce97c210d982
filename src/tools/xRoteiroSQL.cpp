#include "tools/xRoteiroSQL.h"

#include <QRegularExpression>

#include "platform/db/Statement.h"

namespace roteirosql {

const char* const RoteiroRecusado = "Relatório não permitido: somente consultas (SELECT) que não leiam senhas ou tokens.";

QString Formata(const QString& mascara)
{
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
    static const QRegularExpression inicio(QStringLiteral("^(?:\\s+|--[^\\n]*\\n?|/\\*.*?\\*/)*(\\w+)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = inicio.match(roteiro);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

bool colunaSecreta(const db::ColumnInfo& c)
{
    static const struct {
        const char* tabela;
        const char* coluna;
    } segredos[] = {{"USUARIOS", "SENHA"}, {"EMPRESAS", "SENHASMTP"}, {"EMPRESAS", "TOKENPRONTUARIO"}};
    for (const auto& s : segredos)
        if (c.relation.trimmed().compare(QLatin1String(s.tabela), Qt::CaseInsensitive) == 0 &&
            c.column.trimmed().compare(QLatin1String(s.coluna), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

QString Recusa(db::Database& banco, db::Transaction& leitura, const QString& roteiro)
{
    const QString palavra = primeiraPalavra(roteiro);
    if (palavra != QLatin1String("SELECT") && palavra != QLatin1String("WITH"))
        return QString::fromUtf8(RoteiroRecusado);
    db::Statement st(banco, &leitura);
    st.setSql(roteiro);
    st.prepare();
    if (!st.isSelect())
        return QString::fromUtf8(RoteiroRecusado);
    for (const db::ColumnInfo& c : st.columns())
        if (colunaSecreta(c))
            return QString::fromUtf8(RoteiroRecusado);
    return {};
}

QString PrimeiroCaractere(const QString& escolha)
{
    const QString t = escolha.trimmed();
    return t.isEmpty() ? QString() : t.left(1).toUpper();
}

}  // namespace roteirosql
