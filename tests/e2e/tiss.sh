#!/usr/bin/env bash
# End-to-end test of the TISS billing of health-plan patients, in parts that run side by
# side, each on an installation of its own (the stay's two one after the other). The walk's set-up file (ws-implanta) gives
# the plan with its TISS settings (ANS registration, schema version, the provider's code at
# the operator, the TUSS table) and its ranges of guide numbers, its fee table and prices,
# and a slot of the chest X-ray; the walk puts in no row of its own. The real program is
# driven under Xvfb by tiss.py (alta.py for the discharge), one run per step. The guides
# print the administrator's professional with his council data, CPF and CBO, which the
# professional registry gives him, and the company with its CNES and state, which its form
# gives it.
#   plano       on the installation that admissao.sh hands on with the stay it made
#               through the attendance record and its treatment period: the professional
#               and the company given as above; handed on to
#   plano_internado  the inpatient moved to the plan on her record and her treatment
#               period's form; handed on to
#   internacao  the stay's exams posted and the stay discharged on the record, and the
#               inpatient summary guide printed from its account dialog's "&TISS" menu.
#   exame       on the installation that faturamento.sh hands on with the professional and
#               the company made: a beneficiary registered with her card at the reception,
#               booked on today's X-ray slot and attended from the booking, her ECG posted in
#               her account, the SP/SADT guide printed from the attendance record's "Conta
#               Médica" menu, and a restart that reads the guide number back in the record;
#               the guide and its read-back are the part "exame_guia", on the installation
#               "exame" hands on with the attendance.
#   consulta    on another copy of that installation: a beneficiary registered with his card,
#               booked on a consultation's slot and attended from the booking, the
#               consultation concluded on the desk, and its guides and statement; the
#               guides and statement are the part "consulta_guias", on the installation
#               "consulta" hands on with the concluded consultation.
# Each print is read back with pdftotext. After each run the database is read back (what
# the screens stored, the plan's guide counters, the attendance's number and printed
# flag), and the program's output must hold no warning of Qt's. At the end a table of each
# step's time is printed (only read, never checked).
#   tiss.sh <build folder> plano|plano_internado|internacao|exame|exame_guia|consulta|consulta_guias
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: tiss.sh <pasta do build> plano|plano_internado|internacao|exame|exame_guia|consulta|consulta_guias}" && pwd)
PARTE=${2:?uso: tiss.sh <pasta do build> plano|plano_internado|internacao|exame|exame_guia|consulta|consulta_guias}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
case $PARTE in
  # NOME, CPS and MEDICO: the inpatient, her stay and the administrator's professional; the
  # second part has them as INTERNADO, INTERNACAO and MEDICO, the stay in the plan and the
  # professional a physician of the guides.
  plano|plano_internado|internacao)
    case $PARTE in
      plano) e2e_retoma "$BUILD_DIR" 510 internada; INTERNADO=$NOME INTERNACAO=$CPS ;;
      plano_internado) e2e_retoma "$BUILD_DIR" 512 tiss_guias ;;
      internacao) e2e_retoma "$BUILD_DIR" 515 tiss_plano ;;
    esac
    TRATAMENTO=$(e2e_consulta "SELECT TRATAMENTO FROM INTER2 WHERE CODIGOINT = $INTERNACAO;") ;;
  # MEDICO: the administrator's professional, a physician of the guides already.
  exame) e2e_retoma "$BUILD_DIR" 520 faturamento ;;
  exame_guia) e2e_retoma "$BUILD_DIR" 522 tiss_atendimento ;;
  consulta) e2e_retoma "$BUILD_DIR" 525 faturamento ;;
  consulta_guias) e2e_retoma "$BUILD_DIR" 527 tiss_consulta_concluida ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
e2e_guias
NOME="ANA PAULA BENEFICIARIA TISS" CPF=12345678909 NASCIMENTO=12/05/1975 HORA=10:00
PLANO="SAUDE TISS E2E" CARTEIRA=0012345600017 CARTEIRA_INT=0012345600025
TORAX=40805026 ECG=40301630 HEMOGRAMA=40304361
CONSULTANTE="CARLOS CONSULTA TISS" CPF_CONS=98765432100 NASCIMENTO_CONS=03/09/1968 HORA_CONS=08:30
CARTEIRA_CONS=0012345600033 CONSULTA=10101012
export WS_E2E_ESPERA=20 E2E_ROTEIRO=tiss.py WS_E2E_PASSOS=$LOGS/passos.tsv

