#!/usr/bin/env bash
# End-to-end test of the reception's morning, run on its own installation like the parts
# of primeiro-uso.sh: a new patient registered in the patient registry with CPF, health
# card and the address filled from the postal code; then, in the appointment book, that
# patient booked on a free slot of the professional's day and the attendance registered
# from the booking; a last start reads the address and the booking back through the forms.
# The postal-code row, the professional's specialty and the day's free slots are put in by
# SQL as the sibling programs leave them (the installation leaves the postal-code database
# empty, and the book has no form that makes slots). The real program is driven under Xvfb
# by agenda.py, one run per step, and the database is read back after each. The
# program's output must hold no warning of Qt's. At the end a table of each step's time is
# printed (only read, never checked).
#   agenda.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: agenda.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 530

NOME="MARIANA COSTA AGENDA"
CPF=11144477735
NASCIMENTO=22/08/1975
CNS=203457812350006
CEP=40110060 RUA="AVENIDA SETE DE SETEMBRO" BAIRRO=CENTRO CIDADE=SALVADOR UF=BA
CONSULTA=00010014
export WS_E2E_ESPERA=20 E2E_ROTEIRO=agenda.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The national postal-code table, as the program that loads it leaves it: one street.
e2e_sql cep <<SQL
INSERT INTO CEP (UFE_SG, LOC_NO, BAI_NO, LOG_NO, CEP) VALUES ('$UF', '$CIDADE', '$BAIRRO', '$RUA', '$CEP');
SQL

e2e_roda recepcao "$INICIAL" "$NOVA" "$NOME" 90901 "$CPF" "$NASCIMENTO" "$CNS" "$CEP" "$RUA" "$BAIRRO" "$CIDADE" "$UF"
codigopac=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$NOME' AND CONVENIO = 90901 AND A_CPF = '$CPF' AND CARTAO = '$CNS' AND NASC = DATE '1975-08-22';")
[ -n "$codigopac" ] && [ "$(wc -l <<<"$codigopac")" = 1 ] \
  || e2e_falha "o paciente não foi gravado como digitado: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, A_CPF, CARTAO, NASC FROM PACIENTE;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM PACIENTE WHERE CODIGOPAC = $codigopac AND CEP = '$CEP' AND ENDERECO = '$RUA' AND BAIRRO = '$BAIRRO' AND CIDADE = '$CIDADE' AND UF = '$UF';")" = 1 ] \
  || e2e_falha "o endereço não veio do CEP: $(e2e_consulta "SELECT CEP, ENDERECO, BAIRRO, CIDADE, UF FROM PACIENTE WHERE CODIGOPAC = $codigopac;" | tr '\n' ' ')"
echo "[e2e] paciente $codigopac gravado com CPF, cartão e o endereço do CEP"

# The professional of the administrator, in the set-up's group of professionals, attends
# outpatients in the set-up's specialty "CLINICA MEDICA", and a second one as the
# professional registry leaves her, in the same group, so the book lists them and an
# attendance made from a booking takes that
# specialty; his day has three free slots of the standard consultation, as the agenda
# generator leaves them under the user who made them; the plan attends outpatients (as its
# register marks it) and its table prices that consultation at 100 units of a currency
# worth R$ 1.
e2e_sql <<SQL
UPDATE MEDICOS SET AMB = 'S', ATIVO = 'S', A_GRUPOM = 1 WHERE A_MEDICOS = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1);
INSERT INTO MEDICOS (A_MEDICOS, A_NOME, AMB, ATIVO, A_GRUPOM, PODEVERAGENDAS) VALUES (90961, 'DRA OUTRA AGENDA E2E', 'S', 'S', 1, 'N');
INSERT INTO DEFPROF1 (A_MEDICOS, ESPECIALIDADE, ATIVO) SELECT MEDICO, 'CM', 'S' FROM USUARIOS WHERE CODIGO = 1;
UPDATE CONVENIO SET TABHON = 1, MOETABHON = 1, AMBULATORIO = 'X' WHERE CONVENIO = 90901;
INSERT INTO MOEDASTAB (A_CODMOE, MOEDAS, A_NOME, A_INICIO, A_FIM, A_VALOR) VALUES (1, 1, 'REAL', DATE '2000-01-01', DATE '2100-12-31', 1);
INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, A_TIPO, TABELA, ATIVO, CH) VALUES (90941, '$CONSULTA', 'CONSULTA EM CONSULTORIO', 'C', 1, 'S', 100);
INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, STATUS, CODIGOAMB, CODIGOPROC, CODIGO, USERGERACAO)
SELECT 90951, MEDICO, CURRENT_DATE, TIME '08:00', 1, '$CONSULTA', 90941, 1, 1 FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, STATUS, CODIGOAMB, CODIGOPROC, CODIGO, USERGERACAO)
SELECT 90952, MEDICO, CURRENT_DATE, TIME '08:30', 1, '$CONSULTA', 90941, 1, 1 FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, STATUS, CODIGOAMB, CODIGOPROC, CODIGO, USERGERACAO)
SELECT 90953, MEDICO, CURRENT_DATE, TIME '09:00', 1, '$CONSULTA', 90941, 1, 1 FROM USUARIOS WHERE CODIGO = 1;
SQL

