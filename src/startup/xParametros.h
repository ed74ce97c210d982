// The readers of the installation's parameters and of the per-user settings. None of them
// writes; a missing key is never an error.
#pragma once

#include <QString>

// This program's value of `chave` from the cache read at start-up (case-insensitive);
// when the key is absent `valor` keeps what the caller put in it (its default).
void BuscaParametro(const QString& chave, QString& valor);

// The value of one row of any system code, read from the table now; empty when none.
QString BuscaParametroSistema(const QString& sistema, const QString& chave);

// The long text of this program's row (the key's letter case counts); empty when none.
QString BuscaTextoParametro(const QString& chave);

// The logged user's own value, else the value of user.ini in `secao` ("main" when empty;
// "NADA" turns the fallback off), else empty.
QString BuscaParametroUsuario(const QString& chave, const QString& secao = {});
