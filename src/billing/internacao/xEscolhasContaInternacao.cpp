/*
 * Turns the account's options and selection into header captions and SQL conditions. Each builder
 * returns text with named parameters, and the maps hold the values to bind under those same names,
 * so a query has to take both. The period and treatment conditions choose the stay's rows;
 * condicaoItens narrows the items and takes its charge test from condicaoCobranca.
 */
#include "billing/internacao/xEscolhasContaInternacao.h"

#include <QStringList>

const QString& TiposQuadrosConta()
{
    // The order is the list's and not alphabetical: T stands before S.
    static const QString tipos = QStringLiteral("ACDEGHMNOPQRTSUV");
    return tipos;
}

QString OpcoesContaInternamento::legendaTipoConta() const
{
    return simplificada ? QStringLiteral("* Simpl.") : QStringLiteral("* Normal");
}

QString OpcoesContaInternamento::legendaCondensa() const
{
    switch (condensa) {
    case CondensaConta::Sim:
        return QStringLiteral("* Itens Condensados");
    case CondensaConta::Tudo:
        return QStringLiteral("* Tudo Condensado");
    case CondensaConta::Nao:
        break;
    }
    return {};
}

QString OpcoesContaInternamento::legendaCondensaMatMed() const
{
    return condensaMatMed ? QStringLiteral("* Itens Condensados") : QString();
}

QString OpcoesContaInternamento::legendaPacote() const
{
    return pacote ? QStringLiteral("Pacote") : QString();
}

QString OpcoesContaInternamento::legendaCusto() const
{
    return precoCusto ? QStringLiteral("Preço de Custo") : QString();
}

CondicaoConta EscolhasContaInternacao::condicaoPeriodos(const QString& alias) const
{
    CondicaoConta c;
    QStringList chaves;
    for (int i = 0; i < selecao.periodos.size(); ++i) {
        const QString nome = QStringLiteral("INTER2NO%1").arg(i + 1);
        chaves << QStringLiteral("%1.INTER2NO = :%2").arg(alias, nome);
        c.valores.insert(nome, selecao.periodos.at(i));
    }
    // With no period ticked, 1 = 0 keeps the SQL valid and matches no row.
    c.texto = QStringLiteral("%1.CODIGOINT = :CODIGOINT AND (%2)")
                  .arg(alias, chaves.isEmpty() ? QStringLiteral("1 = 0") : chaves.join(QStringLiteral(" OR ")));
    c.valores.insert(QStringLiteral("CODIGOINT"), selecao.codigocps);
    return c;
}

CondicaoConta EscolhasContaInternacao::condicaoTratamentos(const QString& alias) const
{
    CondicaoConta c;
    QStringList nomes;
    for (int i = 0; i < selecao.tratamentos.size(); ++i) {
        const QString nome = QStringLiteral("TRATAMENTO%1").arg(i + 1);
        nomes << QLatin1Char(':') + nome;
        c.valores.insert(nome, selecao.tratamentos.at(i));
    }
    // The closing 0 keeps the IN list from being empty when nothing is ticked. It also lets in
    // rows whose TRATAMENTO is 0, so unlike condicaoPeriodos an empty selection can still match.
    nomes << QStringLiteral("0");
    c.texto = QStringLiteral("%1.CODIGOINT = :CODIGOINT AND %1.TRATAMENTO IN (%2)").arg(alias, nomes.join(QStringLiteral(", ")));
    c.valores.insert(QStringLiteral("CODIGOINT"), selecao.codigocps);
    return c;
}

QString EscolhasContaInternacao::condicaoCobranca(CobrancaConta cobranca, const QString& alias, bool shSomenteSH)
{
    const QString c = alias + QStringLiteral(".COBRAR");
    switch (cobranca) {
    case CobrancaConta::Sim:
        // A blank or null flag counts as chargeable. NULL needs its own test, since in SQL it is
        // not equal even to ''.
        return QStringLiteral("(%1 = 'S' OR %1 = '' OR %1 IS NULL)").arg(c);
    case CobrancaConta::Nao:
        return QStringLiteral("%1 = 'N'").arg(c);
    case CobrancaConta::Hon:
        return QStringLiteral("%1 = 'H'").arg(c);
    case CobrancaConta::Bloq:
        return QStringLiteral("%1 = 'B'").arg(c);
    case CobrancaConta::SH:
        return shSomenteSH ? QStringLiteral("(%1 = 'S' OR %1 = 'H')").arg(c) : QString();
    case CobrancaConta::Todos:
        break;
    }
    return {};
}

CondicaoConta EscolhasContaInternacao::condicaoItens(const FiltroItensConta& filtro, bool comAnd) const
{
    CondicaoConta c;
    QStringList partes;
    if (!filtro.servico.isEmpty()) {
        // The letters are excluded one by one: "GH" on alias S gives S.A_TIPO <> :TIPOEXCLUIDO1
        // and S.A_TIPO <> :TIPOEXCLUIDO2, bound to G and H.
        for (int i = 0; i < selecao.tiposExcluidos.size(); ++i) {
            const QString nome = QStringLiteral("TIPOEXCLUIDO%1").arg(i + 1);
            partes << QStringLiteral("%1.A_TIPO <> :%2").arg(filtro.servico, nome);
            c.valores.insert(nome, QString(selecao.tiposExcluidos.at(i)));
        }
    }
    if (filtro.cobranca) {
        const QString cobrar = condicaoCobranca(opcoes.cobranca, filtro.item, filtro.shSomenteSH);
        if (!cobrar.isEmpty())
            partes << cobrar;
    }
    // Both sides must agree: the print has to accept a window and the selection has to hold one.
    // Date and time are joined into one moment before comparing, so the hours limit only the first
    // and last days; BETWEEN includes both ends.
    if (filtro.janela && selecao.janela) {
        partes << QStringLiteral("CAST(%1.A_DATA AS DATE) + CAST(%1.A_HORA AS TIME) BETWEEN :JANELADE AND :JANELAATE")
                      .arg(filtro.item);
        c.valores.insert(QStringLiteral("JANELADE"), selecao.janela->de);
        c.valores.insert(QStringLiteral("JANELAATE"), selecao.janela->ate);
    }
    if (filtro.unidade && selecao.unidadeNegocio > 0) {
        partes << QStringLiteral("%1.UNIDADENEGOCIO = :UNIDADENEGOCIO").arg(filtro.item);
        c.valores.insert(QStringLiteral("UNIDADENEGOCIO"), selecao.unidadeNegocio);
    }
    // Two parts p1 and p2 give " AND p1 AND p2" with comAnd and "p1 AND p2" without it. The
    // leading space has to stay in the first form, as the text is appended straight after an
    // existing WHERE.
    for (const QString& p : partes)
        c.texto += (c.texto.isEmpty() && !comAnd ? QString() : QStringLiteral(" AND ")) + p;
    if (!comAnd)
        c.texto = c.texto.trimmed();
    return c;
}

