/*
 * Splits the company's CORRELATORIO number into the bytes of a QColor; 255, for instance, gives
 * pure red (255, 0, 0).
 */
#include "billing/internacao/xCorRelatorio.h"

#include "billing/internacao/xImpressoInternacao.h"
#include "data/xDados.h"

namespace impresso_internacao {

QColor CorDoRelatorio()
{
    bool ok = false;
    const qlonglong n = texto(*Dados->Empresas, "CORRELATORIO").toLongLong(&ok);
    return ok ? QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF)) : QColor();
}

}  // namespace impresso_internacao
