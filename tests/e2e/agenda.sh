#!/usr/bin/env bash
# End-to-end test of the reception's morning, run on its own installation like the parts
# of primeiro-uso.sh, on what the new installation and the example set-up file hold (the
# plan, its fee table, the postal code's street, the day's free slots), with no rows of
# its own: the administrator makes his own professional a physician of the outpatients and
# includes another one in the professional registry; a new patient registered in the
# patient registry with CPF, health card and the address filled from the postal code;
# then, in the appointment book, that patient booked on a free slot of the professional's
# day and the attendance registered from the booking; a last start reads the address and
# the booking back through the forms. The real program is driven under Xvfb by
# agenda.py, one run per step, and the database is read back after each. The program's
# output must hold no warning of Qt's. At the end a table of each step's time is printed
# (only read, never checked). The administrator's part ("equipe") runs on its own and hands
# its installation on to the reception's registration ("recepcao"), which hands it on to
# the booking and the last start ("marcacao"), so that none runs long.
#   agenda.sh <build folder> equipe|recepcao|marcacao
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: agenda.sh <pasta do build> equipe|recepcao|marcacao}" && pwd)
ETAPA=${2:?uso: agenda.sh <pasta do build> equipe|recepcao|marcacao}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh

NOME="MARIANA COSTA AGENDA"
CPF=11144477735
NASCIMENTO=22/08/1975
CNS=203457812350006
CEP=40110060 RUA="AVENIDA SETE DE SETEMBRO" BAIRRO=CENTRO CIDADE=SALVADOR UF=BA
CONSULTA=10101012
CPF_MEDICO=39053344705 CRM=23456 OUTRA="DRA OUTRA AGENDA E2E" CPF_OUTRA=12345678909 CRM_OUTRA=23457

agenda_da_equipe() {
  e2e_prepara "$BUILD_DIR" 530
  export WS_E2E_ESPERA=20 E2E_ROTEIRO=agenda.py WS_E2E_PASSOS=$LOGS/passos.tsv
  e2e_roda equipe "$INICIAL" "$NOVA" "$CPF_MEDICO" "$CRM" "$OUTRA" "$CPF_OUTRA" "$CRM_OUTRA"
  medico=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
  outra=$(e2e_consulta "SELECT A_MEDICOS FROM MEDICOS WHERE A_NOME = '$OUTRA' AND AMB = 'S' AND A_GRUPOM = 1 AND TIPOCONSELHO = 'CRM';")
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MEDICOS WHERE A_MEDICOS = $medico AND AMB = 'S' AND A_GRUPOM = 1 AND TIPOCONSELHO = 'CRM';")" = 1 ] \
    && [ -n "$outra" ] && [ "$(e2e_consulta "SELECT COUNT(*) FROM DEFPROF1 WHERE A_MEDICOS = $medico AND TRIM(ESPECIALIDADE) = 'CM';")" = 1 ] \
    || e2e_falha "os médicos do ambulatório não foram gravados: $(e2e_consulta "SELECT A_MEDICOS, A_NOME, AMB, A_GRUPOM, TIPOCONSELHO FROM MEDICOS;" | tr '\n' ' ')"
  echo "[e2e] o administrador e $OUTRA atendem no ambulatório"
  e2e_confere_saidas 1
  # The two physicians of the outpatients, for the reception's part.
  e2e_entrega agenda_equipe
}

agenda_da_recepcao() {
  e2e_retoma "$BUILD_DIR" 535 agenda_equipe
  export WS_E2E_ESPERA=20 E2E_ROTEIRO=agenda.py WS_E2E_PASSOS=$LOGS/passos.tsv
  medico=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
  outra=$(e2e_consulta "SELECT A_MEDICOS FROM MEDICOS WHERE A_NOME = '$OUTRA' AND AMB = 'S' AND A_GRUPOM = 1 AND TIPOCONSELHO = 'CRM';")

  e2e_roda recepcao "$NOVA" "$NOME" 90901 "$CPF" "$NASCIMENTO" "$CNS" "$CEP" "$RUA" "$BAIRRO" "$CIDADE" "$UF"
  codigopac=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$NOME' AND CONVENIO = 90901 AND A_CPF = '$CPF' AND CARTAO = '$CNS' AND NASC = DATE '1975-08-22';")
  [ -n "$codigopac" ] && [ "$(wc -l <<<"$codigopac")" = 1 ] \
    || e2e_falha "o paciente não foi gravado como digitado: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, A_CPF, CARTAO, NASC FROM PACIENTE;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM PACIENTE WHERE CODIGOPAC = $codigopac AND CEP = '$CEP' AND ENDERECO = '$RUA' AND BAIRRO = '$BAIRRO' AND CIDADE = '$CIDADE' AND UF = '$UF';")" = 1 ] \
    || e2e_falha "o endereço não veio do CEP: $(e2e_consulta "SELECT CEP, ENDERECO, BAIRRO, CIDADE, UF FROM PACIENTE WHERE CODIGOPAC = $codigopac;" | tr '\n' ' ')"
  echo "[e2e] paciente $codigopac gravado com CPF, cartão e o endereço do CEP"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
  e2e_entrega agenda_cadastrada medico outra codigopac
}

