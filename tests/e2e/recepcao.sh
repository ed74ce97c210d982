#!/usr/bin/env bash
# End-to-end test of the registration that comes before a patient's admission, on its own
# installation like the parts of primeiro-uso.sh: the real program is driven under Xvfb by
# admissao.py, which registers the patient in the patient registry as the reception does,
# and the database is read back. The installation, with the patient and the ward and beds
# of the hospital's set-up file (ws-implanta), is handed on to admissao.sh. The program's
# output must hold no warning of Qt's. At the end a table of each step's time is printed
# (only read, never checked).
#   recepcao.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: recepcao.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 400

e2e_leitos
NOME="JOANA ADMITIDA E2E" CPF=11144477735 NASCIMENTO=14/03/1958 IDENTIDADE=1234567 ENDERECO="RUA DAS FLORES, 12"
PRINCIPAL_PROC=10101039
MEDICO=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
export WS_E2E_ESPERA=20 E2E_ROTEIRO=admissao.py WS_E2E_PASSOS=$LOGS/passos.tsv

e2e_roda recepcao "$INICIAL" "$NOVA" "$NOME" 90901 "$CPF" "$NASCIMENTO" "$IDENTIDADE" "$ENDERECO"
e2e_confere_cadastrada "$NOME" 90901 "$CPF" 1958-03-14 "$IDENTIDADE" "$ENDERECO"

e2e_confere_saidas 1
# The registered patient and the free beds, for the admission's walk.
e2e_entrega cadastrada NOME CODIGOPAC MEDICO PRINCIPAL_PROC E2E_ALA E2E_LEITO1 E2E_LEITO2 E2E_COD_ALA E2E_COD_LEITO1 E2E_COD_LEITO2

e2e_tabela_de_tempos
