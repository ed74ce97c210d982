#!/usr/bin/env bash
# The set-up tool as an administrator runs it from the shell. Its first run gives a new
# installation the master user and company 1. Its unblock command makes the master user
# blocked by wrong passwords active again, with a new initial password and the change
# asked at the next login; a too short password or a database without the master user
# changes nothing.
#   desbloqueio.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: desbloqueio.sh <pasta do build>}" && pwd)
cd "$RAIZ"
command -v isql-fb >/dev/null || { echo "falta isql-fb: rode scripts/setup" >&2; exit 1; }

TMP=$(mktemp -d "${TMPDIR:-/tmp}/ws-desbloqueio.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
BANCO=$TMP/main.fdb
ADMIN=$BUILD_DIR/ws-primeiro-admin

consulta() {
  isql-fb -user SYSDBA -q "$BANCO" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'
}
falha() { echo "FALHA: $*" >&2; exit 1; }
linha() { consulta "SELECT ATIVO, SOLICITASENHA, SENHA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' '; }

"$BUILD_DIR/ws-createdb" "$BANCO" schema/main >/dev/null
cp "$BANCO" "$TMP/vazio.fdb"
cp "$BANCO" "$TMP/nomeada.fdb"
WS_SENHA_ADMIN=Primeira-123 "$ADMIN" "$BANCO" </dev/null >/dev/null
# The first run also gives the installation its company 1: unnamed without a name, named
# by WS_NOME_EMPRESA; a later run adds none.
[ "$(consulta "SELECT COUNT(*) FROM EMPRESAS WHERE CODIGO = 1 AND RAZAOSOCIAL = '';")" = 1 ] \
  || falha "sem a empresa 1 sem nome: $(consulta "SELECT CODIGO, RAZAOSOCIAL FROM EMPRESAS;")"
WS_SENHA_ADMIN=Primeira-123 WS_NOME_EMPRESA="HOSPITAL E2E" "$ADMIN" "$TMP/nomeada.fdb" </dev/null >"$TMP/nomeada.txt"
grep -q "^Empresa 1 criada: HOSPITAL E2E " "$TMP/nomeada.txt" || falha "saída: $(cat "$TMP/nomeada.txt")"
WS_NOME_EMPRESA="OUTRA" "$ADMIN" "$TMP/nomeada.fdb" </dev/null >/dev/null
[ "$(isql-fb -user SYSDBA -q "$TMP/nomeada.fdb" <<<"SET LIST ON; SELECT COUNT(*) FROM EMPRESAS WHERE RAZAOSOCIAL = 'HOSPITAL E2E';" | awk 'NF { print $NF }')" = 1 ] \
  || falha "a empresa nomeada mudou ou faltou"
[ "$(isql-fb -user SYSDBA -q "$TMP/nomeada.fdb" <<<"SET LIST ON; SELECT COUNT(*) FROM EMPRESAS;" | awk 'NF { print $NF }')" = 1 ] \
  || falha "uma segunda execução criou outra empresa"
consulta "UPDATE USUARIOS SET ATIVO = 'B', SOLICITASENHA = 'N' WHERE CODIGO = 1; COMMIT;" >/dev/null
bloqueado=$(linha)

# A password shorter than the change form accepts is refused and nothing changes.
if WS_SENHA_ADMIN=abc "$ADMIN" --desbloqueia "$BANCO" </dev/null >"$TMP/curta.txt" 2>&1; then
  falha "aceitou uma senha de 3 caracteres"
fi
grep -q "Comprimento de Senha minimo = 4 caracteres" "$TMP/curta.txt" || falha "mensagem: $(cat "$TMP/curta.txt")"
[ "$(linha)" = "$bloqueado" ] || falha "a recusa mudou a linha: $(linha)"

# A database without the master user: the tool says so and creates nobody.
if "$ADMIN" --desbloqueia "$TMP/vazio.fdb" </dev/null >"$TMP/vazio.txt" 2>&1; then
  falha "desbloqueou num banco sem administrador"
fi
grep -q "não tem o administrador" "$TMP/vazio.txt" || falha "mensagem: $(cat "$TMP/vazio.txt")"
[ "$(isql-fb -user SYSDBA -q "$TMP/vazio.fdb" <<<"SET LIST ON; SELECT COUNT(*) FROM USUARIOS;" | awk 'NF { print $NF }')" = 0 ] \
  || falha "o banco sem administrador ganhou usuários"
[ "$(isql-fb -user SYSDBA -q "$TMP/vazio.fdb" <<<"SET LIST ON; SELECT COUNT(*) FROM EMPRESAS;" | awk 'NF { print $NF }')" = 0 ] \
  || falha "o desbloqueio criou uma empresa"

# Generated password: shown once, active again, change asked, a new hash.
"$ADMIN" --desbloqueia "$BANCO" </dev/null >"$TMP/gerada.txt"
grep -q "^Administrador desbloqueado: usuário 1, senha inicial [A-Za-z0-9]\{16\} " "$TMP/gerada.txt" \
  || falha "saída: $(cat "$TMP/gerada.txt")"
read -r ativo pede hash <<<"$(linha)"
[ "$ativo" = S ] && [ "$pede" = S ] || falha "depois do desbloqueio: $(linha)"
[[ "$hash" == pbkdf2-sha256\$* ]] || falha "a senha não está guardada como hash: $hash"
[ "$hash" != "$(awk '{ print $3 }' <<<"$bloqueado")" ] || falha "a senha continuou a mesma"

# Chosen password (as scripts/run passes it): not printed.
consulta "UPDATE USUARIOS SET ATIVO = 'B' WHERE CODIGO = 1; COMMIT;" >/dev/null
WS_SENHA_ADMIN=Escolhida-456 "$ADMIN" --desbloqueia "$BANCO" </dev/null >"$TMP/escolhida.txt"
grep -q "Escolhida-456" "$TMP/escolhida.txt" && falha "a senha escolhida foi mostrada"
[ "$(consulta "SELECT ATIVO FROM USUARIOS WHERE CODIGO = 1;")" = S ] || falha "continuou bloqueado: $(linha)"
echo "desbloqueio confere"
