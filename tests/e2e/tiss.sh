#!/usr/bin/env bash
# End-to-end test of the TISS billing of health-plan patients, in two parts that run side
# by side, each on an installation of its own. The walk's set-up file (ws-implanta) gives
# the plan with its TISS settings (ANS registration, schema version, the provider's code at
# the operator, the TUSS table) and its ranges of guide numbers, its fee table and prices,
# and a slot of the chest X-ray; the walk puts in no row of its own. The real program is
# driven under Xvfb by tiss.py (alta.py for the discharge), one run per step; both parts
# first give the administrator's professional his council data, CPF and CBO in the
# professional registry and the company its CNES and state on its form.
#   internacao  on the installation that admissao.sh hands on with the stay it made
#               through the attendance record and its treatment period: the inpatient
#               moved to the plan on her record and her treatment period's form, the
#               stay's exams posted and the stay discharged on the record, and the
#               inpatient summary guide printed from its account dialog's "&TISS" menu.
#   ambulatorio on a new installation: two beneficiaries registered with their cards at
#               the reception, booked on today's agenda and attended from the booking (the
#               exam patient's ECG posted in her account), the consultation concluded on
#               the desk, the SP/SADT guide printed from the attendance record's "Conta
#               Médica" menu, a restart that reads the guide number back in the record, and
#               the consultation's guides and statement.
# Each print is read back with pdftotext. After each run the database is read back (what
# the screens stored, the plan's guide counters, the attendance's number and printed
# flag), and the program's output must hold no warning of Qt's. At the end a table of each
# step's time is printed (only read, never checked).
#   tiss.sh <build folder> internacao|ambulatorio
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: tiss.sh <pasta do build> internacao|ambulatorio}" && pwd)
PARTE=${2:?uso: tiss.sh <pasta do build> internacao|ambulatorio}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
case $PARTE in
  # NOME, CPS and CODIGOPAC: the inpatient, her stay and her code.
  internacao)
    e2e_retoma "$BUILD_DIR" 510 internada
    INTERNADO=$NOME INTERNACAO=$CPS
    TRATAMENTO=$(e2e_consulta "SELECT TRATAMENTO FROM INTER2 WHERE CODIGOINT = $INTERNACAO;") ;;
  # Its first run is the installation's first login, which changes the initial password.
  ambulatorio)
    e2e_prepara "$BUILD_DIR" 520
    E2E_LOGINS_ANTES=0 ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
NOME="ANA PAULA BENEFICIARIA TISS" CPF=12345678909 NASCIMENTO=12/05/1975 HORA=10:00
PLANO="SAUDE TISS E2E" ANS=345678 CREDENCIADO=PREST00042
CARTEIRA=0012345600017 CARTEIRA_INT=0012345600025
CRM=45678 CPF_MEDICO=52998224725 CBO=225125 CNES=2345678 CNPJ=11222333000181 TORAX=40805026 ECG=40301630 HEMOGRAMA=40304361
CONSULTANTE="CARLOS CONSULTA TISS" CPF_CONS=98765432100 NASCIMENTO_CONS=03/09/1968 HORA_CONS=08:30
CARTEIRA_CONS=0012345600033 CONSULTA=10101012
export WS_E2E_ESPERA=20 E2E_ROTEIRO=tiss.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The walk's set-up file gives the plan, billed by TISS 3.05.00 (kind 9, "TISS"), handing
# out SP/SADT numbers from 42 to 500, summary numbers from 9 to 100 and consultation
# numbers from 12 to 300, its fee table with the exams and the consultation and its prices
# of the stay's exams; the example's the CID-10 code J18. The administrator's professional
# has his council data, CPF and CBO through the professional registry; the company heads
# the guides with its CNES through its form.
e2e_implanta tests/e2e/implantacao-tiss.txt
[ "$(e2e_consulta "SELECT COUNT(*) FROM CONVENIO WHERE CONVENIO = 90950 AND FROMCONVENIO = 9 AND VERSAO_SCHEMA = '3.05.00' AND ANS = '$ANS' AND CODCRED = '$CREDENCIADO' AND TABPROCTISS = '22';")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM NUMERAGUIA WHERE CONVENIO = 90950 AND SADT = 41 AND FIM_SADT = 500 AND INTERNACAO = 8 AND FIM_INTERNACAO = 100 AND CONSULTA = 11 AND FIM_CONSULTA = 300;")" = 1 ] \
  || e2e_falha "a implantação não gravou o plano TISS e a sua numeração: $(e2e_consulta "SELECT CONVENIO, SADT, INTERNACAO, CONSULTA FROM NUMERAGUIA;" | tr '\n' ' ')"
