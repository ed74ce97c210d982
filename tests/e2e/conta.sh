#!/usr/bin/env bash
# End-to-end test of the billing office's work on two accounts, each walk on an
# installation of its own so that the two run side by side:
#   internamento  on the installation that admissao.sh hands on, the stay the admission
#       walk made, with its treatment period: its items posted in its account's grids
#       through the attendance record; handed on
#   internamento_precos  on the installation "internamento" hands on, that account priced
#       again from the record (unit price x quantity = item total, the period's totals)
#       and printed as a PDF read back with pdftotext; a last start reads the account back
#       through the record
#   cadastro  on a new installation, what the outpatient's walk starts from, made
#       through the screens: the administrator's professional made a physician of the
#       outpatients and the outpatient registered in the patient registry; handed on
#   ambulatorio  on the installation "cadastro" hands on, the outpatient's office
#       attendance the reception makes (the booking on the physician's agenda, the
#       attendance registered from it), its exams and product posted in its account's
#       grids; handed on
#   ambulatorio_precos  on the installation "ambulatorio" hands on, that account priced
#       again from the record and a last start reading it back
# The walk's own set-up file (ws-implanta) gives the procedures of the fee tables and the
# plan's prices of them and of the example's products. The real program is driven under
# Xvfb by conta.py (jornada.py for the patient registry), one run per step, and the
# database is read back after each. The program's output must hold no warning of Qt's. At
# the end a table of each step's time is printed (only read, never checked).
#   conta.sh <build folder> internamento|internamento_precos|cadastro|ambulatorio|ambulatorio_precos
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: conta.sh <pasta do build> internamento|internamento_precos|cadastro|ambulatorio|ambulatorio_precos}" && pwd)
CONTA=${2:?uso: conta.sh <pasta do build> internamento|internamento_precos|cadastro|ambulatorio|ambulatorio_precos}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh

# The plan charges by the set-up's fee tables 10 (procedures) and 11 (fees and daily
# rates), as the example set-up file registered it; the walk's set-up file gives their
# procedures (no after-hours factor), the plan's fixed prices of them and its prices of
# the example's products.
implanta_a_conta() {
  e2e_implanta tests/e2e/implantacao-conta.txt
  export WS_E2E_ESPERA=20 E2E_ROTEIRO=conta.py WS_E2E_PASSOS=$LOGS/passos.tsv
}

conta_do_internamento() {
  # NOME and CPS: the inpatient and her stay, in the bed E2E_COD_LEITO2.
  e2e_retoma "$BUILD_DIR" 490 internada
  # The stay's treatment period, which the admission opened in the treatment of her bed.
  TRATAMENTO=$(e2e_consulta "SELECT TRATAMENTO FROM LEITOS WHERE LEITO = $E2E_COD_LEITO2;")
  [ "$(e2e_consulta "SELECT COUNT(*) FROM INTER2 WHERE CODIGOINT = $CPS AND TRATAMENTO = $TRATAMENTO AND CONVENIO = 90901 AND PARCELA = 1;")" = 1 ] \
    || e2e_falha "a admissão não abriu o tratamento: $(e2e_consulta "SELECT INTER2NO, CODIGOINT, TRATAMENTO, CONVENIO FROM INTER2;" | tr '\n' ' ')"
  implanta_a_conta

  e2e_roda lancamentos "$NOVA" "$NOME" "$CPS" "$MEDICO"
  # The stay's items as the account stored them: code, quantity, in its treatment period,
  # the procedures under the professional typed.
  itens=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || TRATAMENTO FROM INTER3 WHERE CODIGOINT = $CPS AND A_MEDICOS = $MEDICO ORDER BY CODIGOAMB;" | tr '\n' ' ')
  [ "$itens" = "40304361:1:$TRATAMENTO 60001038:2:$TRATAMENTO " ] || e2e_falha "os procedimentos lançados no internamento: $itens"
  itens=$(e2e_consulta "SELECT CODIGOMM || ':' || QUANTIDADE || ':' || TRATAMENTO FROM INTER32 WHERE CODIGOINT = $CPS ORDER BY CODIGOMM;" | tr '\n' ' ')
  [ "$itens" = "1001:4:$TRATAMENTO 1002:2:$TRATAMENTO " ] || e2e_falha "o mat/med lançado no internamento: $itens"
  echo "[e2e] diárias, exame e mat/med lançados na conta do internamento"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  e2e_entrega internamento_lancado NOME CPS MEDICO TRATAMENTO
}

