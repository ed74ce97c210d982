#!/usr/bin/env bash
# End-to-end test of the installation's tools beside the running program, on a new
# installation with the example set-up file: while the administrator is logged in at the
# main window (the real program under Xvfb, driven by programa-aberto.py), ws-acessos
# grants a right by a side-bar caption and lists its history, ws-implanta runs the example
# file again, and isql-fb, given the engine's settings the programs share, reads back; none
# is refused for the open databases. The program then leaves as usual.
#   programa-aberto.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: programa-aberto.sh <pasta do build>}" && pwd)
cd "$RAIZ"
# The embedded databases of one machine, shared by the program and the tools.
export E2E_EMBUTIDO=1
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 770
export WS_E2E_ESPERA=20 E2E_ROTEIRO=programa-aberto.py WS_E2E_PASSOS=$LOGS/passos.tsv
export WS_E2E_PRONTO=$TMP/programa-pronto WS_E2E_FEITO=$TMP/ferramentas-feitas
RESULTADO=$TMP/ferramentas.status

# The tools as the IT person runs them from another shell of the machine, the program's
# user's own settings folder included.
ferramentas() {
  local status=0
  e2e_espera_programa_aberto "$RESULTADO" || return 0
  {
    echo "== ws-acessos concede"
    HOME=$TMP/home "$BUILD_DIR/ws-acessos" "$TMP/dados/main.fdb" concede 1 "Eletivo Emergência" incluir || status=1
    echo "== ws-acessos historico"
    HOME=$TMP/home "$BUILD_DIR/ws-acessos" "$TMP/dados/main.fdb" historico 1 || status=1
    echo "== ws-implanta"
    HOME=$TMP/home "$BUILD_DIR/ws-implanta" "$TMP/dados/main.fdb" scripts/implantacao-exemplo.txt | tail -1 || status=1
    echo "== isql-fb"
    FIREBIRD=$TMP/home/.cache/workstation/firebird isql-fb -user SYSDBA -q "$TMP/dados/main.fdb" \
      <<<"SET LIST ON; SELECT COUNT(*) AS ACESSOS FROM ACESSOSM WHERE OPERADOR = 1 AND PROGRAMA = 'Prontuário Médico';" || status=1
  } >"$LOGS/ferramentas.log" 2>&1
  echo "$status" >"$RESULTADO"
  touch "$WS_E2E_FEITO"
}
XDG_CACHE_HOME= ferramentas &
ajudante=$!
e2e_roda aberto "$INICIAL" "$NOVA"
wait "$ajudante"
cat "$LOGS/ferramentas.log"
[ "$(cat "$RESULTADO")" = 0 ] || e2e_falha "uma ferramenta falhou com o programa aberto: $(cat "$RESULTADO")"
grep -q "Prontuário Médico liberado (incluir)" "$LOGS/ferramentas.log" || e2e_falha "ws-acessos não concedeu"
grep -q "concedido  usuário 1  Prontuário Médico: incluir" "$LOGS/ferramentas.log" || e2e_falha "o histórico não tem a concessão"
grep -q "0 incluída(s), [0-9]* já cadastrada(s), 0 recusada(s)" "$LOGS/ferramentas.log" || e2e_falha "ws-implanta não leu o arquivo de novo"
grep -q "ACESSOS *1" "$LOGS/ferramentas.log" || e2e_falha "isql-fb não leu o acesso"
grep -q "Statement failed\|incompatible" "$LOGS/ferramentas.log" && e2e_falha "um banco aberto recusou uma ferramenta"
echo "[e2e] as ferramentas rodaram com o programa aberto"
e2e_tabela_de_tempos
