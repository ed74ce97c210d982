# What the tools' command-line tests share: a folder of their own (removed at the end), the
# user's cache folder inside it (where the programs keep their engine settings), empty
# databases made by ws-createdb, and the checks.
#   source tests/app/ferramentas/comum.sh <build folder>
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: $0 <pasta do build>}" && pwd)
cd "$RAIZ"
TMP=$(mktemp -d "${TMPDIR:-/tmp}/ws-ferramentas.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
export XDG_CACHE_HOME=$TMP/cache
unset FIREBIRD ISC_USER ISC_PASSWORD
export WS_SENHA_ADMIN=Inicial-$RANDOM WS_NOME_EMPRESA="HOSPITAL DE TESTE"

falha() { echo "FALHA: $*" >&2; exit 1; }

# Runs a tool, keeping its output in $SAIDA and its status in $STATUS.
roda() {
  set +e
  SAIDA=$("$@" 2>&1)
  STATUS=$?
  set -e
}
espera_ok() { roda "$@"; [ "$STATUS" -eq 0 ] || falha "$* saiu com $STATUS: $SAIDA"; }
contem() { grep -qF -- "$1" <<<"$SAIDA" || falha "esperava \"$1\" em: $SAIDA"; }
