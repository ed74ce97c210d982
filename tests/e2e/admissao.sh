#!/usr/bin/env bash
# End-to-end test of a registered patient's admission through the attendance record, run
# on its own installation like the parts of primeiro-uso.sh: the kinds of attendance, the
# ward and its beds with their care regime, and the patient are put in
# by SQL as the reception and the sibling programs leave them (this program has no form
# for them), then the real program is driven under Xvfb by admissao.py, one run per step,
# and the database is read back after each. The program's output must hold no warning of
# Qt's. At the end a table of each step's time is printed (only read, never checked).
#   admissao.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: admissao.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 410

e2e_leitos
NOME="JOANA ADMITIDA E2E" CODIGOPAC=90930 PRINCIPAL_PROC=10101039
e2e_sql <<SQL
INSERT INTO PACIENTE (CODIGOPAC, A_NOME, CONVENIO, SEXO, NASC, ENDERECO, BAIRRO, CIDADE, UF, IDENTIDADE)
VALUES ($CODIGOPAC, '$NOME', 90901, 'F', DATE '1958-03-14', 'RUA DAS FLORES, 12', 'CENTRO', 'SALVADOR', 'BA', '1234567');
UPDATE CONVENIO SET AMBULATORIO = 'S', EMERGENCIA = 'S', INTERNAMENTO = 'S' WHERE CONVENIO = 90901;
SQL
MEDICO=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
export WS_E2E_ESPERA=20 E2E_ROTEIRO=admissao.py WS_E2E_PASSOS=$LOGS/passos.tsv

e2e_roda admissao "$INICIAL" "$NOVA" 90901 "$CODIGOPAC" "$NOME" "$MEDICO" "$PRINCIPAL_PROC" "$E2E_ALA" "$E2E_LEITO2"
# The stay of the kind "INTERNAMENTO" under the patient's plan in the chosen ward and bed,
# its first move in that bed, the bed held by the stay.
CPS=$(e2e_consulta "SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;")
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = '$CPS' AND CODIGOPLA = 3 AND CONVENIO = 90901 AND A_ALA = $E2E_COD_ALA AND A_LEITO = $E2E_COD_LEITO2 AND PRINCIPAL = '$PRINCIPAL_PROC' AND MEDRESP = $MEDICO;")" = 1 ] \
  || e2e_falha "a admissão não foi gravada: $(e2e_consulta "SELECT CODIGOCPS, CODIGOPLA, CONVENIO, A_ALA, A_LEITO, PRINCIPAL FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND LEITO = $E2E_COD_LEITO2 AND A_ALA = $E2E_COD_ALA AND DATAFIM IS NULL AND CODIGO = 1;")" = 1 ] \
  || e2e_falha "a primeira movimentação não foi gravada: $(e2e_consulta "SELECT CODIGOINT, LEITO, A_ALA, DATAFIM FROM INTER4;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE (LEITO = $E2E_COD_LEITO2 AND CODIGOINT = $CPS) OR (LEITO = $E2E_COD_LEITO1 AND CODIGOINT = 0);")" = 2 ] \
  || e2e_falha "o leito não ficou com o internamento: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
echo "[e2e] $NOME internada no atendimento $CPS, leito '$E2E_LEITO2'"

e2e_roda releitura "$NOVA" "$NOME" "$CPS" "$E2E_ALA" "$E2E_LEITO2"
e2e_confere_saidas 2

e2e_tabela_de_tempos
