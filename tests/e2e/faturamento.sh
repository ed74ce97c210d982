#!/usr/bin/env bash
# The installation the billing walks start from, made through the screens on a new
# installation and handed on to the private patients' receipts (recibo.sh) and to the
# outpatients' TISS guides (tiss.sh): their set-up files (ws-implanta) give the private plan
# with its prices, the reception's department, the cashier's right to change a receipt's
# amount and the financial side's customer, and the TISS plan with its guide numbers and
# prices; the walk puts in no row of its own. The real program is driven under Xvfb by
# faturamento.py, one run per step, and the database is read back after each, in two parts
# so that neither runs long: the first login makes the administrator's professional a
# physician of the outpatients with his CPF, his council data and his CBO ("equipe", which
# hands its installation on); the next gives the company its CNES, its CNPJ and its state,
# ticks its export of private attendances and sets its controlled receipts ("empresa",
# which hands it on to the walks). The program's output must hold no warning of Qt's. At
# the end a table of each step's time is printed (only read, never checked).
#   faturamento.sh <build folder> equipe|empresa
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: faturamento.sh <pasta do build> equipe|empresa}" && pwd)
PARTE=${2:?uso: faturamento.sh <pasta do build> equipe|empresa}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
case $PARTE in
  equipe) e2e_prepara "$BUILD_DIR" 540 ;;
  # MEDICO: the administrator's professional, as the first part hands him on.
  empresa) e2e_retoma "$BUILD_DIR" 545 faturamento_equipe ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
export WS_E2E_ESPERA=20 E2E_ROTEIRO=faturamento.py WS_E2E_PASSOS=$LOGS/passos.tsv
e2e_guias
# The receipts' private plan, its financial customer with the customer's nature of
# operation, and the financial department of the user's.
PLANO=90913 CLIENTE=9093 NATUREZA=3011 DEPTOFIN=41

faturamento_equipe() {
  # The receipts' set-up file gives the private plan (kind 13) with its prices of the
  # consultation and the exams, the reception's department with its financial department
  # and the administrator in it, his right to change a receipt's amount and the financial
  # side's customer of the plan, with its nature of operation and department.
  e2e_implanta tests/e2e/implantacao-recibo.txt
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CONVENIO WHERE CONVENIO = $PLANO AND PARTICULAR = 'S' AND FROMCONVENIO = 13;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM USUARIOS U JOIN DEPTO D ON D.DEPTO = U.DEPTO WHERE U.CODIGO = 1 AND D.DEPTOFIN = $DEPTOFIN;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM USUARIOCONFIG WHERE USUARIO = 1 AND UPPER(PARAMETRO) = 'DESCONTOPARTICULAR' AND VALOR = 'S';")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM CADASTRO WHERE FORNECEDOR = $CLIENTE AND CONVENIO = $PLANO AND CUSTOS = $NATUREZA;" stock)" = 1 ] \
    || e2e_falha "a implantação do recibo não deu o plano particular, o departamento, o desconto do usuário ou o cliente"
  echo "[e2e] plano particular $PLANO, departamento do usuário, desconto do caixa e cliente $CLIENTE da implantação"
  e2e_implanta_guias

  # The guides' executant: the administrator's professional, whom the appointment book then
  # lists for both walks' bookings.
  e2e_roda equipe "$INICIAL" "$NOVA" "$CPF_MEDICO" "$CRM" "$CBO"
  MEDICO=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
  e2e_confere_medico_das_guias "$MEDICO"
  e2e_confere_saidas 1
  # The professional, for the company's part.
  e2e_entrega faturamento_equipe MEDICO
}

faturamento_empresa() {
  e2e_roda empresa "$NOVA" "$CNES" "$CNPJ"
  e2e_confere_empresa_das_guias
  [ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESAS WHERE EXPCPSPARTICULAR = 'S';")" -ge 1 ] \
    || e2e_falha "a empresa não exporta os atendimentos particulares: $(e2e_consulta "SELECT CODIGO, EXPCPSPARTICULAR FROM EMPRESAS;" | tr '\n' ' ')"
  echo "[e2e] a empresa exporta os atendimentos particulares ao financeiro"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = 'VORSTAL' AND UPPER(PARAMETRO) = 'RECIBOCONTROLADO2' AND VALOR = 'S';")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESACONFIG WHERE UPPER(PARAMETRO) = 'RECIBOCONTROLADO2';")" = 1 ] \
    || e2e_falha "os recibos controlados não foram ligados: $(e2e_consulta "SELECT SISTEMA, PARAMETRO, VALOR FROM EMPRESACONFIG WHERE UPPER(PARAMETRO) STARTING WITH 'RECIBO';" | tr '\n' ' ')"
  echo "[e2e] a empresa controla os recibos (ReciboControlado2 = S nos parâmetros)"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  # The professional and the receipts' plan, customer and nature, for the walks that take
  # the installation.
  e2e_entrega faturamento MEDICO PLANO CLIENTE NATUREZA
}

faturamento_$PARTE

e2e_tabela_de_tempos
