#!/usr/bin/env bash
# End-to-end test of a patient's admission as the reception does it, on the installation
# that recepcao.sh hands on with the patient it registered and the ward and beds of the
# hospital's set-up file (ws-implanta), the kinds of attendance with the new installation;
# the real program is driven under Xvfb by admissao.py, one run per step (the patient
# admitted, then read back), and the database is read back after each. The program's
# output must hold no warning of Qt's. At the end a table of each step's time is printed
# (only read, never checked).
#   admissao.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: admissao.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME, CODIGOPAC, MEDICO, PRINCIPAL_PROC and the ward and beds: the registered patient.
e2e_retoma "$BUILD_DIR" 410 cadastrada
# The CID-10 code of the admission's diagnosis (pneumonia), which the discharge report prints.
CID=J18
export WS_E2E_ESPERA=20 E2E_ROTEIRO=admissao.py WS_E2E_PASSOS=$LOGS/passos.tsv

e2e_roda admissao "$NOVA" 90901 "$CODIGOPAC" "$NOME" "$MEDICO" "$PRINCIPAL_PROC" "$CID" "$E2E_ALA" "$E2E_LEITO2"
# The stay of the kind "INTERNAMENTO" under the patient's plan in the chosen ward and bed.
e2e_confere_internada 90901 "$PRINCIPAL_PROC" "$CID"

e2e_roda releitura "$NOVA" "$NOME" "$CPS" "$E2E_ALA" "$E2E_LEITO2"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
# The inpatient as the reception leaves her, in the second bed (the first one free), for
# the walks of her stay: the physician's, the pharmacy's, the ward's, the billing's.
e2e_entrega internada NOME CPS CID CODIGOPAC MEDICO PRINCIPAL_PROC E2E_ALA E2E_LEITO1 E2E_LEITO2 E2E_COD_ALA E2E_COD_LEITO1 E2E_COD_LEITO2

e2e_tabela_de_tempos
