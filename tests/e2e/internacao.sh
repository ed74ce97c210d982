#!/usr/bin/env bash
# End-to-end test of an inpatient's stay, run on its own installation like the parts of
# primeiro-uso.sh: the ward, its beds and the admission are put in by SQL as the reception
# and the sibling programs leave them (this program has no form for wards, beds or kinds
# of attendance), then the real program is driven under Xvfb by internacao.py, one run per
# step, and the database is read back after each. The program's output must hold no
# warning of Qt's. At the end a table of each step's time is printed (only read, never
# checked).
#   internacao.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: internacao.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 350

NOME="CARLOS ALBERTO INTERNADO"
CPS=90920 ALA="ENFERMARIA E2E" LEITO1="ENF E2E 01" LEITO2="ENF E2E 02"
export WS_E2E_ESPERA=20 E2E_ROTEIRO=internacao.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The kinds of attendance, a ward with two free beds, the patient, and yesterday's
# admission into the first bed under the administrator's professional: its first move
# (times of day on 30/12/1899, as the program keeps them) and the bed holding it.
e2e_sql <<SQL
INSERT INTO TIPO (TIPO, DESCRICAO, ATIVO) VALUES (1, 'AMBULATORIO', 'S');
INSERT INTO TIPO (TIPO, DESCRICAO, ATIVO) VALUES (2, 'EMERGENCIA', 'S');
INSERT INTO TIPO (TIPO, DESCRICAO, ATIVO) VALUES (3, 'INTERNAMENTO', 'S');
INSERT INTO ALAS (A_ALA, A_NOME, QUANTIDADE, ATIVO) VALUES (901, '$ALA', 2, 'S');
INSERT INTO LEITOS (LEITO, A_GRUPO, A_NOME, A_ATIVO, CODIGOINT, ESTADO) VALUES (9011, 901, '$LEITO1', 'S', 0, '1');
INSERT INTO LEITOS (LEITO, A_GRUPO, A_NOME, A_ATIVO, CODIGOINT, ESTADO) VALUES (9012, 901, '$LEITO2', 'S', 0, '1');
INSERT INTO PACIENTE (CODIGOPAC, A_NOME, CONVENIO, SEXO, NASC) VALUES (90920, '$NOME', 90901, 'M', DATE '1961-07-20');
INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, ESPECIALIDADE, A_DATAFAT, A_HORA, CODIGO, A_CODIGO1, A_ALA, A_LEITO, A_CID)
SELECT $CPS, 90920, 3, 90901, MEDICO, 'E2E', CURRENT_DATE - 1, TIMESTAMP '1899-12-30 08:00:00', 1, 1, 901, 9011, 'J18' FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO INTER4 (CODIGOINT, DATA, HORA, A_ALA, LEITO, CODIGO) VALUES ($CPS, CURRENT_DATE - 1, TIMESTAMP '1899-12-30 08:00:00', 901, 9011, 1);
UPDATE LEITOS SET CODIGOINT = $CPS WHERE LEITO = 9011;
SQL

# A warning of Qt's on the program's output (a widget misused, a connection that failed)
# fails the run.
sem_avisos_do_qt() {
  local avisos
  avisos=$(grep -E "QWidget::|QObject::" "$LOGS/$1/programa.log" || true)
  [ -z "$avisos" ] || e2e_falha "o programa avisou ($1): $avisos"
}
execucoes=()
roda() {
  local nome=$1 inicio=$SECONDS
  shift
  e2e_sessao "$nome" "$nome" "$@"
  execucoes+=("$((SECONDS - inicio))" "$nome (a execução inteira)")
  sem_avisos_do_qt "$nome"
}

AVISO=$'Atenção!!! O Internamento tem 0 dias autorizados inicialmente\ne 0 solicitados de prorrogação, num total de 0 dias atorizados\ninicialmente+prorrogados, porém o paciente tem 1 dias internados. \nFavor preenche a solicitação de prorrogação do internamento'
roda prescricao "$INICIAL" "$NOVA" "$NOME" "$CPS" "$AVISO"
# Today's prescription of the stay, under the administrator's professional and user.
[ "$(e2e_consulta "SELECT COUNT(*) FROM NOTAMED WHERE CODIGOCPS = $CPS AND A_MEDICOS = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1) AND CODIGO = 1 AND USER1 = 1 AND CAST(DATAHORA AS DATE) = CURRENT_DATE AND REPOUSO = 'No Leito';")" = 1 ] \
  || e2e_falha "a prescrição não foi gravada: $(e2e_consulta "SELECT A_NOTAMED, CODIGOCPS, A_MEDICOS, DATAHORA FROM NOTAMED;" | tr '\n' ' ')"
echo "[e2e] prescrição do dia gravada no internamento"

roda leito "$NOVA" "$NOME" "$CPS" "$LEITO1" "$ALA" "$LEITO2"
# The first move ends where the second begins, in the other bed; the beds follow.
[ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND LEITO = 9011 AND DATAFIM IS NOT NULL AND FOIPARA = 9012;")" = 1 ] \
  || e2e_falha "o primeiro leito não foi fechado: $(e2e_consulta "SELECT INTER4NO, LEITO, DATAFIM, FOIPARA FROM INTER4;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND LEITO = 9012 AND A_ALA = 901 AND DATAFIM IS NULL AND CODIGO = 1 AND JUSTIFICATIVA = 'NORMAL';")" = 1 ] \
  || e2e_falha "a mudança não foi gravada: $(e2e_consulta "SELECT INTER4NO, LEITO, DATA, DATAFIM, CODIGO, JUSTIFICATIVA FROM INTER4;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE (LEITO = 9011 AND CODIGOINT = 0) OR (LEITO = 9012 AND CODIGOINT = $CPS);")" = 2 ] \
  || e2e_falha "os leitos não acompanharam: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
echo "[e2e] paciente de '$LEITO1' para '$LEITO2'"
e2e_confere_saidas 2

echo "[e2e] tempo de cada passo:"
awk -F '\t' '{ printf "    %6.1f s  %s\n", $2, $1 }' "$WS_E2E_PASSOS"
printf "    %4d   s  %s\n" "${execucoes[@]}"
