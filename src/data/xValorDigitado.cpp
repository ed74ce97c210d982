/*
 * Keeps amounts with more than two decimals out of a money field, by a text handler that parses
 * what was typed and tests it before the field takes it.
 */
#include "data/xValorDigitado.h"

#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "platform/util/Currency.h"

namespace dados {

bool SoCentavos(double valor)
{
    // 12.5 equals its value in cents; 12.345 does not, whichever way it is rounded.
    return util::Exact(valor) == util::Exact(util::Currency::cents(valor));
}

void RecusaValorDigitado(const QString& texto)
{
    ui::Dialogs::refuse(ui::Error, QStringLiteral("'") + texto + QStringLiteral("' não é um valor válido"));
}

void AceitaSoCentavos(db::Field& campo)
{
    campo.onSetText = [](db::Field& f, const QString& texto) {
        // What is no number at all keeps the field's own refusal.
        if (const std::optional<double> valor = util::parseFloat(texto.trimmed()); valor && !SoCentavos(*valor))
            RecusaValorDigitado(texto);
        // Reached only when the text was not refused, as RecusaValorDigitado does not return.
        f.setValue(texto);
    };
}

}  // namespace dados
