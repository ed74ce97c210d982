#!/usr/bin/env bash
# End-to-end test of the hospital's own registers, in parts that each run on their own
# installation like the parts of primeiro-uso.sh: the real program is driven under Xvfb
# by hospital.py, one run per step, and the database is read back after each. The
# program's output must hold no warning of Qt's. At the end a table of each step's time
# is printed (only read, never checked).
#   hospital.sh <build folder> plano      a health plan registered, read back after a restart
#   hospital.sh <build folder> catalogo   a procedure typed into the plan's fee table
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: hospital.sh <pasta do build> plano|catalogo}" && pwd)
PARTE=${2:?uso: hospital.sh <pasta do build> plano|catalogo}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
case $PARTE in
  plano) e2e_prepara "$BUILD_DIR" 610 ;;
  catalogo) e2e_prepara "$BUILD_DIR" 630 ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
export WS_E2E_ESPERA=20 E2E_ROTEIRO=hospital.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The fee table the plan charges by is the set-up's table 10 (its rows come from the
# catalogue's imports); the procedure typed is one the set-up file does not bring.
PLANO="SAUDE TOTAL E2E" TABELA="CBHPM HOSPITAL" NUMERO_TABELA=10 VERSAO=4.01.00 ANS=419761
PROCEDIMENTO=10101039 NOME_PROC="CONSULTA EM PRONTO SOCORRO E2E" HONORARIO=95

if [ "$PARTE" = catalogo ]; then
  e2e_roda servico "$INICIAL" "$NOVA" "$TABELA" "$PROCEDIMENTO" "$NOME_PROC" "$HONORARIO"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM SERVICOS WHERE TABELA = $NUMERO_TABELA AND A_CODAMB = '$PROCEDIMENTO' AND A_NOME = '$NOME_PROC' AND CH = $HONORARIO;")" = 1 ] \
    || e2e_falha "o procedimento não foi gravado como digitado: $(e2e_consulta "SELECT CODIGOSERV, TABELA, A_CODAMB, A_NOME, CH FROM SERVICOS;" | tr '\n' ' ')"
  echo "[e2e] procedimento gravado na tabela do plano com o honorário"
  e2e_confere_saidas 1
  e2e_tabela_de_tempos
  exit 0
fi

e2e_roda convenio "$INICIAL" "$NOVA" "$PLANO" "$TABELA" "$VERSAO" "$ANS"
[ "$(e2e_consulta "SELECT COUNT(*) FROM CONVENIO WHERE A_NOME = '$PLANO' AND TABHON = $NUMERO_TABELA AND VERSAO_SCHEMA = '$VERSAO' AND ANS = '$ANS';")" = 1 ] \
  || e2e_falha "o plano não foi gravado como digitado: $(e2e_consulta "SELECT CONVENIO, A_NOME, TABHON, VERSAO_SCHEMA, ANS FROM CONVENIO;" | tr '\n' ' ')"
echo "[e2e] plano gravado com a tabela, a versão TISS e o registro ANS"

codigo=$(e2e_consulta "SELECT CONVENIO FROM CONVENIO WHERE A_NOME = '$PLANO';")
e2e_roda releitura "$NOVA" "$codigo" "$PLANO" "$TABELA" "$VERSAO" "$ANS"
e2e_confere_saidas 2
e2e_tabela_de_tempos
