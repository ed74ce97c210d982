/*
 * Writes one warning line for a caught exception, rethrowing it to read its text.
 */
#include "core/xRegistroFalhas.h"

#include <QtGlobal>
#include <exception>

void RegistraFalha(const QString& oQue)
{
    QString motivo = QStringLiteral("erro desconhecido");
    if (const std::exception_ptr atual = std::current_exception()) {
        try {
            std::rethrow_exception(atual);
        } catch (const std::exception& e) {
            motivo = QString::fromUtf8(e.what());
        } catch (...) {
        }
    }
    // simplified() folds line breaks, so the exception's text stays on one line.
    qWarning("workstation: %s: %s", qUtf8Printable(oQue), qUtf8Printable(motivo.simplified()));
}
