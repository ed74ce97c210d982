#!/usr/bin/env bash
# The windows' first openings as a screen reader's user meets them: `janelas_bench --frias`
# under Xvfb in a D-Bus session of its own, with the accessibility bus, its registry and a
# live listener (ouvinte.py) registered for every event and asking, as a reader does, about
# the focused control and the window it is in, the toolkit's bridge on. With
# --servidor the databases are made and read through a Firebird server of the machine
# started for the run (scripts/lib/fbserver.sh), as a server installation's workstation.
# Each window, once painted, is also read whole as the end-to-end driver reads it
# (caminhante.py: the driver's search of every control and its window check), the time
# until that reading ended printed beside the opening's; --sem-leitura leaves it out.
#   bench/janelas/frias-com-ouvinte.sh <janelas_bench> [--servidor] [--sem-leitura] [--benchmark_filter=...]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
programa=$1
shift
servidor=0
leitura=1
while [ $# -gt 0 ]; do
  case $1 in
    --servidor) servidor=1 ;;
    --sem-leitura) leitura=0 ;;
    *) break ;;
  esac
  shift
done
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${WS_DENTRO_DA_SESSAO:-}" ]; then
  export WS_DENTRO_DA_SESSAO=1
  argumentos=("$programa")
  [ $servidor = 1 ] && argumentos+=(--servidor)
  [ $leitura = 0 ] && argumentos+=(--sem-leitura)
  exec dbus-run-session -- "$0" "${argumentos[@]}" "$@"
fi
if [ $servidor = 1 ]; then
  # shellcheck source=/dev/null
  source "$raiz/scripts/lib/fbserver.sh"
  fbserver_start >&2
  trap fbserver_stop EXIT
  export WS_MEDIDA_SERVIDOR=$WS_TEST_FB_SERVER
fi
# Until the file holds the line (true), or the process is gone or a minute has passed.
espera_pronto() {
  local arquivo=$1 linha=$2 processo=$3 fim=$((SECONDS + 60))
  until grep -q "$linha" "$arquivo" 2>/dev/null; do
    kill -0 "$processo" 2>/dev/null && [ $SECONDS -lt $fim ] || return 1
    sleep 0.2
  done
}
/usr/libexec/at-spi-bus-launcher --launch-immediately &
barramento=$!
sleep 1
# The listener's notes in a file of this run's own: runs of other checkouts may go at once.
registro=$(mktemp "${TMPDIR:-/tmp}/ouvinte-janelas.XXXXXX")
/usr/bin/python3 "$raiz/bench/janelas/ouvinte.py" 2>"$registro" &
ouvinte=$!
espera_pronto "$registro" "ouvinte pronto" $ouvinte || { echo "o ouvinte não começou" >&2; rm -f "$registro"; exit 1; }
caminhante=
pasta=
if [ $leitura = 1 ]; then
  pasta=$(mktemp -d "${TMPDIR:-/tmp}/caminhada-janelas.XXXXXX")
  mkfifo "$pasta/pedido" "$pasta/resposta"
  /usr/bin/python3 "$raiz/bench/janelas/caminhante.py" "$pasta" 2>"$pasta/caminhante.log" &
  caminhante=$!
  if ! espera_pronto "$pasta/caminhante.log" "caminhante pronto" $caminhante; then
    cat "$pasta/caminhante.log" >&2
    rm -rf "$pasta" "$registro"
    echo "o caminhante não começou" >&2
    exit 1
  fi
  export WS_JANELAS_CAMINHADA=$pasta
fi
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
status=0
xvfb-run -a -s "-screen 0 1366x768x24" "$programa" --frias "$@" || status=$?
kill "$ouvinte" "$barramento" $caminhante 2>/dev/null || true
tail -n 1 "$registro" >&2 || true
rm -f "$registro"
if [ -n "$pasta" ]; then
  grep -v "caminhante pronto" "$pasta/caminhante.log" >&2 || true
  rm -rf "$pasta"
fi
exit $status
