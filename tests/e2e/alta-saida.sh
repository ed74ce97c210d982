#!/usr/bin/env bash
# End-to-end test of an inpatient's discharge on the attendance record, on the
# installation that admissao.sh hands on with the patient it admitted: the real program
# driven under Xvfb by alta.py, one run per step: the physician's discharge report
# written as the part alta.sh writes it, the discharge given on the
# attendance record (its reason, TISS reason, date and time; the stay ends: the bed freed,
# the last bed move closed), and a last start that no longer finds the patient on
# "Internados", finds the stay among the former patients with its discharge date and
# reads the report back. The database is read back after each run; the program's output
# must hold no warning of Qt's. At the end a table of each step's time is printed (only
# read, never checked).
#   alta-saida.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: alta-saida.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME and CPS: the inpatient and her stay, in the bed E2E_LEITO2.
e2e_retoma "$BUILD_DIR" 480 internada
e2e_alta
TISS=$E2E_TISS_ALTA
export WS_E2E_ESPERA=20 E2E_ROTEIRO=alta.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The report the physician writes in the morning, through its form; its print is the part
# alta.sh's.
e2e_impressoes
e2e_roda relatorio "$NOVA" "$NOME" "$CPS" "$TISS" "$E2E_DIAGNOSTICO" "$E2E_EVOLUCAO" "$E2E_PLANO" "$E2E_CONDICAO"
[ "$(e2e_consulta "SELECT COUNT(*) FROM ALTA WHERE CODIGOCPS = $CPS AND TIPOALTATISS = '11';")" = 1 ] \
  || e2e_falha "o relatório de alta não foi gravado: $(e2e_consulta "SELECT CODIGO, CODIGOCPS, TIPOALTATISS FROM ALTA;" | tr '\n' ' ')"

e2e_roda saida "$NOVA" "$NOME" "$CPS" "$TISS"
e2e_confere_alta_dada

e2e_roda releitura "$NOVA" "$NOME" "$CPS" "$E2E_DIAGNOSTICO" "$E2E_EVOLUCAO"
[ "$(e2e_consulta "SELECT COUNT(*) FROM ALTA WHERE CODIGOCPS = $CPS;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND DATASAIDA = CURRENT_DATE;")" = 1 ] \
  || e2e_falha "a alta mudou depois do reinício"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 3))

e2e_tabela_de_tempos