medico=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
nome_medico=$(e2e_consulta "SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = $medico;")
e2e_roda marcacao "$NOVA" "$NOME" "$codigopac" 08:30 90961 "DRA OUTRA AGENDA E2E" "$medico" "$nome_medico"
# The 08:30 slot holds the patient, ready to be attended since the registration (arrival
# and billing time), booked before that; the other slots stay free.
[ "$(e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE NUMERO = 90952 AND CODIGOPAC = $codigopac AND PACIENTE = '$NOME' AND CONVENIO = 90901 AND STATUS = 2 AND HORA3 IS NOT NULL AND HORAFATURA IS NOT NULL AND CADASTRADOEM < HORA3;")" = 1 ] \
  || e2e_falha "a marcação não foi gravada: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, PACIENTE, STATUS, CADASTRADOEM, HORA3, HORAFATURA FROM MARCACAO;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE PACIENTE IS NULL AND CODIGOPAC IS NULL AND NUMERO IN (90951, 90953);")" = 2 ] \
  || e2e_falha "outro horário mudou: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, PACIENTE FROM MARCACAO;" | tr '\n' ' ')"
echo "[e2e] marcação 90952 gravada, pronta para atender"
# The attendance of the booking: today's outpatient visit of the patient with the book's
# professional, his specialty and the booked consultation as its main procedure and first
# item, priced by the plan; the booking points back at it.
codigocps=$(e2e_consulta "SELECT CODIGOCPS FROM CPS1 WHERE MARCACAO = 90952 AND CODIGOPAC = $codigopac AND CONVENIO = 90901 AND CODIGOPLA = 1 AND TIPODOENCA = 'A' AND ESPECIALIDADE = 'CM' AND PRINCIPAL = '$CONSULTA' AND A_DATAFAT = CURRENT_DATE AND MEDRESP = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1);")
[ -n "$codigocps" ] && [ "$(wc -l <<<"$codigocps")" = 1 ] \
  || e2e_falha "o atendimento da marcação não foi registrado: $(e2e_consulta "SELECT CODIGOCPS, CODIGOPAC, MARCACAO, CODIGOPLA, ESPECIALIDADE, PRINCIPAL FROM CPS1;" | tr '\n' ' ')"
# The consultation is worth 100, with the urgency surcharge of 30 % on a Sunday and, for a
# plan without business hours, from 22:00 to 05:00: the walk may run at any hour.
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = $codigocps AND CODIGOAMB = '$CONSULTA' AND QUANTIDADE = 1 AND VALOR = 100 * IIF(EXTRACT(WEEKDAY FROM DATA) = 0 OR CAST(HORA AS TIME) >= TIME '22:00' OR CAST(HORA AS TIME) < TIME '05:01', 1.3, 1);")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = $codigocps;")" = 1 ] \
  || e2e_falha "o item do atendimento: $(e2e_consulta "SELECT CODIGOCPS2, CODIGOAMB, QUANTIDADE, VALOR FROM CPS2;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT CODIGOCPS FROM MARCACAO WHERE NUMERO = 90952;")" = "$codigocps" ] \
  || e2e_falha "a marcação não aponta o atendimento $codigocps: $(e2e_consulta "SELECT CODIGOCPS FROM MARCACAO WHERE NUMERO = 90952;")"
echo "[e2e] atendimento $codigocps registrado da marcação, com a consulta"
e2e_confere_saidas 2

e2e_roda releitura "$NOVA" "$NOME" "$CPF" "$CNS" "$CEP" "$RUA" "$BAIRRO" "$CIDADE" "$UF" 08:30
[ "$(e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE NUMERO = 90952 AND CODIGOPAC = $codigopac AND STATUS = 2 AND CODIGOCPS = $codigocps;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE MARCACAO = 90952;")" = 1 ] \
  || e2e_falha "a marcação ou o atendimento mudou depois do reinício"
e2e_confere_saidas 3
e2e_tabela_de_tempos
