#include "billing/internacao/xLigaInternacao.h"

void LigaInternacao()
{
}
