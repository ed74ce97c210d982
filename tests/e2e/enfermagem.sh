#!/usr/bin/env bash
# End-to-end test of the nursing round on an inpatient, run on its own installation like
# internacao.sh: the stay is put in by SQL (e2e_internamento) with the nursing assessment
# the admission left, then the real program is driven under Xvfb by enfermagem.py, one
# run per step, and the database is read back after each. This program lets only
# physicians log in besides the administrator: the administrator goes the nurse's round.
#   registros  vital signs, a NEWS and a Braden scoring and a nursing note, each saved
#   leitura    after a restart, all four read back through the chart and the scales' lists
# The program's output must hold no warning of Qt's. At the end a table of each step's
# time is printed (only read, never checked).
#   enfermagem.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: enfermagem.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 450

e2e_internamento
NOME=$E2E_INTERNADO CPS=$E2E_CPS_INTERNADO
# The nursing assessment of the admission, an hour ago: the scales hang on it.
e2e_sql <<SQL
INSERT INTO AVALIACAOENF (CODIGOCPS, DATAHORA, USER1, DATAUSER1, DIETAZERO, ELIMINACAOINTES)
VALUES ($CPS, DATEADD(-1 HOUR TO CURRENT_TIMESTAMP), 1, CURRENT_TIMESTAMP, '2', '1');
SQL
AVALIACAO=$(e2e_consulta "SELECT INDICE FROM AVALIACAOENF WHERE CODIGOCPS = $CPS;")
export WS_E2E_ESPERA=20 E2E_ROTEIRO=enfermagem.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The vital signs typed, as the control grid's columns take them: temperature, respiratory
# rate, heart rate, systolic and diastolic pressure, saturation.
SINAIS="37.8 20 96 118 76 94"
NOTA="Paciente lucido, orientado, aceitando dieta. Sem queixas algicas."
# NEWS of those signs, without oxygen and alert: saturation 94 scores 1, heart rate 96
# scores 1, the rest 0. Only the heart rate is past the sepsis limits: no sepsis route.
NEWS_TOTAL=2 NEWS_COR=Verde
# Braden: perception 3, moisture 3, activity 2, mobility 3, nutrition 2, friction 2.
BRADEN="3 3 2 3 2 2" BRADEN_TOTAL=15 BRADEN_CLASSE="Risco leve"

e2e_roda registros "$INICIAL" "$NOVA" "$NOME" "$CPS" "$SINAIS" "$BRADEN" "$NOTA"
# The vital-sign record of the stay, under the administrator's user.
[ "$(e2e_consulta "SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS AND TIPO = '7' AND CONTEUDO = 'SINAIS VITAIS' AND TEMPERATURA = 37.8 AND FR = 20 AND FC = 96 AND PAS = 118 AND PAD = 76 AND SO2 = 94 AND USER1 = 1 AND CAST(DATAHORA AS DATE) = CURRENT_DATE;")" = 1 ] \
  || e2e_falha "os sinais vitais não foram gravados: $(e2e_consulta "SELECT EVOLUCAO, TIPO, TEMPERATURA, FR, FC, PAS, PAD, SO2, USER1 FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
echo "[e2e] sinais vitais gravados: $SINAIS"
# Both scorings on the assessment, the NEWS one with the signs it was given.
[ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS AND CODIGOPAC = 90920 AND TIPO = 12 AND AVALIACAOENF_ID = $AVALIACAO AND RESULTADO = $NEWS_TOTAL AND OPCAO01 = 20 AND OPCAO02 = 94 AND XOPCAO01 = 37.8 AND OPCAO05 = 118 AND OPCAO06 = 96 AND OPCAO03 = 0 AND OPCAO07 = 0 AND USER1 = 1;")" = 1 ] \
  || e2e_falha "a escala NEWS não foi gravada: $(e2e_consulta "SELECT TIPO, RESULTADO, OPCAO01, OPCAO02, XOPCAO01, OPCAO03, OPCAO05, OPCAO06, OPCAO07, AVALIACAOENF_ID FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS AND TIPO = 8 AND AVALIACAOENF_ID = $AVALIACAO AND RESULTADO = $BRADEN_TOTAL AND OPCAO01 = 3 AND OPCAO02 = 3 AND OPCAO03 = 2 AND OPCAO04 = 3 AND OPCAO05 = 2 AND OPCAO06 = 2 AND USER1 = 1;")" = 1 ] \
  || e2e_falha "a escala de Braden não foi gravada: $(e2e_consulta "SELECT TIPO, RESULTADO, OPCAO01, OPCAO02, OPCAO03, OPCAO04, OPCAO05, OPCAO06, AVALIACAOENF_ID FROM PROTOCOLOSMEDICOS;" | tr '\n' ' ')"
echo "[e2e] NEWS $NEWS_TOTAL e Braden $BRADEN_TOTAL gravadas na avaliação $AVALIACAO"
# The nursing note, under the administrator's user and so his professional.
[ "$(e2e_consulta "SELECT COUNT(*) FROM EVOLUCAOENF E JOIN USUARIOS U ON U.CODIGO = E.USER1 JOIN MEDICOS M ON M.A_MEDICOS = U.MEDICO WHERE E.CODIGOCPS = $CPS AND E.TIPO = '1' AND E.CONTEUDO CONTAINING '$NOTA' AND E.USER1 = 1 AND M.A_NOME = 'ADMINISTRADOR';")" = 1 ] \
  || e2e_falha "a evolução de enfermagem não foi gravada: $(e2e_consulta "SELECT EVOLUCAO, TIPO, USER1, CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
echo "[e2e] evolução de enfermagem gravada pelo usuário 1 (ADMINISTRADOR)"

e2e_roda leitura "$NOVA" "$NOME" "$CPS" "$SINAIS" "$NOTA" "$NEWS_TOTAL $NEWS_COR" "$BRADEN_TOTAL" "$BRADEN_CLASSE"
# Reading back stores nothing.
[ "$(e2e_consulta "SELECT (SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS) || '/' || (SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $CPS) FROM RDB\$DATABASE;")" = 2/2 ] \
  || e2e_falha "a leitura gravou registros: $(e2e_consulta "SELECT EVOLUCAO, TIPO FROM EVOLUCAOENF;" | tr '\n' ' ')"
e2e_confere_saidas 2

e2e_tabela_de_tempos
