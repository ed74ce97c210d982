/*
 * Builds the form for one call and prints it only if Prepara succeeds; otherwise it returns false
 * and nothing is output.
 */
#include "printing/xImprimeSolicitacaoExame.h"

#include "core/xPagina.h"
#include "printing/xFicha_SOLEXAME2.h"
#include "printing/xSaidaImpresso.h"

namespace solexame {

bool ImprimeSolicitacaoExame2(int codigocps, const FiltroItens& filtro, bool direto)
{
    TFicha_SOLEXAME2 ficha;
    if (!ficha.Prepara(codigocps, filtro))
        return false;
    AjustaPaginaRelatorio(ficha);
    SaidaImpresso()(ficha, direto);
    return true;
}

}  // namespace solexame