conta_do_internamento_precificada() {
  e2e_retoma "$BUILD_DIR" 495 internamento_lancado
  e2e_impressoes
  export WS_E2E_ESPERA=20 E2E_ROTEIRO=conta.py WS_E2E_PASSOS=$LOGS/passos.tsv

  e2e_roda precos_internamento "$NOVA" "$NOME" "$CPS"
  # Each item priced from the plan's tables, its quantity kept: value = unit price x quantity.
  itens=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || CAST(VALOR AS NUMERIC(12,2)) FROM INTER3 WHERE CODIGOINT = $CPS ORDER BY CODIGOAMB;" | tr '\n' ' ')
  [ "$itens" = "40304361:1:12.50 60001038:2:360.00 " ] || e2e_falha "os procedimentos e diárias do internamento: $itens"
  itens=$(e2e_consulta "SELECT CODIGOMM || ':' || QUANTIDADE || ':' || CAST(VALOR AS NUMERIC(12,2)) || ':' || CAST(TOTAL AS NUMERIC(12,2)) FROM INTER32 WHERE CODIGOINT = $CPS ORDER BY CODIGOMM;" | tr '\n' ' ')
  [ "$itens" = "1001:4:2.40:9.60 1002:2:5.35:10.70 " ] || e2e_falha "o mat/med do internamento: $itens"
  # The period's totals follow its items; the recalculation is dated on the period.
  [ "$(e2e_consulta "SELECT COUNT(*) FROM INTER2 WHERE CODIGOINT = $CPS AND CAST(A_VALOR AS NUMERIC(12,2)) = 372.50 AND CAST(A_VALOR1 AS NUMERIC(12,2)) = 20.30 AND CAST(TOTAL AS NUMERIC(12,2)) = 392.80 AND CAST(DATAULTIMORECALC AS DATE) = CURRENT_DATE;")" = 1 ] \
    || e2e_falha "o tratamento sem os totais: $(e2e_consulta "SELECT A_VALOR, A_VALOR1, TOTAL, DATAULTIMORECALC FROM INTER2;" | tr '\n' ' ')"
  echo "[e2e] a conta do internamento precificada: preço x quantidade em cada item, os totais do tratamento"

  impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
  [ ${#impressos[@]} = 1 ] && [ -s "${impressos[0]}" ] || e2e_falha "esperava uma impressão: $(ls "$WS_IMPRESSAO_PDF")"
  texto=$(pdftotext -layout "${impressos[0]}" -)
  echo "[e2e] conta de internamento impressa:"
  echo "$texto" | sed -n '1,4p;/Diárias/,/Total Geral/p' | sed 's/^/    /'
  for esperado in "Beneficiário: $NOME" "Convênio: PARTICULAR E2E" "$TRATAMENTO - CLINICA MEDICA" \
      "DIARIA DE ENFERMARIA E2E" "HEMOGRAMA COMPLETO E2E" "1001-DIPIRONA 500MG/ML AMPOLA 2ML" "1002-SORO FISIOLOGICO 0,9% 500ML" \
      "Total Mat/Med: 20,30" "(99) Total Geral 392,80"; do
    grep -qF -- "$esperado" <<<"$texto" || e2e_falha "a conta impressa sem '$esperado'"
  done
  grep -qE "DIARIA DE ENFERMARIA E2E .* 2 +180,00 +360,00" <<<"$texto" || e2e_falha "a conta impressa sem as diárias: 2 x 180,00 = 360,00"
  grep -qE "1001-DIPIRONA 500MG/ML AMPOLA 2ML .* 4 +2,40 +9,60" <<<"$texto" || e2e_falha "a conta impressa sem a dipirona: 4 x 2,40 = 9,60"
  echo "[e2e] conta impressa com o paciente, os itens e os totais"

  e2e_roda leitura_internamento "$NOVA" "$NOME" "$CPS"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
}

# The outpatient the reception registers and books today, his consultation on the
# agenda the set-up file gave the administrator's professional, whom the walk makes a
# physician of the outpatients.
PACIENTE="CARLOS AMBULATORIO E2E" CPF_PACIENTE=52998224725 NASCIMENTO=15/03/1980 HORA=09:30 CONSULTA=10101012
CPF_MEDICO=39053344705 CRM=34567

conta_do_cadastro() {
  e2e_prepara "$BUILD_DIR" 500
  MEDICO=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
  implanta_a_conta

  e2e_roda equipe "$INICIAL" "$NOVA" "$CPF_MEDICO" "$CRM"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MEDICOS WHERE A_MEDICOS = $MEDICO AND AMB = 'S' AND TIPOCONSELHO = 'CRM' AND A_CREMEB = '$CRM' AND A_CPF = '$CPF_MEDICO' AND APELIDO IS DISTINCT FROM '$CPF_MEDICO';")" = 1 ] \
    || e2e_falha "o profissional do administrador não é médico do ambulatório: $(e2e_consulta "SELECT A_MEDICOS, AMB, TIPOCONSELHO, A_CREMEB, A_CPF, APELIDO FROM MEDICOS;" | tr '\n' ' ')"
  E2E_ROTEIRO=jornada.py e2e_roda recepcao "$NOVA" "$PACIENTE" 90901 "$CPF_PACIENTE" "$NASCIMENTO"
  CODIGOPAC=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$PACIENTE' AND CONVENIO = 90901 AND A_CPF = '$CPF_PACIENTE';")
  [ -n "$CODIGOPAC" ] && [ "$(wc -l <<<"$CODIGOPAC")" = 1 ] \
    || e2e_falha "o paciente do ambulatório não foi gravado: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, A_CPF FROM PACIENTE;" | tr '\n' ' ')"
  echo "[e2e] o administrador atende no ambulatório, $PACIENTE cadastrado com o código $CODIGOPAC"
  e2e_confere_saidas 2
  # The physician and his registered patient, for the walk of the outpatient's account.
  e2e_entrega ambulatorio MEDICO CODIGOPAC
}

