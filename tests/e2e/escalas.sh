#!/usr/bin/env bash
# End-to-end test of the scales of the nursing round, the second part of enfermagem.sh on
# the installation that admissao.sh hands on with the patient it admitted: enfermagem.py
# drives the real program, one run per step, and the database is read back after each.
# The administrator goes the nurse's round (only physicians log in besides him).
#   avaliacao  the vital signs typed into the chart's control grid, the nursing assessment
#              started from the NEWS button and stored through its list
#   escalas    after a restart, a NEWS scoring on the vital signs the form brings, its
#              result shown before it is confirmed, and a Braden scoring, each stored on
#              the assessment
#   historico  after a restart, both read back from the scales' lists
# It runs in two parts, the second on the installation the first hands on: "avaliacao",
# and "pontuacoes" (escalas and historico). The program's output must hold no warning of
# Qt's; the table of each step's time is only read.
#   escalas.sh <build folder> avaliacao|pontuacoes
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: escalas.sh <pasta do build> avaliacao|pontuacoes}" && pwd)
PARTE=${2:?uso: escalas.sh <pasta do build> avaliacao|pontuacoes}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME, CPS and CODIGOPAC: the inpatient, her stay and her code.
case $PARTE in
  avaliacao) e2e_retoma "$BUILD_DIR" 460 internada ;;
  pontuacoes) e2e_retoma "$BUILD_DIR" 465 escalas_avaliada ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
# The vital signs as the control grid takes them: temperature, respiratory rate, heart
# rate, systolic and diastolic pressure, saturation.
SINAIS="36.8 16 80 130 80 97"
read -r T FR FC PAS PAD SO2 <<<"$SINAIS"
export WS_E2E_ESPERA=20 E2E_ROTEIRO=enfermagem.py WS_E2E_PASSOS=$LOGS/passos.tsv

# NEWS of those signs, a normal patient's, without oxygen and alert: each parameter scores
# 0, on the form as typed and as stored.
NEWS_TOTAL=0 NEWS_COR=Azul
# Braden: perception 3, moisture 3, activity 2, mobility 3, nutrition 2, friction 2.
BRADEN="3 3 2 3 2 2" BRADEN_TOTAL=15 BRADEN_CLASSE="Risco leve"

# The vital signs and the stay's one assessment, as the chart stored them, under the
# administrator's user; the assessment with its required diet and bowel elimination: sets
# AVALIACAO.
confere_avaliacao() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS AND TIPO = '7' AND TEMPERATURA = $T AND FR = $FR AND FC = $FC AND PAS = $PAS AND PAD = $PAD AND SO2 = $SO2 AND USER1 = 1;")" = 1 ] \
    || e2e_falha "os sinais vitais não foram gravados: $(e2e_consulta "SELECT EVOLUCAO, TIPO, TEMPERATURA, FR, FC, PAS, PAD, SO2 FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
  AVALIACAO=$(e2e_consulta "SELECT INDICE FROM AVALIACAOENF WHERE CODIGOCPS = $CPS AND USER1 = 1 AND DIETAZERO = '2' AND ELIMINACAOINTES = '1';")
  [ -n "$AVALIACAO" ] && [ "$(e2e_consulta "SELECT COUNT(*) FROM AVALIACAOENF;")" = 1 ] \
    || e2e_falha "a avaliação não foi gravada: $(e2e_consulta "SELECT INDICE, CODIGOCPS, USER1, DIETAZERO, ELIMINACAOINTES FROM AVALIACAOENF;" | tr '\n' ' ')"
}

if [ "$PARTE" = avaliacao ]; then
  e2e_roda avaliacao "$NOVA" "$NOME" "$CPS" "$SINAIS"
  confere_avaliacao
  # No scoring yet: the next part's are the assessment's only ones.
  [ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS;")" = 0 ] \
    || e2e_falha "escalas gravadas antes de pontuadas: $(e2e_consulta "SELECT TIPO, RESULTADO FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
  echo "[e2e] sinais vitais e avaliação $AVALIACAO gravados"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  e2e_entrega escalas_avaliada NOME CPS CODIGOPAC
  e2e_tabela_de_tempos
  exit 0
fi

e2e_roda escalas "$NOVA" "$NOME" "$CPS" "$SINAIS" "$BRADEN" "$NEWS_TOTAL"
confere_avaliacao
# Both scorings on the assessment, the NEWS one with the signs it was given.
[ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS AND CODIGOPAC = $CODIGOPAC AND TIPO = 12 AND AVALIACAOENF_ID = $AVALIACAO AND RESULTADO = $NEWS_TOTAL AND OPCAO01 = $FR AND OPCAO02 = $SO2 AND XOPCAO01 = $T AND OPCAO05 = $PAS AND OPCAO06 = $FC AND OPCAO03 = 0 AND OPCAO07 = 0 AND USER1 = 1;")" = 1 ] \
  || e2e_falha "a escala NEWS não foi gravada: $(e2e_consulta "SELECT TIPO, RESULTADO, OPCAO01, OPCAO02, XOPCAO01, OPCAO03, OPCAO05, OPCAO06, OPCAO07, AVALIACAOENF_ID FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS AND TIPO = 8 AND AVALIACAOENF_ID = $AVALIACAO AND RESULTADO = $BRADEN_TOTAL AND OPCAO01 = 3 AND OPCAO02 = 3 AND OPCAO03 = 2 AND OPCAO04 = 3 AND OPCAO05 = 2 AND OPCAO06 = 2 AND USER1 = 1;")" = 1 ] \
  || e2e_falha "a escala de Braden não foi gravada: $(e2e_consulta "SELECT TIPO, RESULTADO, OPCAO01, OPCAO02, OPCAO03, OPCAO04, OPCAO05, OPCAO06, AVALIACAOENF_ID FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
echo "[e2e] NEWS $NEWS_TOTAL e Braden $BRADEN_TOTAL gravadas na avaliação $AVALIACAO"

e2e_roda historico "$NOVA" "$NOME" "$CPS" "$NEWS_TOTAL $NEWS_COR" "$BRADEN_TOTAL" "$BRADEN_CLASSE"
# Reading back stores nothing.
[ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS;")" = 2 ] \
  || e2e_falha "a leitura gravou escalas: $(e2e_consulta "SELECT TIPO, RESULTADO FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))

e2e_tabela_de_tempos