# The administrator's professional is the guides' executant: the professional registry
# makes him a physician of the outpatients with his CPF, his CRM in Bahia and his CBO.
if [ "$PARTE" = ambulatorio ]; then
  e2e_roda equipe "$NOVA" "$CPF_MEDICO" "$CRM" "$CBO" "$INICIAL"
  MEDICO=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
else
  e2e_roda equipe "$NOVA" "$CPF_MEDICO" "$CRM" "$CBO"
fi
# His CPF, which the inpatient summary's team prints, in its own column, not in his
# nickname's.
[ "$(e2e_consulta "SELECT COUNT(*) FROM MEDICOS WHERE A_MEDICOS = $MEDICO AND AMB = 'S' AND TIPOCONSELHO = 'CRM' AND A_CREMEB = '$CRM' AND UFCREMEB = 'BA' AND CBOS = '$CBO' AND A_CPF = '$CPF_MEDICO' AND COALESCE(APELIDO, '') <> '$CPF_MEDICO';")" = 1 ] \
  || e2e_falha "o cadastro profissional não gravou o médico: $(e2e_consulta "SELECT AMB, TIPOCONSELHO, A_CREMEB, UFCREMEB, A_CPF, APELIDO, CBOS FROM MEDICOS WHERE A_MEDICOS = $MEDICO;" | tr '\n' ' ')"
echo "[e2e] o administrador é médico do ambulatório, CRM $CRM/BA, CBO $CBO"
# The company heads the guides with its CNES, its CNPJ (the installation has none yet) and
# its state, given on its form.
e2e_roda empresa "$NOVA" "$CNES" "$CNPJ"
[ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESAS WHERE CODIGO = 1 AND CNES = '$CNES' AND UF = 'BA' AND CNPJ = '$CNPJ';")" = 1 ] \
  || e2e_falha "os dados da empresa não foram gravados: $(e2e_consulta "SELECT CNES, UF, CNPJ FROM EMPRESAS WHERE CODIGO = 1;" | tr '\n' ' ')"
echo "[e2e] a empresa com o CNES $CNES e o CNPJ $CNPJ na Bahia"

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

