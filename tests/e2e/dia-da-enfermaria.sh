#!/usr/bin/env bash
# End-to-end test of a ward's day on a new installation set up from the example set-up
# file alone (the README's), on the installation recepcao.sh hands on with the patient it
# registered: dia_da_enfermaria.py drives the real program under Xvfb at 1366x768, one run
# per step, and what each screen saved is read back from the server while the program
# runs:
#   admissao  the patient admitted in a bed of the example's ward
#   ronda     her vital signs and the nursing assessment
#   escalas   the assessment's NEWS (all seven parameters answered) and Braden scorings
#   alta      an exam of the example's fee table posted in her account; her discharge;
#             her inpatient statement and her TISS summary guide printed, each read back
#             as a PDF
# The day runs in four parts, each on the installation the one before hands on:
# "admissao", "ronda", "escalas" and "alta". The program's output must hold no warning of
# Qt's; the table of each step's time is only read.
#   dia-da-enfermaria.sh <build folder> admissao|ronda|escalas|alta
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: dia-da-enfermaria.sh <pasta do build> admissao|ronda|escalas|alta}" && pwd)
PARTE=${2:?uso: dia-da-enfermaria.sh <pasta do build> admissao|ronda|escalas|alta}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME, CODIGOPAC, MEDICO, PRINCIPAL_PROC and the ward and beds: the registered patient;
# the admission's part hands on her stay, CPS.
case $PARTE in
  admissao) e2e_retoma "$BUILD_DIR" 520 cadastrada ;;
  ronda) e2e_retoma "$BUILD_DIR" 550 enfermaria_admitida ;;
  escalas) e2e_retoma "$BUILD_DIR" 552 enfermaria_avaliada ;;
  alta) e2e_retoma "$BUILD_DIR" 555 enfermaria_ronda ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
e2e_impressoes
e2e_alta
CID=J18
# The vital signs as the control grid takes them: temperature, respiratory rate, heart
# rate, systolic and diastolic pressure, saturation; a normal adult's, breathing room air
# and alert: each NEWS parameter scores 0.
SINAIS="36.6 14 72 124 78 98"
read -r T FR FC PAS PAD SO2 <<<"$SINAIS"
NEWS_TOTAL=0
# Braden: perception 4, moisture 3, activity 3, mobility 3, nutrition 3, friction 3.
BRADEN="4 3 3 3 3 3" BRADEN_TOTAL=19
# The example's exam with the plan's fixed price.
EXAME=40302318 NOME_EXAME=CREATININA PRECO_EXAME=12,50
export WS_E2E_ESPERA=20 E2E_ROTEIRO=dia_da_enfermaria.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The vital signs and the one assessment of the stay: sets AVALIACAO.
e2e_le_ronda() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS AND TIPO = '7' AND TEMPERATURA = $T AND FR = $FR AND FC = $FC AND PAS = $PAS AND PAD = $PAD AND SO2 = $SO2;")" = 1 ] \
    || e2e_falha "os sinais vitais não estão no servidor: $(e2e_consulta "SELECT TIPO, TEMPERATURA, FR, FC, PAS, PAD, SO2 FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
  AVALIACAO=$(e2e_consulta "SELECT INDICE FROM AVALIACAOENF WHERE CODIGOCPS = $CPS AND USER1 = 1;")
  [ -n "$AVALIACAO" ] && [ "$(wc -l <<<"$AVALIACAO")" = 1 ] \
    || e2e_falha "a avaliação de enfermagem não está no servidor: $(e2e_consulta "SELECT INDICE, CODIGOCPS FROM AVALIACAOENF;" | tr '\n' ' ')"
  echo "[e2e] sinais vitais e avaliação $AVALIACAO no servidor"
}

# The assessment and its two scorings, the NEWS one with every parameter the form asked.
e2e_le_escalas() {
  e2e_le_ronda
  [ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS AND TIPO = 12 AND AVALIACAOENF_ID = $AVALIACAO AND RESULTADO = $NEWS_TOTAL AND OPCAO01 = $FR AND OPCAO02 = $SO2 AND OPCAO03 = 0 AND XOPCAO01 = $T AND OPCAO05 = $PAS AND OPCAO06 = $FC AND OPCAO07 = 0;")" = 1 ] \
    || e2e_falha "a NEWS não está no servidor: $(e2e_consulta "SELECT TIPO, RESULTADO, OPCAO01, OPCAO02, OPCAO03, XOPCAO01, OPCAO05, OPCAO06, OPCAO07 FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS AND TIPO = 8 AND AVALIACAOENF_ID = $AVALIACAO AND RESULTADO = $BRADEN_TOTAL;")" = 1 ] \
    || e2e_falha "a Braden não está no servidor: $(e2e_consulta "SELECT TIPO, RESULTADO, AVALIACAOENF_ID FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
  echo "[e2e] avaliação $AVALIACAO com a NEWS $NEWS_TOTAL e a Braden $BRADEN_TOTAL no servidor"
}

