// The search and entry boxes that take capitals only, as the lists they search store them.
#pragma once

#include <functional>

class QLineEdit;

// What the user types into `caixa` is kept in capitals, the cursor where it was; a text
// set by the program stays as given. With `ligado`, only while it answers true (a form
// whose setting turns the capitals off).
void MaiusculasAoDigitar(QLineEdit* caixa, std::function<bool()> ligado = {});
