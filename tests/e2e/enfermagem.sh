#!/usr/bin/env bash
# End-to-end test of the nursing round on an inpatient, run on the installation that
# admissao.sh hands on with the patient it admitted, driven under Xvfb by enfermagem.py, one run per step, and the database is read back
# after each. This program lets only physicians log in besides the administrator: the
# administrator goes the nurse's round.
#   registros  a vital-sign record typed into the chart's control grid and a nursing note,
#              each stored
#   leitura    after a restart, both read back through the chart
# The scales of the round are the part escalas.sh. The program's output must hold no
# warning of Qt's. At the end a table of each step's time is printed (only read, never
# checked).
#   enfermagem.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: enfermagem.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME and CPS: the inpatient and her stay.
e2e_retoma "$BUILD_DIR" 450 internada
export WS_E2E_ESPERA=20 E2E_ROTEIRO=enfermagem.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The vital signs typed, as the control grid's columns take them: temperature, respiratory
# rate, heart rate, systolic and diastolic pressure, saturation. Only the heart rate is
# past the sepsis limits: no sepsis route is indicated.
SINAIS="37.8 20 96 118 76 94"
NOTA="Paciente lucido, orientado, aceitando dieta. Sem queixas algicas."

# The vital-sign record of the stay, under the administrator's user: on the server once
# its Ctrl+G has returned, before the note is typed.
e2e_le_sinais_gravados() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS AND TIPO = '7' AND CONTEUDO = 'SINAIS VITAIS' AND TEMPERATURA = 37.8 AND FR = 20 AND FC = 96 AND PAS = 118 AND PAD = 76 AND SO2 = 94 AND USER1 = 1 AND CAST(DATAHORA AS DATE) = CURRENT_DATE;")" = 1 ] \
    || e2e_falha "os sinais vitais não foram gravados: $(e2e_consulta "SELECT EVOLUCAO, TIPO, TEMPERATURA, FR, FC, PAS, PAD, SO2, USER1 FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
  SINAIS_LIDOS=1
  echo "[e2e] sinais vitais gravados: $SINAIS"
}
SINAIS_LIDOS=
e2e_roda registros "$NOVA" "$NOME" "$CPS" "$SINAIS" "$NOTA"
[ -n "$SINAIS_LIDOS" ] || e2e_falha "os sinais vitais não foram lidos do servidor antes da evolução"
# The nursing note, under the administrator's user and so his professional.
[ "$(e2e_consulta "SELECT COUNT(*) FROM EVOLUCAOENF E JOIN USUARIOS U ON U.CODIGO = E.USER1 JOIN MEDICOS M ON M.A_MEDICOS = U.MEDICO WHERE E.CODIGOCPS = $CPS AND E.TIPO = '1' AND E.CONTEUDO CONTAINING '$NOTA' AND E.USER1 = 1 AND M.A_NOME = 'ADMINISTRADOR';")" = 1 ] \
  || e2e_falha "a evolução de enfermagem não foi gravada: $(e2e_consulta "SELECT EVOLUCAO, TIPO, USER1, CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
echo "[e2e] evolução de enfermagem gravada pelo usuário 1 (ADMINISTRADOR)"

e2e_roda leitura "$NOVA" "$NOME" "$CPS" "$SINAIS" "$NOTA"
# Reading back stores nothing.
[ "$(e2e_consulta "SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = $CPS;")" = 2 ] \
  || e2e_falha "a leitura gravou registros: $(e2e_consulta "SELECT EVOLUCAO, TIPO FROM EVOLUCAOENF;" | tr '\n' ' ')"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))

e2e_tabela_de_tempos
