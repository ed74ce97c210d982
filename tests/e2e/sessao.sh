#!/usr/bin/env bash
# Inside the test's X display and D-Bus session: a window manager, the accessibility bus,
# the program, and the driver. Exits with the driver's failure or the program's code.
#   sessao.sh <log folder> <program> <driver> <driver arguments...>
set -uo pipefail
LOGS=$1 PROGRAMA=$2 ROTEIRO=$3
shift 3

ESPERA=${WS_E2E_ESPERA:-40}
pids=()
encerra() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
}
trap encerra EXIT

# Polls `cond` (a command) until it succeeds, for at most $2 seconds.
espera() {
  local cond=$1 limite=$2 fim=$((SECONDS + $2))
  until eval "$cond"; do
    [ $SECONDS -ge $fim ] && { echo "[e2e] esperou ${limite} s: $cond" >&2; return 1; }
    sleep 0.1
  done
}

openbox --sm-disable >"$LOGS/openbox.log" 2>&1 &
pids+=($!)
# A display that does not answer exits 75: the caller tries the run again.
espera 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 20 || exit 75

lancador=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -1)
[ -n "$lancador" ] || { echo "[e2e] falta at-spi-bus-launcher (scripts/setup)" >&2; exit 1; }
"$lancador" --launch-immediately >"$LOGS/atspi.log" 2>&1 &
pids+=($!)
espera 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1' 20 || exit 75

"$PROGRAMA" >"$LOGS/programa.log" 2>&1 &
programa=$!
pids+=($programa)

/usr/bin/python3 "$ROTEIRO" "$programa" "$@"
roteiro=$?

# The program ends by itself after the exit; a program still running is a failure, and
# is ended (politely first) so that the run ends.
limite=$ESPERA
[ $roteiro -ne 0 ] && limite=2
if ! espera "! kill -0 $programa 2>/dev/null" "$limite"; then
  [ $roteiro -eq 0 ] && { echo "[e2e] o programa não terminou depois da saída" >&2; roteiro=1; }
  kill -TERM "$programa" 2>/dev/null
  espera "! kill -0 $programa 2>/dev/null" 10 || kill -KILL "$programa" 2>/dev/null
fi
wait "$programa"
codigo=$?
echo "[e2e] roteiro: $roteiro, programa: $codigo"
[ $roteiro -ne 0 ] && exit $roteiro
exit $codigo
