#!/usr/bin/env bash
# The installation on a Firebird server as the README's server steps make it, each tool
# given the server's database (servidor/porta:caminho) and the credentials of ISC_USER and
# ISC_PASSWORD: ws-createdb, the first administrator and company with ws-primeiro-admin,
# the example set-up file with ws-implanta (the stock and postal-code databases beside the
# main one on the server), a right with ws-acessos and the unblock. The server is the test
# run's (WS_TEST_FB_SERVER) or one started here on a free loopback port.
#   servidor.sh <build folder>
set -euo pipefail
source "$(dirname "$0")/comum.sh"
if [ -z "${WS_TEST_FB_SERVER:-}" ]; then
  source scripts/lib/fbserver.sh
  fbserver_start >/dev/null
  trap 'fbserver_stop; rm -rf "$TMP"' EXIT
fi
mkdir "$TMP/servidor"
export ISC_USER=$WS_TEST_FB_USER ISC_PASSWORD=$WS_TEST_FB_PASSWORD
NO_SERVIDOR=$WS_TEST_FB_SERVER:$TMP/servidor
le() {
  isql-fb -q "$NO_SERVIDOR/$2.fdb" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'
}

for b in main stock cep; do
  espera_ok "$BUILD_DIR/ws-createdb" "$NO_SERVIDOR/$b.fdb" "schema/$b"
done
espera_ok "$BUILD_DIR/ws-primeiro-admin" "$NO_SERVIDOR/main.fdb"
contem "Empresa 1 criada: HOSPITAL DE TESTE"
contem "Administrador criado: usuário 1"
espera_ok "$BUILD_DIR/ws-implanta" "$NO_SERVIDOR/main.fdb" scripts/implantacao-exemplo.txt
contem "0 recusada(s)"
[ "$(le "SELECT COUNT(*) FROM PRODUTOS;" stock)" -gt 0 ] || falha "os produtos não foram ao banco do estoque do servidor"
espera_ok "$BUILD_DIR/ws-acessos" "$NO_SERVIDOR/main.fdb" concede 1 "Cadastro de Pacientes" incluir
contem "Pacientes liberado (incluir)"
[ "$(le "SELECT INCLUIR || ALTERAR FROM ACESSOSM WHERE OPERADOR = 1;" main)" = "SN" ] || falha "o acesso não está no servidor"
espera_ok "$BUILD_DIR/ws-primeiro-admin" --desbloqueia "$NO_SERVIDOR/main.fdb"
contem "Administrador desbloqueado"

# Without the server's password the tool says what the server answered, and a file path
# of this machine that is missing is named as such.
roda env ISC_PASSWORD=errada "$BUILD_DIR/ws-acessos" "$NO_SERVIDOR/main.fdb" lista 1
[ "$STATUS" -ne 0 ] || falha "ws-acessos entrou sem a senha do servidor"
contem "erro 335544472"
roda "$BUILD_DIR/ws-acessos" "$TMP/nao-existe.fdb" lista 1
contem "O banco $TMP/nao-existe.fdb não existe."
echo "ok"
