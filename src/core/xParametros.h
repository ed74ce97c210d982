// The readers of the installation's parameters and of the per-user settings. None of them
// writes; a missing key is never an error.
#pragma once

#include <QString>
#include <functional>

// This program's value of `chave` from the cache read at start-up (case-insensitive);
// when the key is absent `valor` keeps what the caller put in it (its default).
void BuscaParametro(const QString& chave, QString& valor);
// The same value as a result, for the many readers that test or print it at once:
// `padrao` (empty unless given) when the key is absent.
QString ValorParametro(const char* chave, const char* padrao = "");
QString ValorParametro(const QString& chave, const QString& padrao = {});

// The value of one row of any system code, read from the table now; empty when none.
QString BuscaParametroSistema(const QString& sistema, const QString& chave);

// The long text of this program's row (the key's letter case counts); empty when none.
QString BuscaTextoParametro(const QString& chave);

// The logged user's own value, else the value of user.ini in `secao` ("main" when empty;
// "NADA" turns the fallback off), else empty.
QString BuscaParametroUsuario(const QString& chave, const QString& secao = {});
// The value of `codigo`'s own row only (no user.ini): a null string when the user has none.
QString BuscaParametroDoUsuario(const QString& chave, int codigo);

// Who the per-user settings belong to: the main data module, above this library, assigns
// its reader of the logged user's code (USUARIOS.CODIGO, 0 before the login) when it is
// created; unassigned, no user row is found.
std::function<int()>& LeitorUsuarioDosParametros();
// The folder of user.ini; empty (the default) is the program's folder.
void DefinePastaUserIni(const QString& pasta);
// The logged user's code through that reader; 0 while none is registered.
int CodigoUsuarioLogado();

// Rebuilds the cache BuscaParametro searches from this program's rows that have a value,
// in the order the database returns them. The main window does it once at start-up.
void CarregaParametrosEmMemoria();
// A parameter of the system in use just stored takes effect at once: the cache the program
// reads holds its new value (an empty value reads as unset).
void AtualizaParametroEmMemoria(const QString& chave, const QString& valor);

// The system code the parameter rows of the running program carry: NomeSistema
// upper-cased ("kDrn" gives "QUARELSOFT"), "VORSTAL" while no name is set.
QString CodigoSistemaEmUso();
