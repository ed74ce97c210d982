/*
 * Keeps one set of named version values for the whole program, which can be replaced, removed and
 * searched.
 */
#include "core/xRecursoVersao.h"

namespace {

std::optional<RecursoVersao::Valores> recurso;

}  // namespace

void RecursoVersao::Define(const Valores& valores)
{
    recurso = valores;
}

void RecursoVersao::Remove()
{
    recurso.reset();
}

bool RecursoVersao::Existe()
{
    return recurso.has_value();
}

std::optional<QString> RecursoVersao::Valor(const QString& nome)
{
    if (!recurso)
        return std::nullopt;
    // The first key that matches, ignoring letter case, wins; a stored empty value is returned as
    // such, not as missing.
    for (const auto& [chave, valor] : *recurso)
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return std::nullopt;
}
