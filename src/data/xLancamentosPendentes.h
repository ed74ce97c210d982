// The companion items that the pricing of one account item noted for its posting
// (assistants, instrumentation, porte fee, the extra item of type-7 attendances). One
// record for the whole process, zeroed at start and never saved; the item rules of the
// account consume it after the next post. Other rules (the patient-exam code, the
// authorization request) clear ValorContaTipo7 before they post.
#pragma once

#include <QString>

#include "platform/util/Exact.h"

struct TLancamentosPendentes {
    short Aux1Pendente = 0;           // "17120012", first assistant
    util::Exact ValorAux1;
    short Aux2Pendente = 0;           // "17120020", second assistant
    util::Exact ValorAux2;
    short Aux3Pendente = 0;           // "17120030", third assistant
    util::Exact ValorAux3;
    short InstrumentadorPendente = 0; // "17120039"
    util::Exact ValorInstrumentador;
    short PortePendente = 0;          // porte number of "1712004" + number, 0 = none
    util::Exact ValorContaTipo7;       // value of the extra item "17120000", 0 = none
    QString CodigoOrigem;             // code of the item that noted them
    util::Exact ValorPorte;
    QString DHEOrigem;                // after-hours flag copied to inpatient companions
};

extern TLancamentosPendentes LancamentosPendentes;

// Forgets every noted companion: the item that noted them was not posted, or the account
// moved to another attendance.
void LimpaLancamentosPendentes();