# Reads the newest print back: its text on stdout, each value required in it.
le_impressao() {
  local n=$1 rotulo=$2 texto valor
  shift 2
  impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
  [ ${#impressos[@]} -ge "$n" ] && [ -s "${impressos[$((n - 1))]}" ] \
    || e2e_falha "esperava $n impressão(ões): $(ls "$WS_IMPRESSAO_PDF")"
  texto=$(pdftotext -layout "${impressos[$((n - 1))]}" -)
  echo "[e2e] $rotulo impressa:"
  sed 's/^/    /' <<<"$texto" | grep -v '^ *$'
  for valor in "$@"; do
    grep -qF -- "$valor" <<<"$texto" || e2e_falha "$rotulo não traz '$valor'"
  done
}

# Each beneficiary of the plan the reception registers with his card: the exam patient
# booked on the chest X-ray's slot, whose ECG is then posted in her account, the
# consultation patient on a consultation's slot, which the physician concludes on his desk.
# Sets CODIGOPAC.
beneficiario() {
  local nome=$1 cpf=$2 nascimento=$3 carteira=$4
  e2e_roda recepcao "$NOVA" "$nome" 90950 "$cpf" "$nascimento" "$carteira"
  CODIGOPAC=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$nome' AND CONVENIO = 90950 AND A_CPF = '$cpf' AND MATRICULA = '$carteira';")
  [ -n "$CODIGOPAC" ] && [ "$(wc -l <<<"$CODIGOPAC")" = 1 ] \
    || e2e_falha "o beneficiário não foi gravado: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, CONVENIO, A_CPF, MATRICULA FROM PACIENTE;" | tr '\n' ' ')"
}

# Today's attendance of the booking, in the plan, with the card and the slot's procedure,
# under the administrator's professional; its items (code:quantity:value) as posted and
# priced. Sets CPS.
atendimento() {
  local codigopac=$1 hora=$2 carteira=$3 principal=$4 itens=$5 achados
  CPS=$(e2e_consulta "SELECT C.CODIGOCPS FROM MARCACAO M JOIN CPS1 C ON C.CODIGOCPS = M.CODIGOCPS WHERE M.CODIGOPAC = $codigopac AND M.DATA = CURRENT_DATE AND M.HORA = TIME '$hora' AND C.CONVENIO = 90950 AND C.MATRICULA = '$carteira' AND C.PRINCIPAL = '$principal' AND C.MEDRESP = $MEDICO;")
  [ -n "$CPS" ] && [ "$(wc -l <<<"$CPS")" = 1 ] \
    || e2e_falha "o atendimento da marcação das $hora não foi registrado: $(e2e_consulta "SELECT M.CODIGOPAC, M.HORA, C.CODIGOCPS, C.CONVENIO, C.MATRICULA, C.PRINCIPAL FROM MARCACAO M JOIN CPS1 C ON C.CODIGOCPS = M.CODIGOCPS;" | tr '\n' ' ')"
  achados=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || CAST(VALOR AS NUMERIC(12,2)) FROM CPS2 WHERE CODIGOCPS2 = $CPS ORDER BY CODIGOAMB;" | tr '\n' ' ')
  [ "$achados" = "$itens" ] || e2e_falha "os itens do atendimento $CPS: $achados (esperava $itens)"
}

# The exam patient's part: her attendance and its SP/SADT guide, read back after a
# restart.
parte_exame() {
  beneficiario "$NOME" "$CPF" "$NASCIMENTO" "$CARTEIRA"
  e2e_roda atendimento "$NOVA" "$NOME" "$CODIGOPAC" "$HORA" "$MEDICO"
  atendimento "$CODIGOPAC" "$HORA" "$CARTEIRA" "$TORAX" "$ECG:1:32.10 $TORAX:1:85.40 "
  echo "[e2e] atendimento $CPS (raio X e eletrocardiograma) registrado da marcação"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
  # The attendance before its guide, for its guide's part and for the two desks that print
  # it at once.
  e2e_entrega tiss_atendimento NOME CPS CODIGOPAC MEDICO CARTEIRA
}

# The exam patient's SP/SADT guide, read back after a restart.
parte_exame_guia() {
  e2e_impressoes

  e2e_roda sadt "$NOVA" "$NOME" "$CPS"
  # The SP/SADT guide took the plan's next number, stored on the attendance with its printer.
  [ "$(e2e_consulta "SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 42 ] \
    || e2e_falha "o contador de SP/SADT não avançou: $(e2e_consulta "SELECT CONVENIO, SADT, FIM_SADT FROM NUMERAGUIA;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND A_GUIA = '42' AND IMPRESSO = '1';")" = 1 ] \
    || e2e_falha "a guia não foi numerada no atendimento: $(e2e_consulta "SELECT A_GUIA, IMPRESSO FROM CPS1 WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
  echo "[e2e] guia SP/SADT número 42 gravada no atendimento"
  # The codes print in the catalogue's mask; the executant is the provider's code at the
  # operator, the professional's council the TISS code of "CRM" (6) and his state's code.
  le_impressao 1 "guia SP/SADT" "$NOME" "$ANS" "$CARTEIRA" "$CREDENCIADO" "40.80.502-6 " "40.30.163-0 " \
    "RX TORAX PA E PERFIL" "ELETROCARDIOGRAMA" "$CRM" "225125" "117,50"
  # Boxes 1, 2 and 7 on one line: the plan's registration, the attendance, the guide number.
  grep -qE "^ *$ANS +$CPS +42 *$" <<<"$(pdftotext -layout "${impressos[0]}" -)" \
    || e2e_falha "a guia SP/SADT não traz o registro ANS, o atendimento e o número 42 na sua linha"
  echo "[e2e] guia SP/SADT impressa com o paciente, o registro ANS, o número e os exames"

  e2e_roda releitura "$NOVA" "$NOME" "$CPS" 42
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND A_GUIA = '42';")" = 1 ] \
    && [ "$(e2e_consulta "SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 42 ] \
    || e2e_falha "a releitura mudou a numeração"
  [ "$(ls "$WS_IMPRESSAO_PDF" | wc -l)" = 1 ] || e2e_falha "esperava uma impressão: $(ls "$WS_IMPRESSAO_PDF")"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
}