# The outpatients' part: their attendances, the exam patient's SP/SADT guide read back
# after a restart, the consultation's guides and statement.
parte_ambulatorio() {
  # The two beneficiaries of the plan the reception registers with their cards: one booked
  # on the chest X-ray's slot, whose ECG is then posted in her account, the other on a
  # consultation's, which the physician concludes on his desk.
  e2e_roda recepcao "$NOVA" "$NOME" 90950 "$CPF" "$NASCIMENTO" "$CARTEIRA" \
    "$CONSULTANTE" 90950 "$CPF_CONS" "$NASCIMENTO_CONS" "$CARTEIRA_CONS"
  paciente() { e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$1' AND CONVENIO = 90950 AND A_CPF = '$2' AND MATRICULA = '$3';"; }
  CODIGOPAC=$(paciente "$NOME" "$CPF" "$CARTEIRA") CODIGOPAC_CONS=$(paciente "$CONSULTANTE" "$CPF_CONS" "$CARTEIRA_CONS")
  [ -n "$CODIGOPAC" ] && [ -n "$CODIGOPAC_CONS" ] && [ "$(wc -l <<<"$CODIGOPAC$CODIGOPAC_CONS")" = 1 ] \
    || e2e_falha "os beneficiários não foram gravados: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, CONVENIO, A_CPF, MATRICULA FROM PACIENTE;" | tr '\n' ' ')"
  e2e_roda atendimento "$NOVA" "$NOME" "$CODIGOPAC" "$HORA" "$MEDICO"
  e2e_roda marcacao "$NOVA" "$CONSULTANTE" "$CODIGOPAC_CONS" "$HORA_CONS"
  # Today's attendance of each booking, in the plan, with the card and the slot's procedure.
  atendimento() { e2e_consulta "SELECT C.CODIGOCPS FROM MARCACAO M JOIN CPS1 C ON C.CODIGOCPS = M.CODIGOCPS WHERE M.CODIGOPAC = $1 AND M.DATA = CURRENT_DATE AND M.HORA = TIME '$2' AND C.CONVENIO = 90950 AND C.MATRICULA = '$3' AND C.PRINCIPAL = '$4' AND C.MEDRESP = $MEDICO;"; }
  CPS=$(atendimento "$CODIGOPAC" "$HORA" "$CARTEIRA" "$TORAX") CPS_CONSULTA=$(atendimento "$CODIGOPAC_CONS" "$HORA_CONS" "$CARTEIRA_CONS" "$CONSULTA")
  [ -n "$CPS" ] && [ -n "$CPS_CONSULTA" ] && [ "$(wc -l <<<"$CPS$CPS_CONSULTA")" = 1 ] \
    || e2e_falha "os atendimentos das marcações não foram registrados: $(e2e_consulta "SELECT M.CODIGOPAC, M.HORA, C.CODIGOCPS, C.CONVENIO, C.MATRICULA, C.PRINCIPAL FROM MARCACAO M JOIN CPS1 C ON C.CODIGOCPS = M.CODIGOCPS;" | tr '\n' ' ')"
  itens=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || CAST(VALOR AS NUMERIC(12,2)) FROM CPS2 WHERE CODIGOCPS2 = $CPS ORDER BY CODIGOAMB;" | tr '\n' ' ')
  [ "$itens" = "$ECG:1:32.10 $TORAX:1:85.40 " ] || e2e_falha "os exames do atendimento $CPS: $itens"
  itens=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || CAST(VALOR AS NUMERIC(12,2)) FROM CPS2 WHERE CODIGOCPS2 = $CPS_CONSULTA;" | tr '\n' ' ')
  [ "$itens" = "$CONSULTA:1:150.00 " ] || e2e_falha "a consulta do atendimento $CPS_CONSULTA: $itens"
  echo "[e2e] atendimentos $CPS (raio X e eletrocardiograma) e $CPS_CONSULTA (consulta) registrados das marcações"
  e2e_roda conclusao "$NOVA" "$CONSULTANTE" "$CPS_CONSULTA" J18
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS_CONSULTA AND ESTADO = 4 AND A_CID = 'J18';")" = 1 ] \
    || e2e_falha "a consulta não foi concluída: $(e2e_consulta "SELECT ESTADO, A_CID FROM CPS1 WHERE CODIGOCPS = $CPS_CONSULTA;" | tr '\n' ' ')"
  echo "[e2e] consulta $CPS_CONSULTA concluída no consultório"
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

  e2e_roda consulta "$NOVA" "$CONSULTANTE" "$CPS_CONSULTA"
  # The concluded consultation's account shown totalled (the run read 150 under the pages):
  # the total is stored as the record showed it; the consultation guide took the plan's next
  # consultation number.
  [ "$(e2e_consulta "SELECT CAST(VALORTOTAL AS NUMERIC(12,2)) FROM CPS1 WHERE CODIGOCPS = $CPS_CONSULTA;")" = 150.00 ] \
    || e2e_falha "o total da consulta não foi gravado: $(e2e_consulta "SELECT VALORTOTAL, TOTALMATMED FROM CPS1 WHERE CODIGOCPS = $CPS_CONSULTA;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT CONSULTA FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 12 ] \
    || e2e_falha "o contador de consultas não avançou: $(e2e_consulta "SELECT CONSULTA, FIM_CONSULTA FROM NUMERAGUIA;" | tr '\n' ' ')"
  le_impressao 2 "guia de consulta" "$CONSULTANTE" "$ANS" "$CARTEIRA_CONS" "$CREDENCIADO" "$CRM"
  # Boxes 21 and 22 on one line: the consultation's code in the catalogue's mask and the
  # account's net value, which the record's totals gave.
  grep -qE "^ *10\.10\.101-2 +150 *$" <<<"$(pdftotext -layout "${impressos[1]}" -)" \
    || e2e_falha "a guia de consulta não traz o código da consulta e o valor 150 na sua linha"
  echo "[e2e] consulta concluída totalizada no registro e sua guia de consulta impressa"
  [ "$(ls "$WS_IMPRESSAO_PDF" | wc -l)" = 4 ] || e2e_falha "esperava quatro impressões: $(ls "$WS_IMPRESSAO_PDF")"
  # The statement of the same account: the plan, the beneficiary and his card, the
  # attendance's number, its one item in the catalogue's mask with its value, and the total.
  le_impressao 3 "extrato da consulta (Conta Padrão)" "$PLANO" "$CONSULTANTE" "$CARTEIRA_CONS" "$CREDENCIADO" \
    "Código: 10.10.101-2"
  extrato=$(pdftotext -layout "${impressos[2]}" -)
  grep -qE "Documento nº: +$CPS_CONSULTA *$" <<<"$extrato" \
    && grep -qE "CONSULTA EM CONSULTORIO .* 10\.10\.101-2 +1 +150,00 +150,00 *$" <<<"$extrato" \
    && grep -qE "\(99\) Total Geral +150,00 *$" <<<"$extrato" \
    || e2e_falha "o extrato não traz o atendimento, o item de 150,00 e o total"
  # Its SP/SADT guide keeps the number the attendance already has (the consultation
  # guide's): no SP/SADT number is taken.
  le_impressao 4 "guia SP/SADT da consulta" "$CONSULTANTE" "$ANS" "$CARTEIRA_CONS" "$CREDENCIADO" "$CRM"
  sadt=$(pdftotext -layout "${impressos[3]}" -)
  grep -qE "^ *$ANS +$CPS_CONSULTA +12 *$" <<<"$sadt" \
    && grep -qE " 10\.10\.101-2 +CONSULTA EM CONSULTORIO +1 +U +150,00 +150,00 *$" <<<"$sadt" \
    || e2e_falha "a guia SP/SADT da consulta não traz o número 12, o código da consulta e o valor 150,00"
  [ "$(e2e_consulta "SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 42 ] \
    && [ "$(e2e_consulta "SELECT A_GUIA FROM CPS1 WHERE CODIGOCPS = $CPS_CONSULTA;")" = 12 ] \
    || e2e_falha "a guia SP/SADT da consulta mudou a numeração: $(e2e_consulta "SELECT SADT, CONSULTA FROM NUMERAGUIA;" | tr '\n' ' ')"
  echo "[e2e] extrato (Conta Padrão) e guia SP/SADT da consulta impressos com o código, o valor e o número"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 9))
}

