# The part "jornada" of primeiro-uso.sh (sourced after the installation): a new patient
# registered at the reception through the patient registry, then, at the physician's desk,
# that patient's attendance of today opened from the consultation list, the CID set, the
# physician's evolution typed on its page and saved, two exams requested, an outpatient
# prescription composed and printed, the attendance sheet printed (both read back with
# pdftotext), and the attendance concluded; a last start reads the patient back in the
# registry and leaves the attendance as it was. After each run the database is read back,
# and the program's output holds no warning of Qt's. At the end a table of each step's
# time is printed (only read, never checked).
NOME="JOAO BATISTA JORNADA"
CPF=52998224725
NASCIMENTO=15/03/1980
CID=J00
EVOLUCAO="PACIENTE REFERE MELHORA DA TOSSE"
TORAX=32050038 ECG=20010010
MEDICAMENTO="DIPIRONA 500MG"
export WS_E2E_ESPERA=20 E2E_ROTEIRO=jornada.py WS_E2E_PASSOS=$LOGS/passos.tsv

e2e_sessao recepcao recepcao "$INICIAL" "$NOVA" "$NOME" 90901 "$CPF" "$NASCIMENTO"
echo "[e2e] recepção: $((SECONDS - inicio)) s"
E2E_EXECUCOES+=($((SECONDS - inicio)) "recepção (a execução inteira)")
e2e_sem_avisos_do_qt recepcao
codigopac=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$NOME' AND CONVENIO = 90901 AND A_CPF = '$CPF' AND NASC = DATE '1980-03-15';")
[ -n "$codigopac" ] && [ "$(wc -l <<<"$codigopac")" = 1 ] \
  || e2e_falha "o paciente não foi gravado como digitado: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, A_CPF, NASC FROM PACIENTE;" | tr '\n' ' ')"
echo "[e2e] paciente $codigopac gravado com nome, CPF e nascimento"

# Today's office attendance of the new patient under the administrator's professional
# (the book's booking and its registration are walked by agenda.sh), and the diagnosis the
# physician types, which the desk checks against the CID-10 table; the plan's procedure
# table holds the two common exams the desk requests by its buttons (a plan without a
# table of its own asks for them under these codes). The administrator's
# professional is made an outpatient physician, as the professional register would: the
# desk lists only professionals of some kind of attendance, and only a physician's
# evolution is his own.
e2e_sql <<SQL
UPDATE MEDICOS SET AMB = 'S', TIPOCONSELHO = 'CRM' WHERE A_MEDICOS = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1);
INSERT INTO CID (CID10, DESCR, ATIVO) VALUES ('$CID', 'NASOFARINGITE AGUDA', 'S');
UPDATE CONVENIO SET TABHON = 1 WHERE CONVENIO = 90901;
INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA) VALUES (90931, '$TORAX', 'RX TORAX PA', 1);
INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA) VALUES (90932, '$ECG', 'ELETROCARDIOGRAMA', 1);
INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, ESPECIALIDADE, A_DATAFAT, A_HORA, CODIGO, A_CODIGO1)
SELECT 90910, $codigopac, 1, 90901, MEDICO, 'E2E', CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1 FROM USUARIOS WHERE CODIGO = 1;
SQL

inicio=$SECONDS
e2e_impressoes
e2e_sessao consultorio consultorio "$NOVA" "$NOME" 90910 "$CID" "$EVOLUCAO" \
  "$MEDICAMENTO" "Comprimido" "Oral" "3 vezes ao Dia (8/8 horas)" \
  "Torax P.A." "RX TORAX PA" "E.C.G." "ELETROCARDIOGRAMA"
