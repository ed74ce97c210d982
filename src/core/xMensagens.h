// The standard texts of the message boxes and of the data layer's refusals, and the
// message box by kind.
#pragma once

#include <QString>

// Puts the system's wording in place of the standard texts, once at start-up before
// any form shows: box titles and button captions (held by the dialog service), the
// required-field refusal "Campo '%1' deve possuir um valor" (the field's display name)
// and "Registro não encontrado".
void TraduzMensagens();

// A box with an OK button: kind 1 information, 2 warning, any other value error.
void ExibeMensagem(const QString& texto, int tipo);
