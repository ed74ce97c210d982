// The exam request of the attendance the record stands on, for one kind letter (empty: all
// kinds), an optional day and professionals, to the printer or the preview.
#pragma once

#include "printing/requests/xItensSolicitacaoExame.h"

namespace solexame {

// False when the attendance does not exist (nothing printed).
bool ImprimeSolicitacaoExame2(int codigocps, const FiltroItens& filtro, bool direto);
bool ImprimeSolicitacaoExameYOLT(int codigocps, const FiltroItens& filtro, bool direto);
// The public-system diagnosis authorization of the same items.
bool ImprimeAutorizacaoDiagnose(int codigocps, const FiltroItens& filtro, bool direto);

}  // namespace solexame