echo "[e2e] consultório: $((SECONDS - inicio)) s"
E2E_EXECUCOES+=($((SECONDS - inicio)) "consultório (a execução inteira)")
e2e_sem_avisos_do_qt consultorio
[ "$(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = 90910;")" = 4 ] \
  || e2e_falha "o atendimento não foi concluído: $(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = 90910;")"
[ "$(e2e_consulta "SELECT A_CID FROM CPS1 WHERE CODIGOCPS = 90910;")" = "$CID" ] \
  || e2e_falha "o CID não foi gravado: $(e2e_consulta "SELECT A_CID FROM CPS1 WHERE CODIGOCPS = 90910;")"
echo "[e2e] atendimento concluído com o CID"
# The evolution typed on its page is the patient's record with the physician, stamped
# with the user and the attendance's day.
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPSAMEV WHERE CODIGOPAC = $codigopac AND MEDICO = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1) AND USER1 = 1 AND DATA = CURRENT_DATE AND EVOLUCAO CONTAINING '$EVOLUCAO';")" = 1 ] \
  || e2e_falha "a evolução não foi gravada como digitada: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, MEDICO, USER1, DATA FROM CPSAMEV;" | tr '\n' ' ')"
echo "[e2e] evolução gravada no prontuário do paciente com o médico"
[ "$(e2e_consulta "SELECT COUNT(DISTINCT CODIGOAMB) FROM CPS6 WHERE CODIGOCPS6 = 90910 AND CODIGOAMB IN ('$TORAX', '$ECG');")" = 2 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS6 WHERE CODIGOCPS6 = 90910;")" = 2 ] \
  || e2e_falha "os exames não foram pedidos: $(e2e_consulta "SELECT CODIGOCPS6, CODIGOAMB FROM CPS6;" | tr '\n' ' ')"
echo "[e2e] dois exames pedidos no atendimento"
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS7 WHERE CODIGOCPS7 = 90910 AND MEDICAMENTO = '$MEDICAMENTO';")" = 1 ] \
  || e2e_falha "a receita não foi composta: $(e2e_consulta "SELECT CODIGOCPS7, MEDICAMENTO, NOME FROM CPS7;" | tr '\n' ' ')"
# The prints in the order they were made (their names count up): the prescription, then
# the attendance sheet.
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 2 ] && [ -s "${impressos[0]}" ] && [ -s "${impressos[1]}" ] \
  || e2e_falha "esperava duas impressões: $(ls "$WS_IMPRESSAO_PDF")"
texto=$(pdftotext -layout "${impressos[0]}" -)
echo "[e2e] receita impressa:"
sed 's/^/    /' <<<"$texto" | grep -v '^ *$'
grep -q "$NOME" <<<"$texto" || e2e_falha "a receita não traz o paciente"
grep -q "$MEDICAMENTO" <<<"$texto" || e2e_falha "a receita não traz o medicamento"
grep -qi "uso oral" <<<"$texto" || e2e_falha "a receita não traz a via"
echo "[e2e] receita composta e impressa com o paciente e o medicamento"
texto=$(pdftotext -layout "${impressos[1]}" -)
echo "[e2e] ficha impressa:"
sed 's/^/    /' <<<"$texto" | grep -v '^ *$'
for valor in "$NOME" "$NASCIMENTO" "PARTICULAR E2E" "CID-10 $CID" 90910; do
  grep -q "$valor" <<<"$texto" || e2e_falha "a ficha não traz '$valor'"
done
echo "[e2e] ficha do atendimento impressa com o paciente, o plano, o CID e o atendimento"

inicio=$SECONDS
e2e_sessao releitura releitura "$NOVA" "$NOME" "$CPF" "$NASCIMENTO"
echo "[e2e] releitura: $((SECONDS - inicio)) s"
E2E_EXECUCOES+=($((SECONDS - inicio)) "releitura (a execução inteira)")
e2e_sem_avisos_do_qt releitura
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = 90910 AND CODIGOPAC = $codigopac AND ESTADO = 4 AND A_CID = '$CID';")" = 1 ] \
  || e2e_falha "o atendimento mudou depois do reinício"
e2e_confere_saidas 3
e2e_tabela_de_tempos