# The consultation patient's part: his attendance concluded on the desk, its guides and
# statement.
parte_consulta() {
  beneficiario "$CONSULTANTE" "$CPF_CONS" "$NASCIMENTO_CONS" "$CARTEIRA_CONS"
  e2e_roda marcacao "$NOVA" "$CONSULTANTE" "$CODIGOPAC" "$HORA_CONS"
  atendimento "$CODIGOPAC" "$HORA_CONS" "$CARTEIRA_CONS" "$CONSULTA" "$CONSULTA:1:150.00 "
  echo "[e2e] atendimento $CPS (consulta) registrado da marcação"
  e2e_roda conclusao "$NOVA" "$CONSULTANTE" "$CPS" J18
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND ESTADO = 4 AND A_CID = 'J18';")" = 1 ] \
    || e2e_falha "a consulta não foi concluída: $(e2e_consulta "SELECT ESTADO, A_CID FROM CPS1 WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
  echo "[e2e] consulta $CPS concluída no consultório"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 3))
  e2e_entrega tiss_consulta_concluida CPS CODIGOPAC MEDICO
}

# The concluded consultation's guides and statement.
parte_consulta_guias() {
  e2e_impressoes

  e2e_roda consulta "$NOVA" "$CONSULTANTE" "$CPS"
  # The concluded consultation's account shown totalled (the run read 150 under the pages):
  # the total is stored as the record showed it; the consultation guide took the plan's next
  # consultation number.
  [ "$(e2e_consulta "SELECT CAST(VALORTOTAL AS NUMERIC(12,2)) FROM CPS1 WHERE CODIGOCPS = $CPS;")" = 150.00 ] \
    || e2e_falha "o total da consulta não foi gravado: $(e2e_consulta "SELECT VALORTOTAL, TOTALMATMED FROM CPS1 WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT CONSULTA FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 12 ] \
    || e2e_falha "o contador de consultas não avançou: $(e2e_consulta "SELECT CONSULTA, FIM_CONSULTA FROM NUMERAGUIA;" | tr '\n' ' ')"
  le_impressao 1 "guia de consulta" "$CONSULTANTE" "$ANS" "$CARTEIRA_CONS" "$CREDENCIADO" "$CRM"
  # Boxes 21 and 22 on one line: the consultation's code in the catalogue's mask and the
  # account's net value in reais, which the record's totals gave.
  grep -qE "^ *(22 +)?10\.10\.101-2 +150,00 *$" <<<"$(pdftotext -layout "${impressos[0]}" -)" \
    || e2e_falha "a guia de consulta não traz o código da consulta e o valor 150,00 na sua linha"
  echo "[e2e] consulta concluída totalizada no registro e sua guia de consulta impressa"
  [ "$(ls "$WS_IMPRESSAO_PDF" | wc -l)" = 3 ] || e2e_falha "esperava três impressões: $(ls "$WS_IMPRESSAO_PDF")"
  # The statement of the same account: the plan, the beneficiary and his card, the
  # attendance's number, its one item in the catalogue's mask with its value, and the total.
  le_impressao 2 "extrato da consulta (Conta Padrão)" "$PLANO" "$CONSULTANTE" "$CARTEIRA_CONS" "$CREDENCIADO" \
    "Código: 10.10.101-2"
  extrato=$(pdftotext -layout "${impressos[1]}" -)
  grep -qE "Documento nº: +$CPS *$" <<<"$extrato" \
    && grep -qE "CONSULTA EM CONSULTORIO .* 10\.10\.101-2 +1 +150,00 +150,00 *$" <<<"$extrato" \
    && grep -qE "\(99\) Total Geral +150,00 *$" <<<"$extrato" \
    || e2e_falha "o extrato não traz o atendimento, o item de 150,00 e o total"
  # Its SP/SADT guide keeps the number the attendance already has (the consultation
  # guide's): no SP/SADT number is taken.
  le_impressao 3 "guia SP/SADT da consulta" "$CONSULTANTE" "$ANS" "$CARTEIRA_CONS" "$CREDENCIADO" "$CRM"
  sadt=$(pdftotext -layout "${impressos[2]}" -)
  grep -qE "^ *$ANS +$CPS +12 *$" <<<"$sadt" \
    && grep -qE " 10\.10\.101-2 +CONSULTA EM CONSULTORIO +1 +U +150,00 +150,00 *$" <<<"$sadt" \
    || e2e_falha "a guia SP/SADT da consulta não traz o número 12, o código da consulta e o valor 150,00"
  [ "$(e2e_consulta "SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 41 ] \
    && [ "$(e2e_consulta "SELECT A_GUIA FROM CPS1 WHERE CODIGOCPS = $CPS;")" = 12 ] \
    || e2e_falha "a guia SP/SADT da consulta mudou a numeração: $(e2e_consulta "SELECT SADT, CONSULTA FROM NUMERAGUIA;" | tr '\n' ' ')"
  echo "[e2e] extrato (Conta Padrão) e guia SP/SADT da consulta impressos com o código, o valor e o número"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
}

