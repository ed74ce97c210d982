// The health-plan card number by the plan's rule (CONVENIO.FORMULA): 0 none; 1 seventeen
// digits, the last a check digit; 2 seventeen characters; 3 fourteen characters.
#pragma once

#include <QString>

// The refusal's message, empty when the number is accepted.
QString ConfereMatricula(int formula, const QString& matricula);
