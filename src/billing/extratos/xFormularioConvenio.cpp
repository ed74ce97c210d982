/*
 * Holds the fixed list of form layouts and finds a plan kind's entry by name, not by a written
 * number.
 */
#include "billing/extratos/xFormularioConvenio.h"

namespace extrato {

const QStringList& LayoutsFormulario()
{
    static const QStringList layouts = {
        QStringLiteral("Bradesco"),      QStringLiteral("Bradesco Exame"),      QStringLiteral("UNIMED"),
        QStringLiteral("UNIMED Exame"),  QStringLiteral("UNIMED OFICIO"),       QStringLiteral("UNIMED OFICIO Exame"),
        QStringLiteral("GEAP"),          QStringLiteral("GEAP Exame"),          QString(),
    };
    return layouts;
}

int LayoutDoConvenio(const QVariant& fromConvenio)
{
    if (fromConvenio.isNull())
        return -1;
    switch (fromConvenio.toInt()) {
    case 1: return int(LayoutsFormulario().indexOf(QStringLiteral("Bradesco")));
    // The match is on the whole text: kind 2 gives index 2, and "UNIMED OFICIO" is not taken for
    // it.
    case 2: return int(LayoutsFormulario().indexOf(QStringLiteral("UNIMED")));
    case 3: return int(LayoutsFormulario().indexOf(QStringLiteral("UNIMED OFICIO")));
    // Nine entries give index 8; the empty entry must stay last.
    case 4: return int(LayoutsFormulario().size()) - 1;
    default: return -1;
    }
}

}  // namespace extrato
