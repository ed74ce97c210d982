// One item appended to the account of the current attendance (Dados->CPS2) by the desks
// that post an item of their own (the automatic consultation, the measurements of a risk
// classification): the item rules complete and price it; what they leave empty gets the
// attendance, today and now; the currency is 1 with `moedaUm`, else the rules' (1 when they
// set none). A refused item is cancelled and the error goes on.
#pragma once

#include <QString>

class TDados;

void LancaItemConta(TDados& dados, const QString& grupoSUS, const QString& codigoAMB, int medico, bool moedaUm,
                    const QString& especialidade = {});
