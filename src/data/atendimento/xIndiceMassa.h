// The body-mass index of an attendance, computed the same way wherever it is shown: the
// weight in kilograms over the square of the height in metres. The height column keeps
// centimetres; a height typed as people say it, in metres ("1,72"), is taken as what it
// means.
#pragma once

#include <QVariant>

namespace atendimento {

// The height in centimetres for a value typed in centimetres or in metres (below 3: no
// one is 3 cm tall, nor 3 m).
double AlturaEmCentimetros(double altura);

// The index for a weight and a height (either unit); null without a weight or a height
// above zero.
QVariant IndiceMassaCorporal(const QVariant& peso, const QVariant& altura);

}  // namespace atendimento