agenda_da_marcacao() {
  e2e_retoma "$BUILD_DIR" 537 agenda_cadastrada
  export WS_E2E_ESPERA=20 E2E_ROTEIRO=agenda.py WS_E2E_PASSOS=$LOGS/passos.tsv

  # The set-up file gave the administrator's professional today's free slots of the
  # consultation, from 08:00 to 10:00 every half hour.
  livres() { e2e_consulta "SELECT NUMERO FROM MARCACAO WHERE A_MEDICOS = $medico AND DATA = CURRENT_DATE AND HORA IN ($1) ORDER BY HORA;" | paste -sd,; }
  marcada=$(livres "TIME '08:30'") outras=$(livres "TIME '08:00', TIME '09:00'")
  [ -n "$marcada" ] && [ "$(tr ',' ' ' <<<"$outras" | wc -w)" = 2 ] || e2e_falha "a implantação não deu os horários de hoje: $(livres "TIME '08:00', TIME '08:30', TIME '09:00'")"
  nome_medico=$(e2e_consulta "SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = $medico;")
  e2e_roda marcacao "$NOVA" "$NOME" "$codigopac" 08:30 "$outra" "$OUTRA" "$medico" "$nome_medico"
  # The 08:30 slot holds the patient, ready to be attended since the registration (arrival
  # and billing time), booked before that; the other slots stay free.
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE NUMERO = $marcada AND CODIGOPAC = $codigopac AND PACIENTE = '$NOME' AND CONVENIO = 90901 AND STATUS = 2 AND HORA3 IS NOT NULL AND HORAFATURA IS NOT NULL AND CADASTRADOEM < HORA3;")" = 1 ] \
    || e2e_falha "a marcação não foi gravada: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, PACIENTE, STATUS, CADASTRADOEM, HORA3, HORAFATURA FROM MARCACAO;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE PACIENTE IS NULL AND CODIGOPAC IS NULL AND NUMERO IN ($outras);")" = 2 ] \
    || e2e_falha "outro horário mudou: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, PACIENTE FROM MARCACAO;" | tr '\n' ' ')"
  echo "[e2e] marcação $marcada gravada, pronta para atender"
  # The attendance of the booking: today's outpatient visit of the patient with the book's
  # professional, his specialty and the booked consultation as its main procedure and first
  # item, priced by the plan; the booking points back at it.
  codigocps=$(e2e_consulta "SELECT CODIGOCPS FROM CPS1 WHERE MARCACAO = $marcada AND CODIGOPAC = $codigopac AND CONVENIO = 90901 AND CODIGOPLA = 1 AND TIPODOENCA = 'A' AND ESPECIALIDADE = 'CM' AND PRINCIPAL = '$CONSULTA' AND A_DATAFAT = CURRENT_DATE AND MEDRESP = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1);")
  [ -n "$codigocps" ] && [ "$(wc -l <<<"$codigocps")" = 1 ] \
    || e2e_falha "o atendimento da marcação não foi registrado: $(e2e_consulta "SELECT CODIGOCPS, CODIGOPAC, MARCACAO, CODIGOPLA, ESPECIALIDADE, PRINCIPAL FROM CPS1;" | tr '\n' ' ')"
  # The consultation is worth 85 in the plan's table, with the urgency surcharge of 30 % on
  # a Sunday and, for a plan without business hours, from 22:00 to 05:00, unless its
  # catalogue row takes none (DHE "N", as the set-up file writes it): the walk may run at
  # any hour.
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS2 C JOIN SERVICOS S ON S.CODIGOSERV = C.CODIGOSERV WHERE C.CODIGOCPS2 = $codigocps AND C.CODIGOAMB = '$CONSULTA' AND C.QUANTIDADE = 1 AND C.VALOR = 85 * IIF(COALESCE(S.DHE, 'S') <> 'N' AND (EXTRACT(WEEKDAY FROM C.DATA) = 0 OR CAST(C.HORA AS TIME) >= TIME '22:00' OR CAST(C.HORA AS TIME) < TIME '05:01'), 1.3, 1);")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = $codigocps;")" = 1 ] \
    || e2e_falha "o item do atendimento: $(e2e_consulta "SELECT CODIGOCPS2, CODIGOAMB, QUANTIDADE, VALOR FROM CPS2;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT CODIGOCPS FROM MARCACAO WHERE NUMERO = $marcada;")" = "$codigocps" ] \
    || e2e_falha "a marcação não aponta o atendimento $codigocps: $(e2e_consulta "SELECT CODIGOCPS FROM MARCACAO WHERE NUMERO = $marcada;")"
  echo "[e2e] atendimento $codigocps registrado da marcação, com a consulta"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))

  e2e_roda releitura "$NOVA" "$NOME" "$CPF" "$CNS" "$CEP" "$RUA" "$BAIRRO" "$CIDADE" "$UF" 08:30
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE NUMERO = $marcada AND CODIGOPAC = $codigopac AND STATUS = 2 AND CODIGOCPS = $codigocps;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE MARCACAO = $marcada;")" = 1 ] \
    || e2e_falha "a marcação ou o atendimento mudou depois do reinício"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
}

case "$ETAPA" in
  equipe) agenda_da_equipe ;;
  recepcao) agenda_da_recepcao ;;
  marcacao) agenda_da_marcacao ;;
  *) echo "etapa desconhecida: $ETAPA (equipe, recepcao ou marcacao)" >&2; exit 2 ;;
esac
e2e_tabela_de_tempos
