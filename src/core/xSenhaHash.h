// Stored passwords: USUARIOS.SENHA holds "pbkdf2-sha256$<iterations>$<salt>$<hash>" with the
// salt and the hash in base64. Rows written before hashing still hold the password in
// clear; they are accepted once and rewritten as a hash by the login.
#pragma once

#include <QString>

namespace senha {

// Iterations of new hashes; verification reads the count stored with each hash.
constexpr int IteracoesPadrao = 210000;

// The shortest password accepted, by the password change and by the set-up tool alike.
constexpr int TamanhoMinimo = 4;

// A new salted hash of the password, in the stored text form.
QString GeraHash(const QString& senha, int iteracoes = IteracoesPadrao);

// True when `armazenada` is a hash in our form (whatever its iteration count).
bool EhHash(const QString& armazenada);

// True when the stored value is not empty and not a hash: a password kept in clear by an
// older installation, which the login must rewrite as a hash.
bool EhSenhaLegada(const QString& armazenada);

// Does `digitada` match the stored value? Exact and case-sensitive. An empty password or
// an empty stored value never matches; a malformed hash never matches. Clear legacy values
// are compared in constant time too.
bool Confere(const QString& digitada, const QString& armazenada);

// True when the stored value should be rewritten after a successful check: a clear legacy
// value, or a hash with fewer iterations than the current default.
bool PrecisaRegravar(const QString& armazenada);

}  // namespace senha
