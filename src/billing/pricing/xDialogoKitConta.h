// The kit commands of an account as the account pages call them: the kit dialog (the
// lookup dialog in its kit kind, with the posting date, the professional and the number
// of kits), the business-unit question, then the posting of xLancaKitConta.h.
#pragma once

#include <QDate>
#include <optional>

#include "billing/pricing/xLancaKitConta.h"

class TDados;

namespace conta {

using lancakit::PedeKit;

// The outpatient and emergency command. `unidadeAmb` and `unidadeEme` are the record's
// switches that ask the business unit for each type.
void LancaKitContaComDialogo(TDados& dados, bool unidadeAmb, bool unidadeEme);
// The inpatient command; `unidadeInt` asks the business unit of types 3 and 9.
void LancaKitInternacaoComDialogo(TDados& dados, bool unidadeInt);

}  // namespace conta
