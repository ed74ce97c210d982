#!/usr/bin/env bash
# End-to-end test of an exam's result, on the installation the journey (jornada.sh) hands
# on with its patient's office attendance of today, and the laboratory exam as the hospital's
# set-up file gives it (a procedure of the plan's table with the laboratory's code). The
# real program is driven under Xvfb by resultados.py, one run per step: the company form's
# parameter that shows the desk's results button is set on its page "Parâmetros", and the
# physician allowed to bill in the professional registry; the
# next run requests the exam at the consultation desk and puts it on the attendance's
# account there, sees it on the desk's "Laudos" page
# and types its result through the desk's results dialog; the shell reads the request and
# the result back. The last run finds the exam in the main window's list of exam results,
# and the exam and its result on the desk again. The program's output must hold no
# warning of Qt's. At the end a table of each step's time is printed (only read, never
# checked). The first run ("parametro") hands its installation on to the others
# ("resultado"), so that neither part runs long.
#   resultados.sh <build folder> parametro|resultado
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: resultados.sh <pasta do build> parametro|resultado}" && pwd)
PARTE=${2:?uso: resultados.sh <pasta do build> parametro|resultado}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME, codigopac and codigocps: the journey's patient and his attendance.
case $PARTE in
  parametro) e2e_retoma "$BUILD_DIR" 570 jornada ;;
  resultado) e2e_retoma "$BUILD_DIR" 575 resultados ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac

EXAME="CREATININA" CODIGO=40302318 LAB=CRE PARAMETRO=BtResultExames
TITULO="CREATININA DE HOJE" RESULTADO="CREATININA 0,9 MG/DL; VALOR DE REFERENCIA 0,7 A 1,3"
HOJE=$(date +%d/%m/%Y)   # in the installation's zone
export WS_E2E_ESPERA=20 E2E_ROTEIRO=resultados.py WS_E2E_PASSOS=$LOGS/passos.tsv

resultados_parametro() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM SERVICOS WHERE A_CODAMB = '$CODIGO' AND A_TIPO = 'E' AND LAB = '$LAB' AND TABELA = (SELECT TABHON FROM CONVENIO WHERE CONVENIO = 90901);")" = 1 ] \
    || e2e_falha "a implantação não deu o exame do laboratório na tabela do plano"

  e2e_roda parametro "$NOVA" "$PARAMETRO" S
  [ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESACONFIG WHERE UPPER(PARAMETRO) = UPPER('$PARAMETRO') AND VALOR = 'S';")" = 1 ] \
    || e2e_falha "o parâmetro não foi gravado: $(e2e_consulta "SELECT PARAMETRO, SISTEMA, VALOR FROM EMPRESACONFIG WHERE UPPER(PARAMETRO) STARTING WITH 'BT';" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT FATURISTA FROM MEDICOS WHERE A_MEDICOS = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1);")" = S ] \
    || e2e_falha "o profissional do administrador não pode faturar"
  echo "[e2e] $PARAMETRO = S nos parâmetros da empresa; o administrador pode faturar"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  # The parameter set and the patient's attendance, for the result's part.
  e2e_entrega resultados NOME codigopac codigocps
}

resultados_resultado() {
  e2e_roda resultado "$NOVA" "$NOME" "$codigocps" "$EXAME" "$HOJE" "$TITULO" "$RESULTADO"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS6 WHERE CODIGOCPS6 = $codigocps AND CODIGOAMB = '$CODIGO';")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = $codigocps AND CODIGOAMB = '$CODIGO';")" = 1 ] \
    || e2e_falha "o exame não foi pedido e lançado na conta: $(e2e_consulta "SELECT CODIGOCPS6, CODIGOAMB FROM CPS6;" | tr '\n' ' ') / $(e2e_consulta "SELECT CODIGOCPS2, CODIGOAMB FROM CPS2;" | tr '\n' ' ')"
  # One result of the patient, typed by the administrator today.
  [ "$(e2e_consulta "SELECT COUNT(*) FROM RESULTEXAMES;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM RESULTEXAMES WHERE CODIGOPAC = $codigopac AND TITULO = '$TITULO' AND RESULTADO = '$RESULTADO' AND USER1 = 1 AND USER2 IS NULL AND CAST(DATA AS DATE) = CURRENT_DATE;")" = 1 ] \
    || e2e_falha "o resultado não foi gravado como digitado: $(e2e_consulta "SELECT INDICE, CODIGOPAC, TITULO, USER1, USER2, DATA FROM RESULTEXAMES;" | tr '\n' ' ')"
  echo "[e2e] $EXAME pedido na mesa e seu resultado gravado para o paciente"

  e2e_roda releitura "$NOVA" "$NOME" "$codigocps" "$EXAME" "$HOJE" "$TITULO" "$RESULTADO"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM RESULTEXAMES WHERE CODIGOPAC = $codigopac AND TITULO = '$TITULO' AND RESULTADO = '$RESULTADO' AND USER2 IS NULL;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM RESULTEXAMES;")" = 1 ] \
    || e2e_falha "o resultado mudou depois do reinício: $(e2e_consulta "SELECT INDICE, TITULO, USER1, USER2 FROM RESULTEXAMES;" | tr '\n' ' ')"
  echo "[e2e] resultado relido na mesa depois do reinício"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
}

resultados_$PARTE

e2e_tabela_de_tempos
