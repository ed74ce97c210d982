// The professional prompt of the guide commands ("Médico" / "Código", "Todos" by default):
// an answer of digits only names one professional; "Todos", nothing or any other text
// leaves every professional.
#pragma once

#include <QString>

bool CodigoProfissionalDigitado(const QString& resposta);