# The stay's first part: the guides' professional and company, the inpatient moved to the
# plan.
parte_plano() {
  # The stay's installation has neither the plan nor the guides' professional and company:
  # the walk gives them as faturamento.sh does.
  e2e_implanta_guias
  e2e_roda equipe "$NOVA" "$CPF_MEDICO" "$CRM" "$CBO"
  e2e_confere_medico_das_guias "$MEDICO"
  e2e_roda empresa "$NOVA" "$CNES" "$CNPJ"
  e2e_confere_empresa_das_guias
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
  # The guides' professional and company, for the part that moves the stay to the plan.
  e2e_entrega tiss_guias INTERNADO INTERNACAO MEDICO
}

# The stay's second part: the inpatient moved to the plan.
parte_plano_internado() {
  # The inpatient moves to the plan with her card and the summary number the operator
  # granted her stay (the plan's counter keeps its own): on her attendance and on her stay's
  # treatment period.
  # The attendance's change is on the server as soon as the record browses again, before
  # the treatment period is opened.
  e2e_le_plano_no_atendimento() {
    [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $INTERNACAO AND CONVENIO = 90950 AND MATRICULA = '$CARTEIRA_INT' AND A_GUIA = '9';")" = 1 ] \
      || e2e_falha "o atendimento confirmado não está no plano no servidor: $(e2e_consulta "SELECT CONVENIO, MATRICULA, A_GUIA FROM CPS1 WHERE CODIGOCPS = $INTERNACAO;" | tr '\n' ' ')"
  }
  e2e_roda plano "$NOVA" "$INTERNADO" "$INTERNACAO" 90950 "$CARTEIRA_INT" 9
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 C JOIN INTER2 I ON I.CODIGOINT = C.CODIGOCPS WHERE C.CODIGOCPS = $INTERNACAO AND C.CONVENIO = 90950 AND C.MATRICULA = '$CARTEIRA_INT' AND C.A_GUIA = '9' AND C.TIPOATEND1 = '6' AND I.CONVENIO = 90950 AND I.TRATAMENTO = $TRATAMENTO;")" = 1 ] \
    || e2e_falha "o internamento não mudou de plano: $(e2e_consulta "SELECT C.CONVENIO, C.MATRICULA, C.A_GUIA, C.TIPOATEND1, I.CONVENIO, I.TRATAMENTO FROM CPS1 C JOIN INTER2 I ON I.CODIGOINT = C.CODIGOCPS WHERE C.CODIGOCPS = $INTERNACAO;" | tr '\n' ' ')"
  echo "[e2e] internamento $INTERNACAO no plano TISS com a carteira $CARTEIRA_INT"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  # The stay in the plan, for its account's part.
  e2e_entrega tiss_plano INTERNADO INTERNACAO MEDICO
}

