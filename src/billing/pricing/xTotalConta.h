// The stored totals of an attendance's account (CPS1.VALORTOTAL and TOTALMATMED): from
// the treatment periods of an inpatient account, otherwise from the charged procedure
// and mat/med items, each item to the cent (halves to even). A sent outpatient account
// keeps the totals it was sent with. A failing update reaches the caller.
#pragma once

class TDados;

namespace conta {

void CalculaTotalCPS(TDados& dados);

}  // namespace conta
