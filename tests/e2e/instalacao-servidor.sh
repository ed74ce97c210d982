#!/usr/bin/env bash
# End-to-end test of an installation on a Firebird server as the README's server steps
# make it, on a server of its own on loopback: every database of [sgbd] created with
# ws-createdb from its schema folder, the first administrator and the company with
# ws-primeiro-admin, the set-up file (written from the example file, as the README tells
# the IT person to) with ws-implanta, each given the server's database and the credentials
# of ISC_USER and ISC_PASSWORD; then the workstation's config.ini names the server's
# databases, and while the administrator is logged in (the real program under Xvfb, driven
# by programa-aberto.py) ws-acessos grants a right on the server, read back there.
#   instalacao-servidor.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: instalacao-servidor.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
source scripts/lib/fbserver.sh
e2e_pasta "$BUILD_DIR" 780
fbserver_start >"$LOGS/servidor.log"
# The server is stopped first; the run's own end keeps the status it ends with.
trap 'codigo=$?; fbserver_stop; (exit $codigo); e2e_termina' EXIT
export WS_E2E_ESPERA=20 E2E_ROTEIRO=programa-aberto.py WS_E2E_PASSOS=$LOGS/passos.tsv
export WS_E2E_PRONTO=$TMP/programa-pronto WS_E2E_FEITO=$TMP/ferramentas-feitas
INICIAL="Inicial-$RANDOM$RANDOM" NOVA="Nova-$RANDOM$RANDOM"
NO_SERVIDOR=$WS_TEST_FB_SERVER:$TMP/servidor
mkdir -p "$TMP/servidor"

# The README's step 2, with the credentials in the shell.
(
  export ISC_USER=$WS_TEST_FB_USER ISC_PASSWORD=$WS_TEST_FB_PASSWORD
  for b in main stock images finance accounting assets cep pacs; do
    "$BUILD_DIR/ws-createdb" "$NO_SERVIDOR/$b.fdb" "schema/$b"
  done
  WS_SENHA_ADMIN=$INICIAL WS_NOME_EMPRESA="HOSPITAL DO SERVIDOR" "$BUILD_DIR/ws-primeiro-admin" "$NO_SERVIDOR/main.fdb"
  cp scripts/implantacao-exemplo.txt "$TMP/implantacao-do-hospital.txt"
  "$BUILD_DIR/ws-implanta" "$NO_SERVIDOR/main.fdb" "$TMP/implantacao-do-hospital.txt" | tail -1
) >"$LOGS/instalacao.log" 2>&1 || { cat "$LOGS/instalacao.log" >&2; e2e_falha "a instalação no servidor falhou"; }
grep -q "Empresa 1 criada: HOSPITAL DO SERVIDOR" "$LOGS/instalacao.log" || e2e_falha "a empresa não foi criada: $(cat "$LOGS/instalacao.log")"
grep -q " 0 recusada(s)" "$LOGS/instalacao.log" || e2e_falha "ws-implanta recusou linhas: $(cat "$LOGS/instalacao.log")"

# The README's step 3: every key of [sgbd] on its database of the server.
(umask 077
 {
   echo "[sgbd]"
   echo "usuario=$WS_TEST_FB_USER"
   echo "senha=$WS_TEST_FB_PASSWORD"
   echo "senharelatorio=$WS_TEST_FB_RELATORIO_PASSWORD"
   echo "cripto=0"
   for par in fatura:main almoxa:stock imagens:images financeiro:finance contabil:accounting patrim:assets cep:cep pacsdb:pacs; do
     echo "${par%%:*}=$NO_SERVIDOR/${par#*:}.fdb"
   done
   echo "[main]"
   echo "fuso=America/Sao_Paulo"
 } >"$PROGRAMA/config.ini")

le() {
  ISC_USER=$WS_TEST_FB_USER ISC_PASSWORD=$WS_TEST_FB_PASSWORD isql-fb -q "$NO_SERVIDOR/main.fdb" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'
}
ferramentas() {
  local fim=$((SECONDS + 300)) status=0
  until [ -e "$WS_E2E_PRONTO" ]; do
    [ $SECONDS -ge $fim ] && { echo "o programa não chegou à janela principal" >"$TMP/status"; touch "$WS_E2E_FEITO"; return; }
    sleep 0.2
  done
  ISC_USER=$WS_TEST_FB_USER ISC_PASSWORD=$WS_TEST_FB_PASSWORD \
    "$BUILD_DIR/ws-acessos" "$NO_SERVIDOR/main.fdb" concede 1 "Cadastro de Pacientes" todos >"$LOGS/acessos.log" 2>&1 || status=1
  echo "$status" >"$TMP/status"
  touch "$WS_E2E_FEITO"
}
ferramentas &
ajudante=$!
e2e_roda aberto "$INICIAL" "$NOVA"
wait "$ajudante"
[ "$(cat "$TMP/status")" = 0 ] || e2e_falha "ws-acessos falhou no servidor: $(cat "$LOGS/acessos.log")"
[ "$(le "SELECT INCLUIR || ALTERAR || EXCLUIR || IMPRIMIR FROM ACESSOSM WHERE OPERADOR = 1 AND PROGRAMA = 'Pacientes';")" = SSSS ] \
  || e2e_falha "o acesso não está no servidor: $(cat "$LOGS/acessos.log")"
# The exit stamp is written as the program leaves: it is read once the run has ended.
e2e_segue
[ "$(le "SELECT COUNT(*) FROM LOGUSUARIO WHERE USUARIO = 1 AND SAIDA > ENTRADA;")" = 1 ] \
  || e2e_falha "o administrador não entrou e saiu pelo servidor"
echo "[e2e] instalado no servidor, direitos dados com o programa aberto"
e2e_tabela_de_tempos