# The stay's part: the inpatient moved to the plan, her exams, her discharge and the
# summary guide.
parte_internacao() {
  # The inpatient moves to the plan with her card and the summary number the operator
  # granted her stay (the plan's counter keeps its own): on her attendance and on her stay's
  # treatment period.
  e2e_roda plano "$NOVA" "$INTERNADO" "$INTERNACAO" 90950 "$CARTEIRA_INT" 9
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 C JOIN INTER2 I ON I.CODIGOINT = C.CODIGOCPS WHERE C.CODIGOCPS = $INTERNACAO AND C.CONVENIO = 90950 AND C.MATRICULA = '$CARTEIRA_INT' AND C.A_GUIA = '9' AND C.TIPOATEND1 = '6' AND I.CONVENIO = 90950 AND I.TRATAMENTO = $TRATAMENTO;")" = 1 ] \
    || e2e_falha "o internamento não mudou de plano: $(e2e_consulta "SELECT C.CONVENIO, C.MATRICULA, C.A_GUIA, C.TIPOATEND1, I.CONVENIO, I.TRATAMENTO FROM CPS1 C JOIN INTER2 I ON I.CODIGOINT = C.CODIGOCPS WHERE C.CODIGOCPS = $INTERNACAO;" | tr '\n' ' ')"
  echo "[e2e] internamento $INTERNACAO no plano TISS com a carteira $CARTEIRA_INT"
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
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 6))
}

parte_$PARTE

e2e_tabela_de_tempos
