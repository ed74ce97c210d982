#!/usr/bin/env bash
# End-to-end test of the physician's discharge report of an inpatient, on the
# installation that admissao.sh hands on with the patient it admitted (the principal
# procedure and the CID of the stay, the identity document of the registration, which
# the attendance record asks for): the real program driven under Xvfb by alta.py, one
# run per step: the report
# written, saved and printed (the print read back with pdftotext), and a second start
# that reads the report back through its form. The discharge of the attendance itself is
# the part alta-saida.sh. The database is read back after each run; the program's output
# must hold no warning of Qt's. At the end a table of each step's time is printed (only
# read, never checked).
#   alta.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: alta.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME, CPS and CID: the inpatient and her stay.
e2e_retoma "$BUILD_DIR" 470 internada
e2e_alta
TISS=$E2E_TISS_ALTA DIAGNOSTICO=$E2E_DIAGNOSTICO EVOLUCAO=$E2E_EVOLUCAO PLANO=$E2E_PLANO CONDICAO=$E2E_CONDICAO
export WS_E2E_ESPERA=20 E2E_ROTEIRO=alta.py WS_E2E_PASSOS=$LOGS/passos.tsv

e2e_impressoes
e2e_roda relatorio "$NOVA" "$NOME" "$CPS" "$TISS" "$DIAGNOSTICO" "$EVOLUCAO" "$PLANO" "$CONDICAO"
# One report of the stay, by the administrator's professional, with what was typed.
medico="(SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1)"
[ "$(e2e_consulta "SELECT COUNT(*) FROM ALTA WHERE CODIGOCPS = $CPS AND A_MEDICO = $medico AND MEDRESP = $medico AND USER1 = 1 AND TIPO_ALTA = '1' AND MOTIVO = '1' AND TIPOALTATISS = '11' AND CAST(DATA AS DATE) = CURRENT_DATE AND DIAGNOSTICO CONTAINING '$DIAGNOSTICO' AND EVOLUCAO CONTAINING '$EVOLUCAO' AND PLANO CONTAINING '$PLANO' AND CONDICAO CONTAINING '$CONDICAO';")" = 1 ] \
  || e2e_falha "o relatório de alta não foi gravado como digitado: $(e2e_consulta "SELECT CODIGO, CODIGOCPS, A_MEDICO, TIPO_ALTA, MOTIVO, TIPOALTATISS, DATA FROM ALTA;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM ALTA;")" = 1 ] || e2e_falha "esperava um só relatório de alta"
# The report alone does not discharge: the stay is still open.
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND DATASAIDA IS NULL;")" = 1 ] \
  || e2e_falha "o relatório deu alta ao atendimento"
echo "[e2e] relatório de alta gravado"
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 1 ] && [ -s "${impressos[0]}" ] || e2e_falha "esperava uma impressão: $(ls "$WS_IMPRESSAO_PDF")"
texto=$(pdftotext -layout "${impressos[0]}" -)
echo "[e2e] relatório impresso:"
sed 's/^/    /' <<<"$texto" | grep -v '^ *$'
for valor in "$NOME" "RELATÓRIO DE ALTA" "CID *$CID" "$CPS" "$DIAGNOSTICO" "$EVOLUCAO" "$PLANO" "$CONDICAO" "$TISS" "1 - Alta"; do
  grep -q "$valor" <<<"$texto" || e2e_falha "o relatório impresso não traz '$valor'"
done
echo "[e2e] relatório impresso com o paciente, o CID, o resumo e o motivo"

e2e_roda relido "$NOVA" "$NOME" "$CPS" "$DIAGNOSTICO" "$EVOLUCAO"
[ "$(e2e_consulta "SELECT COUNT(*) FROM ALTA WHERE CODIGOCPS = $CPS;")" = 1 ] \
  || e2e_falha "o relatório mudou depois do reinício"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))

e2e_tabela_de_tempos
