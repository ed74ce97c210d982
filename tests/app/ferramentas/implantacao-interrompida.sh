#!/usr/bin/env bash
# ws-implanta stopped in the middle of its product section and run again: killed with -9,
# and stopped with Ctrl+C (SIGINT), which ends the run between two lines saying how far it
# got. The next run completes the section without a refusal, and the two databases hold
# each product once, in both. A signal named as the second argument is the only one tried.
#   implantacao-interrompida.sh <build folder> [KILL|INT]
set -euo pipefail
SINAIS=${2:-KILL INT}
source "$(dirname "$0")/comum.sh"
DADOS=$TMP/dados
ARQUIVO=$TMP/produtos.txt
N=1500
{
  echo "[unidades]"
  echo "1 | AMPOLA | 1"
  echo "[produtos]"
  for i in $(seq 1 $N); do echo "$((10000 + i)) | PRODUTO $i | AMPOLA | 1"; done
} >"$ARQUIVO"
le() { isql-fb -user SYSDBA -q "$DADOS/$2.fdb" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'; }

for sinal in $SINAIS; do
  rm -rf "$DADOS"
  for b in main stock; do espera_ok "$BUILD_DIR/ws-createdb" "$DADOS/$b.fdb" "schema/$b"; done
  "$BUILD_DIR/ws-implanta" "$DADOS/main.fdb" "$ARQUIVO" >"$TMP/primeira.log" 2>&1 &
  pid=$!
  # Stopped once a part of the products is in (the tool prints each line as it is done),
  # however slow the machine: the wait is for that progress, not for a time.
  feitos=0
  for _ in $(seq 1 1200); do
    feitos=$(grep -c "incluído: produto" "$TMP/primeira.log" 2>/dev/null || true)
    [ "${feitos:-0}" -ge 100 ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill -0 $pid 2>/dev/null || falha "a primeira carga terminou antes do sinal $sinal: $(tail -3 "$TMP/primeira.log")"
  [ "${feitos:-0}" -ge 100 ] || falha "a primeira carga não incluiu 100 produtos em 2 minutos: $(tail -3 "$TMP/primeira.log")"
  kill -"$sinal" $pid
  set +e; wait $pid; status=$?; set -e
  feitos=$(grep -c "incluído: produto" "$TMP/primeira.log" || true)
  [ "${feitos:-0}" -lt $N ] || falha "a primeira carga terminou antes do sinal $sinal"
  feitos=$((feitos + 1))   # the unit
  if [ "$sinal" = INT ]; then
    [ "$status" -eq 130 ] || falha "Ctrl+C saiu com $status: $(tail -3 "$TMP/primeira.log")"
    grep -q "^Interrompido depois da linha [0-9]*: $feitos incluída(s)" "$TMP/primeira.log" \
      || falha "Ctrl+C não disse até onde foi: $(tail -3 "$TMP/primeira.log")"
    [ "$(grep -c "recusado" "$TMP/primeira.log" || true)" -eq 0 ] || falha "Ctrl+C deixou recusas: $(grep recusado "$TMP/primeira.log" | head -3)"
  fi
  espera_ok "$BUILD_DIR/ws-implanta" "$DADOS/main.fdb" "$ARQUIVO"
  contem "0 recusada(s)"
  [ "$(le "SELECT COUNT(*) FROM MATMED WHERE CODIGOMM > 10000;" main)" = $N ] || falha "MATMED depois do sinal $sinal"
  [ "$(le "SELECT COUNT(*) FROM PRODUTOS WHERE NUMERO > 10000;" stock)" = $N ] || falha "PRODUTOS depois do sinal $sinal"
  [ "$(le "SELECT COUNT(*) FROM RDB\$TRANSACTIONS;" main)" = 0 ] || falha "transação em limbo no banco principal"
done
echo "ok"
