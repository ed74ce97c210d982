#include "billing/tiss/xTissSolicitacoes.h"

void TsolicitacaoInternacao::Assign(const TPersistent* Source)
{
    const auto& fonte = fonteDe<TsolicitacaoInternacao>(Source);
    const ThipotesesDiagnosticas mantidas = hipotesesDiagnosticas;
    *this = fonte;
    hipotesesDiagnosticas = mantidas;
}
