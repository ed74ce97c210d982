#include "billing/internacao/xLigaInternacao.h"

#include "billing/internacao/xLigaAuditoria.h"

void LigaInternacao()
{
    LigaQuadrosAuditoria();
}