conta_do_ambulatorio() {
  e2e_retoma "$BUILD_DIR" 505 ambulatorio
  export WS_E2E_ESPERA=20 E2E_ROTEIRO=conta.py WS_E2E_PASSOS=$LOGS/passos.tsv

  e2e_roda atendimento "$NOVA" "$PACIENTE" "$CODIGOPAC" "$HORA" "$MEDICO"
  # Today's outpatient attendance of the booking, its consultation the principal procedure
  # and first item; the items posted after it as typed: code, quantity.
  AMBULATORIO=$(e2e_consulta "SELECT C.CODIGOCPS FROM MARCACAO M JOIN CPS1 C ON C.CODIGOCPS = M.CODIGOCPS WHERE M.CODIGOPAC = $CODIGOPAC AND M.DATA = CURRENT_DATE AND M.HORA = TIME '$HORA' AND C.CODIGOPLA = 1 AND C.CONVENIO = 90901 AND C.PRINCIPAL = '$CONSULTA';")
  [ -n "$AMBULATORIO" ] && [ "$(wc -l <<<"$AMBULATORIO")" = 1 ] \
    || e2e_falha "o atendimento da marcação não foi registrado: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, HORA, STATUS, CODIGOCPS FROM MARCACAO WHERE CODIGOPAC IS NOT NULL;" | tr '\n' ' ')"
  itens=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE FROM CPS2 WHERE CODIGOCPS2 = $AMBULATORIO ORDER BY CODIGOAMB;" | tr '\n' ' ')
  [ "$itens" = "10101012:1 40302040:1 40304361:2 " ] || e2e_falha "os procedimentos lançados no ambulatório: $itens"
  itens=$(e2e_consulta "SELECT CODIGOMM || ':' || QUANTIDADE || ':' || COBRAR FROM CPS3 WHERE CODIGOCPS = $AMBULATORIO;" | tr '\n' ' ')
  [ "$itens" = "1001:3:S " ] || e2e_falha "o mat/med lançado no ambulatório: $itens"
  echo "[e2e] atendimento $AMBULATORIO registrado da marcação, exames lançados na conta"
  # The consultation's price as the plan's table gives it at the hour it was posted (with
  # the after-hours surcharge at night or on a Sunday): the account's total adds the exams.
  consulta=$(e2e_consulta "SELECT CAST(VALOR AS NUMERIC(12,2)) FROM CPS2 WHERE CODIGOCPS2 = $AMBULATORIO AND CODIGOAMB = '$CONSULTA';")
  [ "$consulta" = 85.00 ] || [ "$consulta" = 110.50 ] || e2e_falha "a consulta sem o preço do plano: $consulta"
  TOTAL=$(awk -v c="$consulta" 'BEGIN { printf "%.2f", c + 32.35 }' | tr . ,)
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  # The attendance with its items, and the consultation's price as it was posted, for the
  # walk that prices the account.
  e2e_entrega ambulatorio_lancado MEDICO CODIGOPAC AMBULATORIO consulta TOTAL
}

