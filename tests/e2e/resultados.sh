#!/usr/bin/env bash
# End-to-end test of an exam's result, run on its own installation like the parts of
# primeiro-uso.sh: a blood count requested on today's office attendance is put in by SQL
# as the consultation desk leaves it (the request and its account item, not yet collected)
# with the installation's choice that shows the desk's results button; then the real
# program is driven under Xvfb by resultados.py, one run per step. The first run sees the
# exam on the desk's "Laudos" page and types its result through the desk's results dialog;
# the shell reads the result row back. The next run finds the exam in the main window's
# list of exam results, and the exam and its result on the desk again. The program's output must hold no warning of Qt's. At the end a table of each
# step's time is printed (only read, never checked).
#   resultados.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: resultados.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 570

CPS=90901 EXAME="HEMOGRAMA COMPLETO" CODIGO=40304361
TITULO="HEMOGRAMA COMPLETO DE HOJE" RESULTADO="HEMOGLOBINA 13,5 G/DL; LEUCOCITOS 7.200/MM3"
HOJE=$(date +%d/%m/%Y)   # in the installation's zone
export WS_E2E_ESPERA=20 E2E_ROTEIRO=resultados.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The laboratory exam (kind "E", mnemonic HMG) requested on today's attendance by its
# physician: the request and the account item the laboratory collects from. The desk
# shows its results button where the installation says so. The administrator's
# professional is an outpatient physician, as the professional register would make him:
# the desk lists only professionals of some kind of attendance.
e2e_sql <<SQL
UPDATE MEDICOS SET AMB = 'S', TIPOCONSELHO = 'CRM' WHERE A_MEDICOS = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1);
INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, A_TIPO, LAB) VALUES (90951, '$CODIGO', '$EXAME', 'E', 'HMG');
INSERT INTO CPS6 (CODIGOCPS6, CODIGOSERV, CODIGOAMB, QTDE, PROCEDIMENTO, USER1, DATAUSER1)
VALUES ($CPS, 90951, '$CODIGO', 1, '$EXAME', 1, CURRENT_TIMESTAMP);
INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, A_MEDICOS, QUANTIDADE, A_QUANTIDA, DATA, HORA)
SELECT $CPS, 90951, '$CODIGO', MEDICO, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO EMPRESACONFIG (PARAMETRO, SISTEMA, VALOR) VALUES ('BtResultExames', 'VORSTAL', 'S');
SQL

e2e_roda resultado "$INICIAL" "$NOVA" "$EXAME" "$HOJE" "$TITULO" "$RESULTADO"
# One result of the patient, typed by the administrator today.
[ "$(e2e_consulta "SELECT COUNT(*) FROM RESULTEXAMES;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM RESULTEXAMES WHERE CODIGOPAC = 90901 AND TITULO = '$TITULO' AND RESULTADO = '$RESULTADO' AND USER1 = 1 AND USER2 IS NULL AND CAST(DATA AS DATE) = CURRENT_DATE;")" = 1 ] \
  || e2e_falha "o resultado não foi gravado como digitado: $(e2e_consulta "SELECT INDICE, CODIGOPAC, TITULO, USER1, USER2, DATA FROM RESULTEXAMES;" | tr '\n' ' ')"
echo "[e2e] resultado do $EXAME gravado para o paciente"

e2e_roda releitura "$NOVA" "$EXAME" "$HOJE" "$TITULO" "$RESULTADO"
[ "$(e2e_consulta "SELECT COUNT(*) FROM RESULTEXAMES WHERE CODIGOPAC = 90901 AND TITULO = '$TITULO' AND RESULTADO = '$RESULTADO' AND USER2 IS NULL;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM RESULTEXAMES;")" = 1 ] \
  || e2e_falha "o resultado mudou depois do reinício: $(e2e_consulta "SELECT INDICE, TITULO, USER1, USER2 FROM RESULTEXAMES;" | tr '\n' ' ')"
echo "[e2e] resultado relido na mesa depois do reinício"
e2e_confere_saidas 2

e2e_tabela_de_tempos
