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

# The hospital's zone: added once to the [main] that is there, kept afterwards as the user
# left it, replaced by WS_FUSO; a machine on UTC gets Brasília's.
WS_FUSO=America/Sao_Paulo ws_fuso "$TMP/config.ini"
[ "$(awk '/^\[main\]/ { s = 1; next } /^\[/ { s = 0 } s && /^fuso=/' "$TMP/config.ini")" = "fuso=America/Sao_Paulo" ] \
  || falha "fuso fora de [main]: $(cat "$TMP/config.ini")"
sed -i 's|^fuso=.*|fuso=America/Manaus|' "$TMP/config.ini"
ws_fuso "$TMP/config.ini"
[ "$(grep -c '^fuso=' "$TMP/config.ini")" = 1 ] && grep -qx "fuso=America/Manaus" "$TMP/config.ini" \
  || falha "o fuso escolhido não ficou: $(cat "$TMP/config.ini")"
grep -qxF "cnpj=12345678000190" "$TMP/config.ini" || falha "o fuso levou outra linha: $(cat "$TMP/config.ini")"
[ "$(WS_FUSO= TZ=UTC ws_fuso_padrao)" != "" ] || falha "sem fuso padrão"
printf '[sgbd]\nx=1\n' >"$TMP/sem-main.ini"
WS_FUSO=Asia/Tokyo ws_fuso "$TMP/sem-main.ini"
[ "$(tail -n 2 "$TMP/sem-main.ini" | tr '\n' ' ')" = "[main] fuso=Asia/Tokyo " ] || falha "sem [main]: $(cat "$TMP/sem-main.ini")"

# A data folder with the other databases but no main one: refused, nothing created.
mkdir -p "$TMP/perdida"
touch "$TMP/perdida/stock.fdb" "$TMP/perdida/finance.fdb"
if ws_instala "$BUILD_DIR" "$TMP/perdida" "$TMP/programa" 2>"$TMP/erro.txt"; then
  falha "instalou sobre uma pasta sem o banco principal"
fi
grep -q "O banco principal .*main.fdb não existe" "$TMP/erro.txt" || falha "mensagem: $(cat "$TMP/erro.txt")"
[ ! -e "$TMP/perdida/main.fdb" ] || falha "criou um banco principal novo"
[ ! -e "$TMP/programa/config.ini" ] || falha "escreveu config.ini"
# A new installation: the generated password is the last thing printed, between two rules.
ws_instala "$BUILD_DIR" "$TMP/nova-instalacao" "$TMP/programa-novo" </dev/null >"$TMP/saida.txt" 2>&1 \
  || falha "a instalação nova falhou: $(cat "$TMP/saida.txt")"
# Above the password only what the tool says (the company it created), framed with it;
# the schema's lines are kept in the data folder.
[ "$(wc -l <"$TMP/saida.txt")" -le 6 ] || falha "a instalação mostrou $(wc -l <"$TMP/saida.txt") linhas: $(head -n 20 "$TMP/saida.txt")"
grep -q "CREATE TABLE PACIENTE" "$TMP/nova-instalacao/esquema.log" || falha "o registro do esquema não tem as tabelas"
regua=$(tail -n 1 "$TMP/saida.txt")
[[ "$regua" =~ ^=+$ ]] || falha "a saída não termina numa régua: $(cat "$TMP/saida.txt")"
senha=$(tail -n 2 "$TMP/saida.txt" | head -n 1)
grep -q "^  Administrador criado: usuário 1, senha inicial [A-Za-z0-9]\{16\} " <<<"$senha" \
  || falha "a última linha não é a senha: $(cat "$TMP/saida.txt")"
[ "$(grep -cxF "$regua" "$TMP/saida.txt")" = 2 ] || falha "a moldura não tem as duas réguas: $(cat "$TMP/saida.txt")"
[ "$(wc -L <<<"$regua")" -gt "$(wc -L <<<"$senha")" ] || falha "a régua é mais curta que a senha"
# Run again: nothing new to frame.
ws_instala "$BUILD_DIR" "$TMP/nova-instalacao" "$TMP/programa-novo" </dev/null >"$TMP/de-novo.txt" 2>&1
grep -q "senha inicial\|^==" "$TMP/de-novo.txt" && falha "a segunda vez mostrou: $(cat "$TMP/de-novo.txt")"

# The quiet build step: nothing printed when the command works; its output and the log's
# place when it fails.
saida=$(ws_quieto "$TMP/logs/ok.log" sh -c 'echo linha de compilação; echo aviso >&2' 2>&1) || falha "ws_quieto falhou"
[ -z "$saida" ] || falha "um passo que deu certo mostrou: $saida"
grep -q "linha de compilação" "$TMP/logs/ok.log" || falha "o registro não guardou a saída"
if saida=$(ws_quieto "$TMP/logs/erro.log" sh -c 'echo passo 1; echo "erro: falta x.h" >&2; exit 3' 2>&1); then
  falha "ws_quieto aceitou um passo que falhou"
fi
grep -q "erro: falta x.h" <<<"$saida" && grep -q "passo 1" <<<"$saida" && grep -q "$TMP/logs/erro.log" <<<"$saida" \
  || falha "a falha não mostrou a saída: $saida"
echo "pasta de dados confere"
