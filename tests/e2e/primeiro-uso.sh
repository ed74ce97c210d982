#!/usr/bin/env bash
# End-to-end test of a new installation's first use: the installation is made in a
# temporary folder by the steps of scripts/run, the real program runs under Xvfb with a
# window manager and is driven by primeiro_uso.py through xdotool; then the login and
# logout rows are read from the main database.
#   primeiro-uso.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: primeiro-uso.sh <pasta do build>}" && pwd)
cd "$RAIZ"

for p in xvfb-run xauth xdotool xprop xwininfo openbox dbus-run-session dbus-send isql-fb /usr/bin/python3; do
  command -v "$p" >/dev/null || { echo "falta $p: rode scripts/setup" >&2; exit 1; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "falta python3-pyatspi: rode scripts/setup" >&2; exit 1; }

TMP=$(mktemp -d "${TMPDIR:-/tmp}/ws-e2e.XXXXXX")
LOGS=$TMP/logs
mostra_logs() {
  local f
  for f in "$LOGS"/*.log "$LOGS"/*/*.log; do
    [ -s "$f" ] && { echo "----- $(basename "$f")"; tail -n 40 "$f"; }
  done
  return 0
}
# WS_E2E_GUARDA=1 keeps the folder (installation, logs, screenshots) for a look afterwards.
termina() {
  local codigo=$?
  [ $codigo -ne 0 ] && mostra_logs
  if [ -n "${WS_E2E_GUARDA:-}" ]; then echo "[e2e] pasta guardada: $TMP"; else rm -rf "$TMP"; fi
  exit $codigo
}
trap termina EXIT
mkdir -p "$LOGS" "$TMP/home" "$TMP/run"
chmod 700 "$TMP/run"

# The program reads its ini files beside itself: a link (or copy) of it in the folder.
PROGRAMA=$TMP/programa
mkdir -p "$PROGRAMA"
ln "$BUILD_DIR/workstation" "$PROGRAMA/workstation" 2>/dev/null || cp "$BUILD_DIR/workstation" "$PROGRAMA/workstation"

# The installation's zone, and the same for the rows this script writes with isql-fb: the
# day of today's attendance is the program's day whatever the machine's clock zone.
export WS_FUSO=America/Sao_Paulo TZ=America/Sao_Paulo

INICIAL="Inicial-$RANDOM$RANDOM"
NOVA="Nova-$RANDOM$RANDOM"
source scripts/lib/instalacao.sh
WS_SENHA_ADMIN=$INICIAL ws_instala "$BUILD_DIR" "$TMP/dados" "$PROGRAMA" >"$LOGS/instalacao.log" 2>&1

# Today's office attendance of a patient under the administrator's professional: the
# first use opens the consultation desk on it from the side panel.
isql-fb -user SYSDBA -q "$TMP/dados/main.fdb" >"$LOGS/atendimento.log" 2>&1 <<'SQL'
INSERT INTO ESPECIALIDADE (CODESP, NOME) VALUES ('E2E', 'CLINICA MEDICA E2E');
INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (90901, 'PARTICULAR E2E');
INSERT INTO PACIENTE (CODIGOPAC, A_NOME, CONVENIO, SEXO) VALUES (90901, 'PACIENTE DE TESTE E2E', 90901, 'F');
INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, ESPECIALIDADE, A_DATAFAT, A_HORA, CODIGO, A_CODIGO1)
SELECT 90901, 90901, 1, 90901, MEDICO, 'E2E', CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1 FROM USUARIOS WHERE CODIGO = 1;
COMMIT;
SQL
grep -q "Statement failed\|SQLSTATE" "$LOGS/atendimento.log" && { echo "[e2e] o atendimento de teste não entrou" >&2; cat "$LOGS/atendimento.log" >&2; exit 1; }

# One run of the program in its own X display and D-Bus session, driven by the driver.
sessao() {
  WS_E2E_TELAS=$LOGS/$1 HOME=$TMP/home XDG_RUNTIME_DIR=$TMP/run XDG_CONFIG_HOME=$TMP/home/.config \
  WS_SEGREDOS=$TMP/segredos.ini QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" \
    tests/e2e/sessao.sh "$LOGS/$1" "$PROGRAMA/workstation" tests/e2e/primeiro_uso.py "$@"
}
inicio=$SECONDS
mkdir -p "$LOGS/primeiro" "$LOGS/sinal"
sessao primeiro "$INICIAL" "$NOVA" 2>"$LOGS/primeiro/sessao.log"
echo "[e2e] primeiro uso: $((SECONDS - inicio)) s"
# The rows of the first run: one login, its logout after it, the user's entry and exit.
consulta() {
  isql-fb -user SYSDBA -q "$TMP/dados/main.fdb" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'
}
falha() { echo "[e2e] FALHA: $*" >&2; exit 1; }
confere_saidas() {
  local n=$1
  [ "$(consulta "SELECT COUNT(*) FROM LOGUSUARIO;")" = "$n" ] \
    || falha "esperava $n registro(s) em LOGUSUARIO: $(consulta "SELECT USUARIO, ENTRADA, SAIDA FROM LOGUSUARIO;" | tr '\n' ' ')"
  [ "$(consulta "SELECT COUNT(*) FROM LOGUSUARIO WHERE USUARIO = 1 AND SAIDA > ENTRADA AND VERSAO STARTING WITH 'Redoda-' AND VERSAO NOT CONTAINING '*';")" = "$n" ] \
    || falha "LOGUSUARIO sem a saída: $(consulta "SELECT USUARIO, ENTRADA, SAIDA, VERSAO FROM LOGUSUARIO;" | tr '\n' ' ')"
  [ "$(consulta "SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 1 AND ATIVO = 'S' AND SOLICITASENHA = 'N' AND DATAENTRADA IS NOT NULL AND DATASAIDA IS NOT NULL AND HORASAIDA >= HORAENTRADA AND HORASAIDA >= (SELECT MAX(SAIDA) FROM LOGUSUARIO);")" = 1 ] \
    || falha "USUARIOS sem a entrada e a saída: $(consulta "SELECT ATIVO, SOLICITASENHA, DATAENTRADA, HORAENTRADA, DATASAIDA, HORASAIDA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' ')"
}
confere_saidas 1
echo "[e2e] LOGUSUARIO e USUARIOS conferem depois da saída com 'Sim'"

# The next start: the new password, no change asked, ended by SIGTERM; the logout is
# recorded all the same.
inicio=$SECONDS
sessao sinal "$NOVA" 2>"$LOGS/sinal/sessao.log"
echo "[e2e] segundo uso: $((SECONDS - inicio)) s"
confere_saidas 2
echo "[e2e] LOGUSUARIO e USUARIOS conferem depois do sinal"
