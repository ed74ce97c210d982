#!/usr/bin/env bash
# End-to-end test of an inpatient's stay, on the installation that admissao.sh hands on
# with the patient it admitted today through the attendance record into the second bed of
# the set-up's ward: the real program is driven under Xvfb by internacao.py, one run per
# step, and the database is read back after each. The program's output must hold no
# warning of Qt's. At the end a table of each step's time is printed (only read, never
# checked).
#   internacao.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: internacao.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME, CPS and the ward and beds: the inpatient in E2E_LEITO2, E2E_LEITO1 free.
e2e_retoma "$BUILD_DIR" 350 internada
ALA=$E2E_ALA LEITO=$E2E_LEITO2 LIVRE=$E2E_LEITO1
export WS_E2E_ESPERA=20 E2E_ROTEIRO=internacao.py WS_E2E_PASSOS=$LOGS/passos.tsv

# A stay of today is past no authorized day: the desk warns of nothing.
e2e_roda prescricao "$NOVA" "$NOME" "$CPS" ""
# Today's prescription of the stay, under the administrator's professional and user.
[ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED WHERE CODIGOCPS = $CPS AND A_MEDICOS = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1) AND CODIGO = 1 AND USER1 = 1 AND CAST(DATAHORA AS DATE) = CURRENT_DATE AND REPOUSO = 'No Leito';")" = 1 ] \
  || e2e_falha "a prescrição não foi gravada: $(e2e_consulta "SELECT A_NOTAMED, CODIGOCPS, A_MEDICOS, DATAHORA FROM NOTAMED;" | tr '\n' ' ')"
echo "[e2e] prescrição do dia gravada no internamento"

e2e_roda leito "$NOVA" "$NOME" "$CPS" "$LEITO" "$ALA" "$LIVRE"
# The first move ends where the second begins, in the other bed; the beds follow.
[ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND LEITO = $E2E_COD_LEITO2 AND DATAFIM IS NOT NULL AND FOIPARA = $E2E_COD_LEITO1;")" = 1 ] \
  || e2e_falha "o primeiro leito não foi fechado: $(e2e_consulta "SELECT INTER4NO, LEITO, DATAFIM, FOIPARA FROM INTER4;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND LEITO = $E2E_COD_LEITO1 AND A_ALA = $E2E_COD_ALA AND DATAFIM IS NULL AND CODIGO = 1 AND JUSTIFICATIVA = 'NORMAL';")" = 1 ] \
  || e2e_falha "a mudança não foi gravada: $(e2e_consulta "SELECT INTER4NO, LEITO, DATA, DATAFIM, CODIGO, JUSTIFICATIVA FROM INTER4;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE (LEITO = $E2E_COD_LEITO2 AND CODIGOINT = 0) OR (LEITO = $E2E_COD_LEITO1 AND CODIGOINT = $CPS);")" = 2 ] \
  || e2e_falha "os leitos não acompanharam: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
echo "[e2e] paciente de '$LEITO' para '$LIVRE'"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))

e2e_tabela_de_tempos
