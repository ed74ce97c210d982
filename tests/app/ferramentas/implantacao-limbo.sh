#!/usr/bin/env bash
# A product written by an older build in one transaction over the main and the stock
# databases, prepared and then killed before its commit: both databases keep it in limbo,
# and its rows can be neither read nor written. The next run of ws-implanta rolls it back
# itself, saying so, and writes the product; nothing is left in limbo.
#   implantacao-limbo.sh <build folder> <ws-deixa-em-limbo>
set -euo pipefail
source "$(dirname "$0")/comum.sh"
LIMBO=${2:?uso: implantacao-limbo.sh <pasta do build> <ws-deixa-em-limbo>}
DADOS=$TMP/dados
ARQUIVO=$TMP/produtos.txt
printf '[unidades]\n1 | AMPOLA | 1\n[produtos]\n10001 | DIPIRONA 500MG | AMPOLA | 1 | medicamento\n10002 | SORO 500ML | FRASCO | 1 | material\n' >"$ARQUIVO"
le() { isql-fb -user SYSDBA -q "$DADOS/$2.fdb" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'; }
em_limbo() { gfix -user SYSDBA -list "$DADOS/$1.fdb" 2>&1 | grep -c "in limbo" || true; }

for b in main stock; do espera_ok "$BUILD_DIR/ws-createdb" "$DADOS/$b.fdb" "schema/$b"; done
roda "$LIMBO" "$DADOS/main.fdb" "$DADOS/stock.fdb" 10001
[ "$STATUS" -eq 137 ] && grep -q "^preparada" <<<"$SAIDA" || falha "a transação não ficou preparada ($STATUS): $SAIDA"
for b in main stock; do
  [ "$(em_limbo $b)" = 1 ] || falha "nenhuma transação em limbo em $b: $(gfix -user SYSDBA -list "$DADOS/$b.fdb" 2>&1)"
done

espera_ok "$BUILD_DIR/ws-implanta" "$DADOS/main.fdb" "$ARQUIVO"
for b in main stock; do
  grep -qE "^banco $DADOS/$b.fdb: a transação [0-9]+, deixada em limbo por uma execução interrompida, foi desfeita" <<<"$SAIDA" \
    || falha "ws-implanta não disse que desfez a transação em limbo de $b: $SAIDA"
done
contem "incluído: produto 10001"
contem "3 incluída(s), 0 já cadastrada(s), 0 recusada(s)"
for b in main stock; do [ "$(em_limbo $b)" = 0 ] || falha "ainda há transação em limbo em $b"; done
[ "$(le "SELECT COUNT(*) FROM MATMED WHERE CODIGOMM = 10001 AND A_NOME = 'DIPIRONA 500MG' AND A_CODAMB = '72140011';" main)" = 1 ] \
  || falha "MATMED: $(le "SELECT A_NOME, A_CODAMB FROM MATMED WHERE CODIGOMM = 10001;" main)"
[ "$(le "SELECT COUNT(*) FROM PRODUTOS WHERE NUMERO = 10001 AND A_NOME = 'DIPIRONA 500MG';" stock)" = 1 ] || falha "PRODUTOS"

# A run with nothing in limbo says nothing of it.
espera_ok "$BUILD_DIR/ws-implanta" "$DADOS/main.fdb" "$ARQUIVO"
grep -q "limbo" <<<"$SAIDA" && falha "falou de limbo sem transação em limbo: $SAIDA"
contem "0 incluída(s), 3 já cadastrada(s), 0 recusada(s)"
echo "ok"
