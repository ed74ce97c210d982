#!/usr/bin/env bash
# End-to-end test of an inpatient's drug from the physician's locked prescription to the
# pharmacy's request, on the installation that prescricao.sh hands on, and the drug as the
# hospital's set-up file (ws-implanta) gives it: the stock product the kit is dispensed as
# with that product's unit, its balance in the stock room the requests go to, and the
# ward's cost centre. The real program is driven under Xvfb by medicacao.py, one run per
# step, and the database is read back after each: the request built from the
# prescription's first part, confirmed by its print (read back with pdftotext); and a
# last start reads both back through the forms. The program's output must hold no warning
# of Qt's. At the end a table of each step's time is printed (only read, never checked).
#   medicacao.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: medicacao.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME, CPS and NOTAMED: the inpatient, her stay and her locked prescription; the kit, its
# product and the cost centre as prescricao.sh names them.
e2e_retoma "$BUILD_DIR" 430 prescrita
export WS_E2E_ESPERA=20 E2E_ROTEIRO=medicacao.py WS_E2E_PASSOS=$LOGS/passos.tsv
e2e_impressoes

e2e_roda farmacia "$NOVA" "$NOME" "$NOTAMED" "$CCUSTO_NOME" "$PRODUTO"
PEDIDO=$(e2e_consulta "SELECT NUMERO FROM PV1 WHERE PRESCRICAO = $NOTAMED;" stock)
[ -n "$PEDIDO" ] && [ "$(wc -l <<<"$PEDIDO")" = 1 ] || e2e_falha "esperava um pedido da prescrição: '$PEDIDO'"
[ "$(e2e_consulta "SELECT COUNT(*) FROM PV1 WHERE NUMERO = $PEDIDO AND CODIGOINT = $CPS AND CCUSTO = $CCUSTO AND ESTOQUE = 1 AND IMPRESSO = 'S' AND NOTASAIDA = 0 AND TIPOSOLPROD = '1' AND CODIGO = 1 AND DATA = CURRENT_DATE;" stock)" = 1 ] \
  || e2e_falha "o pedido não foi gravado e confirmado: $(e2e_consulta "SELECT NUMERO, CODIGOINT, CCUSTO, ESTOQUE, IMPRESSO FROM PV1;" stock | tr '\n' ' ')"
# The kit goes as its contents: one product line a dose, three doses a day ("8/8 h").
linhas=$((DOSE * 3))
[ "$(e2e_consulta "SELECT COUNT(*) FROM PV2 WHERE NUMERO = $PEDIDO AND CODIGO = $PRODUTO_NUMERO AND QUANTIDADE = 1 AND USER1 = 1;" stock)" = $linhas ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM PV2;" stock)" = $linhas ] && [ "$(e2e_consulta "SELECT COUNT(*) FROM PV3;" stock)" = 0 ] \
  || e2e_falha "esperava $linhas linhas do produto: $(e2e_consulta "SELECT SEQUENCIA, NUMERO, CODIGO, QUANTIDADE FROM PV2;" stock | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = $NOTAMED AND NUMEROREF = $PEDIDO;")" = 1 ] \
  || e2e_falha "a medicação não guardou o pedido: $(e2e_consulta "SELECT SEQUENCIA, NUMEROREF FROM NOTAMED2;" | tr '\n' ' ')"
echo "[e2e] pedido $PEDIDO da prescrição: $linhas linhas de '$PRODUTO', confirmado"
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 1 ] || e2e_falha "esperava uma impressão do pedido: $(ls "$WS_IMPRESSAO_PDF")"
e2e_impresso "${impressos[0]}" "o pedido impresso" "$NOME" "$PRODUTO" "$UNIDADE" "$CCUSTO_NOME" "$PEDIDO"
echo "[e2e] pedido impresso com o paciente, o produto, a unidade e o centro de custo"

e2e_roda releitura "$NOVA" "$NOME" "$CPS" "$NOTAMED" "$KIT_NOME" "$POSOLOGIA" "$CUIDADO" "$PEDIDO" "$PRODUTO" "$UNIDADE"
[ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = $NOTAMED AND PARCELA = 1 AND NUMEROREF = $PEDIDO;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT IMPRESSO FROM NOTAMED WHERE A_NOTAMED = $NOTAMED;")" = S ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM PV2;" stock)" = $linhas ] \
  || e2e_falha "a prescrição ou o pedido mudaram depois do reinício"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))

e2e_tabela_de_tempos
