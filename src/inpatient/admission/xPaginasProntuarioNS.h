// The admission and discharge pages the attendance record adds to its combined report
// when it prints the whole signed record of an attendance.
#pragma once

class RelatorioCombinadoProntuario;

// For an inpatient attendance (CPS1.CODIGOPLA 3 and above) the admission sheet (on the
// shared attendance, moved to `codigocps`) and the physician's admission page when the
// attendance has a note; for every attendance its discharge page when it
// has a discharge report. The pages record their signatures while they render.
void AdicionaPaginasInternacaoNS(RelatorioCombinadoProntuario& combinado, int codigocps);
// The same in two steps, for a record that puts other documents between them: the
// inpatient's admission pages, then the discharge page.
void AdicionaPaginasAdmissaoNS(RelatorioCombinadoProntuario& combinado, int codigocps);
void AdicionaPaginaAltaNS(RelatorioCombinadoProntuario& combinado, int codigocps);
