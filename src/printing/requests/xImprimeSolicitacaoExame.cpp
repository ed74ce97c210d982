/*
 * Prints three forms for an attendance in the same way: build the report locally, let Prepara load
 * it, and hand it to the output only if that succeeded.
 */
#include "printing/requests/xImprimeSolicitacaoExame.h"

#include "core/xPagina.h"
#include "printing/requests/xFicha_SOLEXAME2.h"
#include "printing/requests/xFicha_SOLEXAMEYOLT.h"
#include "printing/requests/xRel_SUS_Lodrava.h"
#include "printing/documents/xSaidaImpresso.h"

namespace solexame {

bool ImprimeSolicitacaoExame2(int codigocps, const FiltroItens& filtro, bool direto)
{
    TFicha_SOLEXAME2 ficha;
    if (!ficha.Prepara(codigocps, filtro))
        return false;
    // The page is adjusted after loading and before output; the other two forms go out without
    // this step.
    AjustaPaginaRelatorio(ficha);
    SaidaImpresso()(ficha, direto);
    return true;
}

bool ImprimeSolicitacaoExameYOLT(int codigocps, const FiltroItens& filtro, bool direto)
{
    TFicha_SOLEXAMEYOLT ficha;
    if (!ficha.Prepara(codigocps, filtro))
        return false;
    SaidaImpresso()(ficha, direto);
    return true;
}

bool ImprimeAutorizacaoDiagnose(int codigocps, const FiltroItens& filtro, bool direto)
{
    TRel_SUS_Lodrava rel;
    if (!rel.Prepara(codigocps, filtro))
        return false;
    SaidaImpresso()(rel, direto);
    return true;
}

}  // namespace solexame
