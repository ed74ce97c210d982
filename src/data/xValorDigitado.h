// An amount of an account as the user types it. Accounts store cents: a value with more
// places is no valid amount, refused in the system's words, never cut to the cent.
#pragma once

#include <QString>

namespace db {
class Field;
}

namespace dados {

// True when the value holds no more than two decimals.
bool SoCentavos(double valor);
// The box "'<texto>' não é um valor válido", and the operation stops.
[[noreturn]] void RecusaValorDigitado(const QString& texto);
// Typed text of a money field goes through the check above before the field takes it.
void AceitaSoCentavos(db::Field& campo);

}  // namespace dados
