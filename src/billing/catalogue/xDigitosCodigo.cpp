/*
 * Drops everything but 0 to 9, so a half-typed code comes out shorter.
 */
#include "billing/catalogue/xDigitosCodigo.h"

#include <QLineEdit>
#include <QRegularExpression>

QString DigitosDoCodigo(const QLineEdit* edit)
{
    static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
    return edit->text().remove(naoDigito);
}