# The discharge on the stay, the bed freed, the exam in the stay's account.
e2e_le_alta() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND DATASAIDA = CURRENT_DATE AND HORASAIDA IS NOT NULL AND MOTIVO = '1' AND TIPOALTATISS = '11';")" = 1 ] \
    || e2e_falha "a alta não está no servidor: $(e2e_consulta "SELECT DATASAIDA, HORASAIDA, MOTIVO, TIPOALTATISS FROM CPS1 WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE CODIGOINT = $CPS;")" = 0 ] \
    || e2e_falha "o leito não foi liberado: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = $CPS AND CODIGOAMB = '$EXAME' AND QUANTIDADE = 1;")" = 1 ] \
    || e2e_falha "o exame não está na conta: $(e2e_consulta "SELECT CODIGOAMB, QUANTIDADE, VALOR FROM INTER3 WHERE CODIGOINT = $CPS;" | tr '\n' ' ')"
  echo "[e2e] alta dada, leito livre, $NOME_EXAME na conta"
}

if [ "$PARTE" = admissao ]; then
  e2e_roda admissao "$NOVA" 90901 "$CODIGOPAC" "$NOME" "$MEDICO" "$PRINCIPAL_PROC" "$CID" "$E2E_ALA" "$E2E_LEITO1"
  CPS=$(e2e_consulta "SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;")
  [ -n "$CPS" ] && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND CODIGOPLA = 3 AND CONVENIO = 90901 AND A_ALA = $E2E_COD_ALA AND A_LEITO = $E2E_COD_LEITO1 AND A_CID = '$CID' AND DATASAIDA IS NULL;")" = 1 ] \
    || e2e_falha "a admissão não foi gravada: $(e2e_consulta "SELECT CODIGOCPS, CODIGOPLA, CONVENIO, A_ALA, A_LEITO, A_CID FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE LEITO = $E2E_COD_LEITO1 AND CODIGOINT = $CPS;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM INTER2 WHERE CODIGOINT = $CPS AND CONVENIO = 90901;")" = 1 ] \
    || e2e_falha "o leito ou o tratamento do internamento: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ') / $(e2e_consulta "SELECT INTER2NO, CODIGOINT, TRATAMENTO FROM INTER2;" | tr '\n' ' ')"
  echo "[e2e] $NOME internada no atendimento $CPS, leito '$E2E_LEITO1'"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  e2e_entrega enfermaria_admitida NOME CPS CODIGOPAC MEDICO PRINCIPAL_PROC E2E_ALA E2E_LEITO1 E2E_LEITO2 E2E_COD_ALA E2E_COD_LEITO1 E2E_COD_LEITO2
  e2e_tabela_de_tempos
  exit 0
fi

if [ "$PARTE" = ronda ]; then
  e2e_roda ronda "$NOVA" "$NOME" "$CPS" "$SINAIS"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  e2e_entrega enfermaria_avaliada NOME CPS CODIGOPAC MEDICO PRINCIPAL_PROC E2E_ALA E2E_LEITO1 E2E_LEITO2 E2E_COD_ALA E2E_COD_LEITO1 E2E_COD_LEITO2
  e2e_tabela_de_tempos
  exit 0
fi

if [ "$PARTE" = escalas ]; then
  e2e_roda escalas "$NOVA" "$NOME" "$CPS" "$SINAIS" "$BRADEN" "$NEWS_TOTAL"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  e2e_entrega enfermaria_ronda NOME CPS CODIGOPAC MEDICO PRINCIPAL_PROC E2E_ALA E2E_LEITO1 E2E_LEITO2 E2E_COD_ALA E2E_COD_LEITO1 E2E_COD_LEITO2
  e2e_tabela_de_tempos
  exit 0
fi

e2e_roda alta "$NOVA" "$NOME" "$CPS" "$MEDICO" "$EXAME" "$NOME_EXAME" "$E2E_TISS_ALTA"
# The two prints in their order: the statement, then the summary guide.
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 2 ] || e2e_falha "esperava duas impressões: $(ls "$WS_IMPRESSAO_PDF")"
e2e_impresso "${impressos[0]}" "o extrato do internamento" "$NOME" "PARTICULAR E2E" "$NOME_EXAME" "$PRECO_EXAME"
e2e_impresso "${impressos[1]}" "a guia de resumo de internação" "$NOME" "$CID"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))

e2e_tabela_de_tempos
