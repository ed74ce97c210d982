#!/usr/bin/env bash
# The installation steps of scripts/run and their data folder: config.ini follows the data
# folder in use (its other settings kept), and a data folder that lost its main database
# is refused before anything is created.
#   pasta-de-dados.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: pasta-de-dados.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source scripts/lib/instalacao.sh

TMP=$(mktemp -d "${TMPDIR:-/tmp}/ws-pasta.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
falha() { echo "FALHA: $*" >&2; exit 1; }

# A new config.ini may come to hold the database password: its owner alone reads it,
# whatever the umask; so does one rewritten for another data folder.
(umask 022; ws_config "$TMP/novo.ini" "$TMP/nova")
[ "$(stat -c %a "$TMP/novo.ini")" = 600 ] || falha "config.ini novo com permissões $(stat -c %a "$TMP/novo.ini")"

# A config.ini left by another data folder: every database path moves, nothing else.
cat >"$TMP/config.ini" <<'INI'
[main]
cnpj=12345678000190
[sgbd]
usuario=SYSDBA
senha=
cripto=0
fatura=/antiga/main.fdb
Almoxa = /antiga/stock.fdb
cep=/antiga/cep.fdb
[almoxa]
SQLDialect=3
INI
ws_config "$TMP/config.ini" "$TMP/nova"
grep -q "/antiga/" "$TMP/config.ini" && falha "sobrou um caminho antigo: $(cat "$TMP/config.ini")"
for par in "${WS_BANCOS[@]}"; do
  grep -qx "${par%%:*}=$TMP/nova/${par#*:}.fdb" "$TMP/config.ini" || falha "falta ${par%%:*}: $(cat "$TMP/config.ini")"
done
for linha in "cnpj=12345678000190" "usuario=SYSDBA" "cripto=0" "[almoxa]" "SQLDialect=3"; do
  grep -qxF "$linha" "$TMP/config.ini" || falha "perdeu '$linha': $(cat "$TMP/config.ini")"
done
[ "$(grep -c '^\[sgbd\]' "$TMP/config.ini")" = 1 ] || falha "seção [sgbd] repetida"
[ "$(stat -c %a "$TMP/config.ini")" = 600 ] || falha "config.ini reescrito com permissões $(stat -c %a "$TMP/config.ini")"
# Run again: the same file.
cp "$TMP/config.ini" "$TMP/antes.ini"
ws_config "$TMP/config.ini" "$TMP/nova"
cmp -s "$TMP/config.ini" "$TMP/antes.ini" || falha "a segunda vez mudou o arquivo"

# A data folder with the other databases but no main one: refused, nothing created.
mkdir -p "$TMP/perdida"
touch "$TMP/perdida/stock.fdb" "$TMP/perdida/finance.fdb"
if ws_instala "$BUILD_DIR" "$TMP/perdida" "$TMP/programa" 2>"$TMP/erro.txt"; then
  falha "instalou sobre uma pasta sem o banco principal"
fi
grep -q "O banco principal .*main.fdb não existe" "$TMP/erro.txt" || falha "mensagem: $(cat "$TMP/erro.txt")"
[ ! -e "$TMP/perdida/main.fdb" ] || falha "criou um banco principal novo"
[ ! -e "$TMP/programa/config.ini" ] || falha "escreveu config.ini"
echo "pasta de dados confere"
