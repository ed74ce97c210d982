// The risk classes of an attendance (CPS1.GRAVIDADE) and the colours outside triage
// services send for them. Every desk and list that maps a colour uses this one routine.
#pragma once

#include <QString>
#include <optional>

// "Vermelho" O, "Laranja" L, "Amarelo" A, "Verde" E, "Azul" Z, "Branco" B, compared
// without regard to case, accents or surrounding blanks; nothing for any other colour
// (the attendance then keeps the class it had).
std::optional<QString> GravidadeDaCor(const QString& cor);