conta_do_ambulatorio_precificada() {
  e2e_retoma "$BUILD_DIR" 507 ambulatorio_lancado
  export WS_E2E_ESPERA=20 E2E_ROTEIRO=conta.py WS_E2E_PASSOS=$LOGS/passos.tsv

  e2e_roda precos_ambulatorio "$NOVA" "$PACIENTE" "$AMBULATORIO" "$TOTAL"
  # Each item priced from the plan's tables, its quantity kept: value = unit price x quantity.
  itens=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || CAST(A_QUANTIDA AS NUMERIC(12,2)) || ':' || CAST(VALOR AS NUMERIC(12,2)) FROM CPS2 WHERE CODIGOCPS2 = $AMBULATORIO AND CODIGOAMB <> '$CONSULTA' ORDER BY CODIGOAMB;" | tr '\n' ' ')
  [ "$itens" = "40302040:1:7.35:7.35 40304361:2:12.50:25.00 " ] || e2e_falha "os procedimentos do ambulatório: $itens"
  [ "$(e2e_consulta "SELECT CAST(VALOR AS NUMERIC(12,2)) FROM CPS2 WHERE CODIGOCPS2 = $AMBULATORIO AND CODIGOAMB = '$CONSULTA';")" = "$consulta" ] \
    || e2e_falha "a consulta mudou de preço no recálculo"
  itens=$(e2e_consulta "SELECT CODIGOMM || ':' || QUANTIDADE || ':' || CAST(UNITARIO AS NUMERIC(12,2)) || ':' || CAST(TOTAL AS NUMERIC(12,2)) FROM CPS3 WHERE CODIGOCPS = $AMBULATORIO;" | tr '\n' ' ')
  [ "$itens" = "1001:3:2.40:7.20 " ] || e2e_falha "o mat/med do ambulatório: $itens"
  echo "[e2e] a conta do ambulatório precificada: preço x quantidade em cada item"

  e2e_roda leitura_ambulatorio "$NOVA" "$PACIENTE" "$AMBULATORIO" "$TOTAL"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
}

case "$CONTA" in
  internamento) conta_do_internamento ;;
  internamento_precos) conta_do_internamento_precificada ;;
  cadastro) conta_do_cadastro ;;
  ambulatorio) conta_do_ambulatorio ;;
  ambulatorio_precos) conta_do_ambulatorio_precificada ;;
  *) echo "conta desconhecida: $CONTA (internamento, internamento_precos, cadastro, ambulatorio ou ambulatorio_precos)" >&2; exit 2 ;;
esac
e2e_tabela_de_tempos
