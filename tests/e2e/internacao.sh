#!/usr/bin/env bash
# End-to-end test of an inpatient's stay, run on its own installation like the parts of
# primeiro-uso.sh: the ward, its beds and the admission are put in by SQL as the reception
# and the sibling programs leave them (this program has no form for wards, beds or kinds
# of attendance), then the real program is driven under Xvfb by internacao.py, one run per
# step, and the database is read back after each. The program's output must hold no
# warning of Qt's. At the end a table of each step's time is printed (only read, never
# checked).
#   internacao.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: internacao.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 350

e2e_internamento
NOME=$E2E_INTERNADO CPS=$E2E_CPS_INTERNADO ALA=$E2E_ALA LEITO1=$E2E_LEITO1 LEITO2=$E2E_LEITO2
export WS_E2E_ESPERA=20 E2E_ROTEIRO=internacao.py WS_E2E_PASSOS=$LOGS/passos.tsv

AVISO=$'Atenção!!! O Internamento tem 0 dias autorizados inicialmente\ne 0 solicitados de prorrogação, num total de 0 dias atorizados\ninicialmente+prorrogados, porém o paciente tem 1 dias internados. \nFavor preenche a solicitação de prorrogação do internamento'
e2e_roda prescricao "$INICIAL" "$NOVA" "$NOME" "$CPS" "$AVISO"
# Today's prescription of the stay, under the administrator's professional and user.
[ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED WHERE CODIGOCPS = $CPS AND A_MEDICOS = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1) AND CODIGO = 1 AND USER1 = 1 AND CAST(DATAHORA AS DATE) = CURRENT_DATE AND REPOUSO = 'No Leito';")" = 1 ] \
  || e2e_falha "a prescrição não foi gravada: $(e2e_consulta "SELECT A_NOTAMED, CODIGOCPS, A_MEDICOS, DATAHORA FROM NOTAMED;" | tr '\n' ' ')"
echo "[e2e] prescrição do dia gravada no internamento"

e2e_roda leito "$NOVA" "$NOME" "$CPS" "$LEITO1" "$ALA" "$LEITO2"
# The first move ends where the second begins, in the other bed; the beds follow.
[ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND LEITO = $E2E_COD_LEITO1 AND DATAFIM IS NOT NULL AND FOIPARA = $E2E_COD_LEITO2;")" = 1 ] \
  || e2e_falha "o primeiro leito não foi fechado: $(e2e_consulta "SELECT INTER4NO, LEITO, DATAFIM, FOIPARA FROM INTER4;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND LEITO = $E2E_COD_LEITO2 AND A_ALA = $E2E_COD_ALA AND DATAFIM IS NULL AND CODIGO = 1 AND JUSTIFICATIVA = 'NORMAL';")" = 1 ] \
  || e2e_falha "a mudança não foi gravada: $(e2e_consulta "SELECT INTER4NO, LEITO, DATA, DATAFIM, CODIGO, JUSTIFICATIVA FROM INTER4;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE (LEITO = $E2E_COD_LEITO1 AND CODIGOINT = 0) OR (LEITO = $E2E_COD_LEITO2 AND CODIGOINT = $CPS);")" = 2 ] \
  || e2e_falha "os leitos não acompanharam: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
echo "[e2e] paciente de '$LEITO1' para '$LEITO2'"
e2e_confere_saidas 2

e2e_tabela_de_tempos
