#include "billing/recibos/xExtensoRecibo.h"

#include "core/xRotinasExtenso.h"

QString ValorExtensoRecibo(const QString& singular, const QString& plural, util::Currency valor)
{
    QString texto = ValorExtensoSemAparar(singular, plural, valor);
    // Only the reais take the "H": a text of cents alone ("UM CENTAVO") keeps its "UM".
    const bool temReais = valor.roundedToCents() >= util::Currency::fromInteger(1)
                          || valor.roundedToCents() <= util::Currency::fromInteger(-1);
    if (temReais && texto.startsWith(QLatin1String("UM ")))
        texto.prepend(QLatin1Char('H'));
    return texto;
}
