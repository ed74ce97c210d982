#!/usr/bin/env bash
# End-to-end test of the scales of the nursing round, the second part of enfermagem.sh on
# its own installation: the stay (e2e_internamento), the nursing assessment of the
# admission and the vital signs of the morning are put in by SQL, then enfermagem.py
# drives the real program, one run per step, and the database is read back after each.
# The administrator goes the nurse's round (only physicians log in besides him).
#   escalas    a NEWS scoring on the vital signs the form brings, its result shown before
#              it is confirmed, and a Braden scoring, each stored on the assessment
#   historico  after a restart, both read back from the scales' lists
# The program's output must hold no warning of Qt's; the table of each step's time is
# only read.
#   escalas.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: escalas.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 460

e2e_internamento
NOME=$E2E_INTERNADO CPS=$E2E_CPS_INTERNADO
# The vital signs as the control grid takes them: temperature, respiratory rate, heart
# rate, systolic and diastolic pressure, saturation.
SINAIS="36.8 16 80 130 80 97"
read -r T FR FC PAS PAD SO2 <<<"$SINAIS"
# The nursing assessment of the admission and the vital signs, an hour ago: the scales
# hang on the assessment, and the NEWS form brings the signs.
e2e_sql <<SQL
INSERT INTO AVALIACAOENF (CODIGOCPS, DATAHORA, USER1, DATAUSER1, DIETAZERO, ELIMINACAOINTES)
VALUES ($CPS, DATEADD(-1 HOUR TO CURRENT_TIMESTAMP), 1, CURRENT_TIMESTAMP, '2', '1');
INSERT INTO EVOLUCAOENF (CODIGOCPS, TIPO, DATAHORA, CONTEUDO, TEMPERATURA, FR, FC, PAS, PAD, SO2, USER1, DATA1, IMPRESSO)
VALUES ($CPS, '7', DATEADD(-1 HOUR TO CURRENT_TIMESTAMP), 'SINAIS VITAIS', $T, $FR, $FC, $PAS, $PAD, $SO2, 1, CURRENT_TIMESTAMP, 'N');
SQL
AVALIACAO=$(e2e_consulta "SELECT INDICE FROM AVALIACAOENF WHERE CODIGOCPS = $CPS;")
export WS_E2E_ESPERA=20 E2E_ROTEIRO=enfermagem.py WS_E2E_PASSOS=$LOGS/passos.tsv

# NEWS of those signs, a normal patient's, without oxygen and alert: each parameter scores
# 0, on the form as typed and as stored.
NEWS_TOTAL=0 NEWS_COR=Azul
# Braden: perception 3, moisture 3, activity 2, mobility 3, nutrition 2, friction 2.
BRADEN="3 3 2 3 2 2" BRADEN_TOTAL=15 BRADEN_CLASSE="Risco leve"

e2e_roda escalas "$INICIAL" "$NOVA" "$NOME" "$CPS" "$SINAIS" "$BRADEN" "$NEWS_TOTAL"
# Both scorings on the assessment, the NEWS one with the signs it was given.
[ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS AND CODIGOPAC = 90920 AND TIPO = 12 AND AVALIACAOENF_ID = $AVALIACAO AND RESULTADO = $NEWS_TOTAL AND OPCAO01 = $FR AND OPCAO02 = $SO2 AND XOPCAO01 = $T AND OPCAO05 = $PAS AND OPCAO06 = $FC AND OPCAO03 = 0 AND OPCAO07 = 0 AND USER1 = 1;")" = 1 ] \
  || e2e_falha "a escala NEWS não foi gravada: $(e2e_consulta "SELECT TIPO, RESULTADO, OPCAO01, OPCAO02, XOPCAO01, OPCAO03, OPCAO05, OPCAO06, OPCAO07, AVALIACAOENF_ID FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS AND TIPO = 8 AND AVALIACAOENF_ID = $AVALIACAO AND RESULTADO = $BRADEN_TOTAL AND OPCAO01 = 3 AND OPCAO02 = 3 AND OPCAO03 = 2 AND OPCAO04 = 3 AND OPCAO05 = 2 AND OPCAO06 = 2 AND USER1 = 1;")" = 1 ] \
  || e2e_falha "a escala de Braden não foi gravada: $(e2e_consulta "SELECT TIPO, RESULTADO, OPCAO01, OPCAO02, OPCAO03, OPCAO04, OPCAO05, OPCAO06, AVALIACAOENF_ID FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
echo "[e2e] NEWS $NEWS_TOTAL e Braden $BRADEN_TOTAL gravadas na avaliação $AVALIACAO"

e2e_roda historico "$NOVA" "$NOME" "$CPS" "$NEWS_TOTAL $NEWS_COR" "$BRADEN_TOTAL" "$BRADEN_CLASSE"
# Reading back stores nothing.
[ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS;")" = 2 ] \
  || e2e_falha "a leitura gravou escalas: $(e2e_consulta "SELECT TIPO, RESULTADO FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
e2e_confere_saidas 2

e2e_tabela_de_tempos
