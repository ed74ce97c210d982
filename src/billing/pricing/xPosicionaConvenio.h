// The plan dataset on the plan an account item is priced for.
#pragma once

#include "data/xDados.h"

namespace conta {

// Opens Dados.Convenio when closed and moves it to the plan when it stands on another.
inline void PosicionaConvenio(TDados& dados, int plano)
{
    db::DataSet& convenio = *dados.Convenio;
    if (!convenio.active())
        convenio.open();
    if (convenio.isEmpty() || convenio.field(QStringLiteral("CONVENIO")).asInteger() != plano)
        convenio.locate(QStringLiteral("CONVENIO"), plano);
}

}  // namespace conta