# The stay's account in the plan: its exams, its discharge and the summary guide.
parte_internacao() {
  # The stay's exams posted in its account, priced at the plan's fixed prices.
  e2e_roda lancamentos "$NOVA" "$INTERNADO" "$INTERNACAO" "$MEDICO"
  itens=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || CAST(VALOR AS NUMERIC(12,2)) FROM INTER3 WHERE CODIGOINT = $INTERNACAO ORDER BY CODIGOAMB;" | tr '\n' ' ')
  [ "$itens" = "40304361:1:12.80 $TORAX:1:85.40 " ] || e2e_falha "os exames lançados no internamento: $itens"
  # Then the discharge now, given on the attendance record as the ward gives it, with the
  # TISS reason "11".
  e2e_alta
  E2E_ROTEIRO=alta.py e2e_roda saida "$NOVA" "$INTERNADO" "$INTERNACAO" "$E2E_TISS_ALTA"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $INTERNACAO AND DATASAIDA = CURRENT_DATE AND HORASAIDA IS NOT NULL AND TIPOALTATISS = '11';")" = 1 ] \
    || e2e_falha "a alta não foi gravada no internamento: $(e2e_consulta "SELECT DATASAIDA, HORASAIDA, TIPOALTATISS FROM CPS1 WHERE CODIGOCPS = $INTERNACAO;" | tr '\n' ' ')"
  echo "[e2e] alta do internamento dada no registro do atendimento"
  e2e_impressoes

  e2e_roda resumo "$NOVA" "$INTERNADO" "$INTERNACAO"
  # The summary prints the number the stay already had: no counter moves.
  [ "$(e2e_consulta "SELECT INTERNACAO FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 8 ] \
    && [ "$(e2e_consulta "SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 41 ] \
    || e2e_falha "os contadores mudaram: $(e2e_consulta "SELECT SADT, INTERNACAO FROM NUMERAGUIA;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT A_GUIA FROM CPS1 WHERE CODIGOCPS = $INTERNACAO;")" = 9 ] \
    || e2e_falha "o número da internação mudou: $(e2e_consulta "SELECT A_GUIA FROM CPS1 WHERE CODIGOCPS = $INTERNACAO;")"
  le_impressao 1 "guia de resumo de internação" "$INTERNADO" "$ANS" "$CARTEIRA_INT" "$CREDENCIADO" "40.80.502-6 " \
    "40.30.436-1 " "HEMOGRAMA COMPLETO" "RX TORAX PA E PERFIL" "J18" "45678" "98,20"
  # Boxes 1, 3 and 7 on one line: the registration and the stay's number twice.
  grep -qE "^ *$ANS +9 +9 *$" <<<"$(pdftotext -layout "${impressos[0]}" -)" \
    || e2e_falha "o resumo de internação não traz o registro ANS e o número 9 na sua linha"
  echo "[e2e] resumo de internação impresso com o número da internação"
  [ "$(ls "$WS_IMPRESSAO_PDF" | wc -l)" = 1 ] || e2e_falha "esperava uma impressão: $(ls "$WS_IMPRESSAO_PDF")"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 3))
}

parte_$PARTE

e2e_tabela_de_tempos
