// The bed board as the picker of an inpatient attendance, for the desks below it (and
// those that do not include it): shown modally over `dono`; the chosen attendance and its
// patient, or codigocps 0 when the board was closed without a choice. Assigned by the
// beds library in its installer; unassigned, the desks' "Busca pelo Mapa de Ocupação"
// stays disabled.
#pragma once

#include <functional>

class QWidget;

struct EscolhaMapaOcupacao {
    int codigocps = 0;
    int codigopac = 0;
};

std::function<EscolhaMapaOcupacao(QWidget* dono)>& MostraMapaOcupacao();
