# The part "consultorio" of primeiro-uso.sh (sourced on the installation the part
# "jornada" hands on): the journey's patient, registered and booked there, has today's
# office attendance of the set-up's health plan, registered from his booking; at the
# physician's desk it is opened from the consultation list, the CID of the set-up's list
# set, the physician's evolution typed on its page and saved, two exams of the plan's
# table requested, an outpatient prescription composed and printed, the attendance sheet
# printed (both read back with pdftotext), and the attendance, priced by the plan,
# concluded once the health agency's fields are chosen. The database is read back after
# the run, and the program's output holds no warning of Qt's. At the end a table of each
# step's time is printed (only read, never checked).
source tests/e2e/paciente-da-jornada.sh
[ -n "${codigocps:-}" ] && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $codigocps AND CODIGOPAC = $codigopac AND CONVENIO = 90901;")" = 1 ] \
  || e2e_falha "o atendimento da recepção não está na instalação entregue"
[ "$(e2e_consulta "SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = 90901;")" = 1 ] \
  || e2e_falha "o plano da implantação não é um plano de saúde"

e2e_impressoes
e2e_roda consultorio "$NOVA" "$NOME" "$codigocps" "$CID" "$EVOLUCAO" \
  "$MEDICAMENTO" "Comprimido" "Oral" "3 vezes ao Dia (8/8 horas)" \
  "Torax P.A." "RX TORAX PA" "E.C.G." "ELETROCARDIOGRAMA"
[ "$(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = $codigocps;")" = 4 ] \
  || e2e_falha "o atendimento não foi concluído: $(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = $codigocps;")"
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $codigocps AND TIPODOENCA = 'A' AND INDICAACIDENTE = '2' AND TEMPODOENCA = 3 AND TEMPODOENCAUND = 'D';")" = 1 ] \
  || e2e_falha "os campos da ANS não foram gravados: $(e2e_consulta "SELECT TIPODOENCA, INDICAACIDENTE, TEMPODOENCA, TEMPODOENCAUND FROM CPS1 WHERE CODIGOCPS = $codigocps;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT A_CID FROM CPS1 WHERE CODIGOCPS = $codigocps;")" = "$CID" ] \
  || e2e_falha "o CID não foi gravado: $(e2e_consulta "SELECT A_CID FROM CPS1 WHERE CODIGOCPS = $codigocps;")"
echo "[e2e] atendimento concluído com o CID"
# The evolution typed on its page is the patient's record with the physician, stamped
# with the user and the attendance's day.
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPSAMEV WHERE CODIGOPAC = $codigopac AND MEDICO = (SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1) AND USER1 = 1 AND DATA = CURRENT_DATE AND EVOLUCAO CONTAINING '$EVOLUCAO';")" = 1 ] \
  || e2e_falha "a evolução não foi gravada como digitada: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, MEDICO, USER1, DATA FROM CPSAMEV;" | tr '\n' ' ')"
echo "[e2e] evolução gravada no prontuário do paciente com o médico"
[ "$(e2e_consulta "SELECT COUNT(DISTINCT CODIGOAMB) FROM CPS6 WHERE CODIGOCPS6 = $codigocps AND CODIGOAMB IN ('$TORAX', '$ECG');")" = 2 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS6 WHERE CODIGOCPS6 = $codigocps;")" = 2 ] \
  || e2e_falha "os exames não foram pedidos: $(e2e_consulta "SELECT CODIGOCPS6, CODIGOAMB FROM CPS6;" | tr '\n' ' ')"
echo "[e2e] dois exames pedidos no atendimento"
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS7 WHERE CODIGOCPS7 = $codigocps AND MEDICAMENTO = '$MEDICAMENTO';")" = 1 ] \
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
for valor in "$NOME" "$NASCIMENTO" "PARTICULAR E2E" "CID-10 $CID" "$codigocps"; do
  grep -q "$valor" <<<"$texto" || e2e_falha "a ficha não traz '$valor'"
done
echo "[e2e] ficha do atendimento impressa com o paciente, o plano, o CID e o atendimento"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
e2e_tabela_de_tempos
