// The classified patient the SOAP triage service hands over, as the attendance keeps it:
// the summary text of CPS1.TOLIFE, lines joined by CR LF.
#pragma once

#include <QString>

class pacienteResposta;

QString ResumoClassificacaoToLife(const pacienteResposta& p);
