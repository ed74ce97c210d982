/*
 * Turns a price filter into SQL: CondicaoDoFiltro gives the where lines with their parameter
 * values, and OrdemDoFiltro gives the matching order by. Both look up f.coluna in Colunas, so
 * column names come from that fixed list and the typed text travels as a parameter. The select
 * they are added to must give the fee table the alias S.
 */
#include "billing/catalogue/prices/xFiltroPrecos.h"

#include <algorithm>

// The order matters: filters store an index into this list, and index 0 must remain A_NOME because
// CondicaoDoFiltro treats 0 as the search by name.
const std::vector<FiltroPrecos::Coluna>& FiltroPrecos::Colunas()
{
    static const std::vector<Coluna> colunas = {
        {"A_NOME", "Nome"},        {"A_CODAMB", "Código"}, {"A_AUXILIO", "Nº Aux."}, {"A_PORTE", "Porte"},
        {"A_TIPO", "Tipo"},        {"CHB", "CHB"},         {"CH", "CH"},             {"CO", "CO"},
        {"A_FILME", "Filme(m2)"},
    };
    return colunas;
}

int FiltroPrecos::IndiceColuna(const QString& campo)
{
    const auto& c = Colunas();
    const auto it = std::find_if(c.begin(), c.end(), [&](const Coluna& x) { return campo == QLatin1String(x.campo); });
    return it == c.end() ? -1 : int(it - c.begin());
}

namespace {

bool soDigitos(const QString& t)
{
    // The empty check is needed because all_of is true for an empty text.
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

CondicaoPrecos CondicaoDoFiltro(const FiltroPrecos& f, bool somenteAtivos)
{
    CondicaoPrecos c;
    // An index outside the list makes at() throw.
    const QString campo = QString::fromLatin1(FiltroPrecos::Colunas().at(std::size_t(f.coluna)).campo);
    const QString texto = f.texto;
    // Text searched in a column other than the name covers both tables, whatever f.tabelas says.
    const bool porOutraColuna = f.coluna != 0 && !texto.isEmpty();
    TabelasFiltro tabelas = porOutraColuna ? TabelasFiltro::Tudo : f.tabelas;
    if (tabelas == TabelasFiltro::Honorarios) {
        c.linhas << QStringLiteral("where S.TABELA = :TABHON");
        c.valores.insert(QStringLiteral("TABHON"), f.tabHon);
    } else if (tabelas == TabelasFiltro::Taxas) {
        c.linhas << QStringLiteral("where S.TABELA = :TABTAXA");
        c.valores.insert(QStringLiteral("TABTAXA"), f.tabTaxa);
    } else {
        c.linhas << QStringLiteral("where S.TABELA in (:TABHON, :TABTAXA)");
        c.valores.insert(QStringLiteral("TABHON"), f.tabHon);
        c.valores.insert(QStringLiteral("TABTAXA"), f.tabTaxa);
    }
    c.linhas << QStringLiteral("and coalesce(S.TOTAL, 0) <> 0");
    if (somenteAtivos)
        c.linhas << QStringLiteral("and coalesce(S.ATIVO, 'S') <> 'N'");
    if (texto.isEmpty())
        return c;
    // Text and column are raised to capitals together or not at all; changing only one side would
    // lose matches.
    const QString valor = f.sensivelCaixa ? texto : texto.toUpper();
    auto lado = [&](const QString& expressao) {
        return f.sensivelCaixa ? expressao : QStringLiteral("upper(%1)").arg(expressao);
    };
    if (f.coluna != 0 || f.sensivelCaixa) {
        // With coluna 1 and the text 1010 this becomes upper(cast(S.A_CODAMB as varchar(70))) >=
        // :TEXTO. The cast makes numeric columns compare as text, so 9 comes after 10.
        c.linhas << QStringLiteral("and %1 >= :TEXTO").arg(lado(QStringLiteral("cast(S.%1 as varchar(70))").arg(campo)));
    } else if (texto.startsWith(u'%')) {
        c.linhas << QStringLiteral("and upper(S.A_NOME) like :TEXTO");
    } else if (f.tabelas == TabelasFiltro::Tudo && soDigitos(texto)) {
        // Digits mean an exact code only when both tables are searched; with a single table they
        // are compared with the name.
        c.linhas << QStringLiteral("and S.A_CODAMB = :TEXTO");
    } else {
        c.linhas << QStringLiteral("and upper(S.A_NOME) >= :TEXTO");
    }
    // Bound only here, since an empty text has returned earlier without a line that uses :TEXTO.
    c.valores.insert(QStringLiteral("TEXTO"), valor);
    return c;
}

QString OrdemDoFiltro(const FiltroPrecos& f)
{
    return QStringLiteral("order by S.%1%2")
        .arg(QString::fromLatin1(FiltroPrecos::Colunas().at(std::size_t(f.coluna)).campo),
             f.descendente ? QStringLiteral(" desc") : QString());
}
