# The part "consultorio" of primeiro-uso.sh (sourced on the installation the part
# "jornada" hands on): the journey's patient, registered there, has today's office
# attendance; at the physician's desk it is opened from the consultation list, the CID
# set, the physician's evolution typed on its page and saved, two exams requested, an
# outpatient prescription composed and printed, the attendance sheet printed (both read
# back with pdftotext), and the attendance concluded. The database is read back after the
# run, and the program's output holds no warning of Qt's. At the end a table of each
# step's time is printed (only read, never checked).
source tests/e2e/paciente-da-jornada.sh
codigopac=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$NOME' AND A_CPF = '$CPF';")
[ -n "$codigopac" ] || e2e_falha "o paciente da recepção não está na instalação entregue"

# Today's office attendance of the new patient under the administrator's professional,
# its consultation priced to the plan, a health plan (kind 1) billed by the set-up's fee
# table 10, and the diagnosis the physician types, which the desk checks against the
# CID-10 table; the fee table holds the consultation and the two common exams the desk
# requests by its buttons. The administrator's professional is made an outpatient
# physician, as the professional register would: the desk lists only professionals of
# some kind of attendance, and only a physician's evolution is his own.
e2e_sql <<SQL
UPDATE MEDICOS SET AMB = 'S', TIPOCONSELHO = 'CRM' WHERE A_MEDICOS = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1);
INSERT INTO CID (CID10, DESCR, ATIVO) VALUES ('$CID', 'NASOFARINGITE AGUDA', 'S');
UPDATE CONVENIO SET TABHON = 10, FROMCONVENIO = 1 WHERE CONVENIO = 90901;
INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA) VALUES (90930, '$CONSULTA', 'CONSULTA EM CONSULTORIO', 10);
INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA) VALUES (90931, '$TORAX', 'RX TORAX PA', 10);
INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA) VALUES (90932, '$ECG', 'ELETROCARDIOGRAMA', 10);
INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, ESPECIALIDADE, A_DATAFAT, A_HORA, CODIGO, A_CODIGO1)
SELECT 90910, $codigopac, 1, 90901, MEDICO, 'CM', CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1 FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, CODIGOSERV, QUANTIDADE, VALOR, COBRAR, A_MEDICOS, DATA, HORA)
SELECT 90910, '$CONSULTA', 90930, 1, 85, 'S', MEDICO, CURRENT_DATE, CURRENT_TIMESTAMP FROM USUARIOS WHERE CODIGO = 1;
SQL

e2e_impressoes
e2e_roda consultorio "$NOVA" "$NOME" 90910 "$CID" "$EVOLUCAO" \
  "$MEDICAMENTO" "Comprimido" "Oral" "3 vezes ao Dia (8/8 horas)" \
  "Torax P.A." "RX TORAX PA" "E.C.G." "ELETROCARDIOGRAMA"
[ "$(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = 90910;")" = 4 ] \
  || e2e_falha "o atendimento não foi concluído: $(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = 90910;")"
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = 90910 AND TIPODOENCA = 'A' AND INDICAACIDENTE = '2' AND TEMPODOENCA = 3 AND TEMPODOENCAUND = 'D';")" = 1 ] \
  || e2e_falha "os campos da ANS não foram gravados: $(e2e_consulta "SELECT TIPODOENCA, INDICAACIDENTE, TEMPODOENCA, TEMPODOENCAUND FROM CPS1 WHERE CODIGOCPS = 90910;" | tr '\n' ' ')"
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
e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
e2e_tabela_de_tempos
