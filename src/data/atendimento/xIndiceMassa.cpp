/*
 * Turns a weight and a height in either unit into the body-mass index, with null for missing
 * input.
 */
#include "data/atendimento/xIndiceMassa.h"

namespace atendimento {

double AlturaEmCentimetros(double altura)
{
    // 1.72 becomes 172; 172, zero and negatives come back unchanged.
    return altura > 0 && altura < 3 ? altura * 100.0 : altura;
}

QVariant IndiceMassaCorporal(const QVariant& peso, const QVariant& altura)
{
    if (peso.isNull() || altura.isNull() || !peso.isValid() || !altura.isValid())
        return {};
    const double centimetros = AlturaEmCentimetros(altura.toDouble());
    if (centimetros <= 0)
        return {};
    const double metros = centimetros / 100.0;
    return peso.toDouble() / (metros * metros);
}

}  // namespace atendimento
