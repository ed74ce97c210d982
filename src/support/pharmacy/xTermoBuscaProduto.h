// The match of the product and material lookups: "Busca Parcial" ticked, or a text that
// begins with "%", finds the names holding the text; otherwise the list starts at the text.
// The term is the text without its surrounding blanks, upper-cased, always bound.
#pragma once

#include "data/consulta/xBuscaIncremental.h"

inline TermoBusca TermoBuscaProduto(const QString& texto, bool parcial)
{
    TermoBusca t;
    const QString termo = texto.trimmed().toUpper();
    t.contem = parcial || SemBrancosFinais(texto).startsWith(QLatin1Char('%'));
    t.padrao = t.contem ? QLatin1Char('%') + termo + QLatin1Char('%') : termo;
    return t;
}
