/*
 * Finds the line of a code-range table that holds a code and writes the values it names into a
 * dataset row. The lookup returns optionals and the writer sets only the columns whose optional is
 * filled, so an unmatched code changes nothing.
 */
#include "billing/catalogue/procedures/xClasseDoCodigo.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace servicos {

namespace {

// A null pointer becomes no value, while "" would become a present, empty text that does get
// written.
std::optional<QString> texto(const char* t)
{
    return t ? std::optional<QString>(QString::fromLatin1(t)) : std::nullopt;
}

}  // namespace

ClasseDoCodigo ClasseNaTabela(std::span<const FaixaDeCodigo> tabela, const QString& codigo)
{
    // For codes of equal length text order is numeric order. A null `de` matches before `ate` is
    // looked at.
    for (const FaixaDeCodigo& l : tabela)
        if (!l.de || (codigo >= QLatin1String(l.de) && codigo <= QLatin1String(l.ate)))
            return {texto(l.tipo), texto(l.dhe), texto(l.grau)};
    return {};
}

void AplicaClasseDoCodigo(const ClasseDoCodigo& classe, db::DataSet& servicos)
{
    const std::pair<const char*, const std::optional<QString>&> colunas[] = {
        {"A_TIPO", classe.tipo}, {"DHE", classe.dhe}, {"GRAUPARTICIPACAO", classe.grau}};
    for (const auto& [coluna, valor] : colunas)
        if (valor)
            servicos.field(QString::fromLatin1(coluna)).setValue(*valor);
}

}  // namespace servicos
