#!/usr/bin/env bash
# The empty databases of a new installation, made once per build for the end-to-end parts:
# each part copies them into its own data folder before the installation steps, which then
# find them there with nothing to add. Creating a database writes it through to the disk,
# which on a busy machine takes minutes; a copy does not. Kept while no schema file and
# no database tool is newer.
#   bancos-modelo.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: bancos-modelo.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source scripts/lib/instalacao.sh
source scripts/lib/fbserver.sh
E2E_BANCOS=$BUILD_DIR/Testing/e2e-bancos
# Made in the name of the server's user the walks attach with: a server serves them to
# their owner.
export ISC_USER=$FBSERVER_USUARIO

pronto=$E2E_BANCOS/pronto
if [ -e "$pronto" ] && [ "$(cat "$pronto")" = "$ISC_USER" ] \
  && [ -z "$(find schema "$BUILD_DIR/ws-createdb" -newer "$pronto" -print -quit)" ]; then
  echo "[e2e] bancos-modelo em dia: $E2E_BANCOS"
  exit 0
fi
mkdir -p "$(dirname "$E2E_BANCOS")"
novo=$(mktemp -d "$E2E_BANCOS.XXXXXX")
trap 'rm -rf "$novo"' EXIT
for par in "${WS_BANCOS[@]}"; do
  ws_quieto "$novo/esquema.log" "$BUILD_DIR/ws-createdb" "$novo/${par#*:}.fdb" "schema/${par#*:}"
done
echo "$ISC_USER" >"$novo/pronto"
rm -rf "$E2E_BANCOS"
mv "$novo" "$E2E_BANCOS"
trap - EXIT
echo "[e2e] bancos-modelo criados: $E2E_BANCOS"
