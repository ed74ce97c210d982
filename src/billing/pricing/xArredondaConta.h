// Money of the account items: values to the cent and currency values to four places,
// halves to the even neighbour. The amount is first taken to the ten-thousandth, so that
// a binary product such as 1.005 * 100 counts as the half it stands for.
#pragma once

#include "platform/util/Currency.h"

namespace conta {

inline double Arredonda2(double valor)
{
    return util::Currency::fromDouble(valor).roundedToCents().toDouble();
}

inline double Arredonda4(double valor)
{
    return util::Currency::fromDouble(valor).toDouble();
}

}  // namespace conta
