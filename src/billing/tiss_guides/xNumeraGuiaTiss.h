// The TISS guide number of an attendance: given the first time a guide is printed for it
// (or, for an inpatient attendance, when it is first saved) and kept in the attendance
// header (CPS1.A_GUIA) or, for some plans' inpatient guides, in the stay's account periods
// (INTER2.A_GUIA). The number comes from the plan's ranges (NUMERAGUIA) or from a rule of
// the plan kind.
#pragma once

class TDados;

// The guide kinds a number is asked for.
enum TipoGuiaTiss {
    GuiaTissConsulta = 1,
    GuiaTissSADT = 2,
    GuiaTissInternacao = 3,
    GuiaTissSolicitaInternacao = 4,
    GuiaTissHonorarioIndividual = 5,
};

// Numbers the attendance `d.CPS1` stands on for the guide kind `tipo` (any other value is
// taken as the admission request). An attendance in an invoice, or one already numbered,
// keeps what it has; an inpatient attendance of plan kinds 4, 6 and 7 whose periods carry
// no number yet is numbered for guide kinds 3 to 5. The number is written to the database
// and committed; the shared header (and periods) are then read again. A used-up range
// (with "avisoguiatiss" "S") shows its message and throws db::Abort.
void NumeraGuiaTiss(TDados& d, int tipo);
