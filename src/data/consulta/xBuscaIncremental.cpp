#include "data/consulta/xBuscaIncremental.h"

TermoBusca MontaTermoBusca(const QString& texto, bool parcial, bool maiusculas)
{
    QString termo = texto.trimmed();
    QString semFinal = texto;
    while (!semFinal.isEmpty() && semFinal.back().isSpace())
        semFinal.chop(1);

    TermoBusca t;
    t.contem = parcial || semFinal.startsWith(QLatin1Char('%'));
    if (parcial) {
        const qsizetype branco = termo.indexOf(QLatin1Char(' '));
        if (branco >= 0)
            termo[branco] = QLatin1Char('%');
    }
    if (maiusculas)
        termo = termo.toUpper();
    t.padrao = t.contem ? QLatin1Char('%') + termo + QLatin1Char('%') : termo;
    return t;
}
