// The consultation guide ("GUIA CONSULTA") in the older TISS layout, boxes 1 to 39 (see
// GuiaConsulta).
#pragma once

#include "billing/tiss_guides/xGuiaConsulta.h"

class TFichaTissConsulta : public GuiaConsulta {
public:
    explicit TFichaTissConsulta(TDados& d) : GuiaConsulta(d, LayoutConsulta::Antigo) {}
};
