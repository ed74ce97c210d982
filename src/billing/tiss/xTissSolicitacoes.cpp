/*
 * Copies one admission request over another while the target keeps its own diagnostic hypotheses.
 */
#include "billing/tiss/xTissSolicitacoes.h"

TsolicitacaoInternacao& TsolicitacaoInternacao::operator=(const TsolicitacaoInternacao& outra)
{
    // Taken before the base assignment, which overwrites this field too.
    const ThipotesesDiagnosticas mantidas = hipotesesDiagnosticas;
    CamposSolicitacaoInternacao::operator=(outra);
    hipotesesDiagnosticas = mantidas;
    return *this;
}
