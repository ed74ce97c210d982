#!/usr/bin/env bash
# End-to-end test of an inpatient's prescription, on the installation that admissao.sh
# hands on with the patient it admitted today, and the drug as the hospital's set-up file
# (ws-implanta) gives it: the kit the physician prescribes, the stock product it is
# dispensed as with that product's unit, its balance in the stock room the requests go to.
# The real program is driven under Xvfb by medicacao.py, and the database is read back:
# the prescription with its drug, its schedule and a care item, locked into its first
# part and printed (the sheet read back with pdftotext). The installation with the locked
# prescription is handed on to medicacao.sh. The program's output must hold no warning of
# Qt's. At the end a table of each step's time is printed (only read, never checked).
#   prescricao.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: prescricao.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME and CPS: the inpatient and her stay.
e2e_retoma "$BUILD_DIR" 420 internada
KIT=1003 KIT_NOME="SORO FISIOLOGICO 500ML EV" PRODUTO_NUMERO=1002 PRODUTO="SORO FISIOLOGICO 0,9% 500ML" UNIDADE="FRASCO"
CCUSTO=1 CCUSTO_NOME="POSTO DE ENFERMAGEM CLINICA"
DOSE=2 POSOLOGIA="8/8 h" VIA="E.V." CUIDADO="Sinais Vitais"
export WS_E2E_ESPERA=20 E2E_ROTEIRO=medicacao.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The kit of the set-up file given by the vein only (its one route fills the line's),
# dispensed as its one product; the set-up gave the product its unit and its balance in
# the stock room 1 (the workstation's default), and the ward its cost centre.
[ "$(e2e_consulta "SELECT COUNT(*) FROM PACOTE1 WHERE PACOTE = $KIT AND NOME = '$KIT_NOME' AND IV = 'S';")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM PRODUTOS P JOIN MEDIDAS M ON M.UNIDADE = P.COD_EMBALAGEM JOIN PRODSTOK S ON S.PRODUTO = P.NUMERO AND S.STOK = 1 WHERE P.NUMERO = $PRODUTO_NUMERO AND P.A_NOME = '$PRODUTO' AND M.NOME = '$UNIDADE' AND S.SALDO > 0;" stock)" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM CCUSTO WHERE CCUSTO = $CCUSTO AND A_NOME = '$CCUSTO_NOME';" stock)" = 1 ] \
  || e2e_falha "a implantação não deu o kit, o produto e o centro de custo da prescrição"
e2e_impressoes

# The prescription of the stay.
prescricao_do_atendimento() {
  NOTAMED=$(e2e_consulta "SELECT A_NOTAMED FROM NOTAMED WHERE CODIGOCPS = $CPS;")
  [ -n "$NOTAMED" ] && [ "$(wc -l <<<"$NOTAMED")" = 1 ] || e2e_falha "esperava uma prescrição: '$NOTAMED'"
}
# The drug line as the kit and the physician filled it: on the server once its window is
# confirmed, before the care item is added, in no part of a lock yet (the lock puts it in
# the first: `e2e_le_medicacao_gravada 1`).
e2e_le_medicacao_gravada() {
  local parte="IS NULL"
  [ -z "${1:-}" ] || parte="= $1"
  prescricao_do_atendimento
  [ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = $NOTAMED AND A_KITS = $KIT AND MEDICAMENT = '$KIT_NOME' AND QUANTIDADE = $DOSE AND POSOLOGIA = '$POSOLOGIA' AND VIA = '$VIA' AND SENECESSARIO = 'N' AND PARCELA $parte AND NUMEROREF IS NULL AND USER1 = 1 AND SUSPENSO IS NULL;")" = 1 ] \
    || e2e_falha "a medicação não foi gravada: $(e2e_consulta "SELECT SEQUENCIA, A_KITS, QUANTIDADE, POSOLOGIA, VIA, PARCELA FROM NOTAMED2;" | tr '\n' ' ')"
  LIDAS+=" medicacao"
}
# The care item, on the server before the prescription is locked.
e2e_le_cuidado_gravado() {
  prescricao_do_atendimento
  [ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED4 WHERE PRESCRICAO = $NOTAMED AND CONTROLE = '$CUIDADO' AND SUSPENSO IS NULL;")" = 1 ] \
    || e2e_falha "o cuidado não foi gravado: $(e2e_consulta "SELECT SEQUENCIA, PRESCRICAO, CONTROLE FROM NOTAMED4;" | tr '\n' ' ')"
  LIDAS+=" cuidado"
}
LIDAS=
e2e_roda prescricao "$NOVA" "$NOME" "$CPS" "$KIT_NOME" "$DOSE" "$POSOLOGIA" "$CUIDADO"
[ "$LIDAS" = " medicacao cuidado" ] || e2e_falha "a medicação e o cuidado não foram lidos do servidor a cada gravação: '$LIDAS'"
# Both as they were stored, the drug in the lock's first part.
e2e_le_medicacao_gravada 1
e2e_le_cuidado_gravado
[ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED2;")" = 1 ] || e2e_falha "mais de uma medicação gravada"
[ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED4;")" = 1 ] || e2e_falha "mais de um cuidado gravado: $(e2e_consulta "SELECT SEQUENCIA, PRESCRICAO, CONTROLE FROM NOTAMED4;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT IMPRESSO FROM NOTAMED WHERE A_NOTAMED = $NOTAMED;")" = S ] \
  || e2e_falha "a prescrição não foi travada: $(e2e_consulta "SELECT IMPRESSO FROM NOTAMED WHERE A_NOTAMED = $NOTAMED;")"
echo "[e2e] prescrição $NOTAMED com a medicação e o cuidado, travada na parte 1"
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 1 ] || e2e_falha "esperava uma impressão: $(ls "$WS_IMPRESSAO_PDF")"
e2e_impresso "${impressos[0]}" "a prescrição impressa" "$NOME" "$KIT_NOME" "$POSOLOGIA" "$CUIDADO" "$NOTAMED"
echo "[e2e] prescrição impressa com o paciente, a medicação, a posologia e o cuidado"
rm -f "$WS_IMPRESSAO_PDF"/*.pdf

e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
# The locked prescription with the drug it names, for the pharmacy's request and the last
# start.
e2e_entrega prescrita NOME CPS NOTAMED KIT_NOME PRODUTO_NUMERO PRODUTO UNIDADE CCUSTO CCUSTO_NOME DOSE POSOLOGIA CUIDADO

e2e_tabela_de_tempos
