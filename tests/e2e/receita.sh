# The parts "receita" and "receita_impressa" of primeiro-uso.sh (sourced on the
# installation the journey's parts hand on, with the journey's patient booked and his
# attendance registered, or on the one "receita" hands on): a second patient is
# registered at the reception, booked on the next free slot of the physician's agenda and
# her attendance registered from it, as the journey does ("receita" ends there, handing
# its installation on); her drug is composed at the physician's desk. Then the first
# patient's attendance is concluded with the "Receitas" page current, the next patient is
# opened from the desk's agenda and "Receita" printed straight to the printer, which here
# files each print as a PDF. The print must carry the new patient and her drug, none of
# the previous patient's. After each run the database is read back, and the program's
# output holds no warning of Qt's.
source tests/e2e/paciente-da-jornada.sh
PROXIMA="MARIA SOUZA E2E" CPF_PROXIMA=12345678909 NASCIMENTO_PROXIMA=02/07/1991 HORA_PROXIMA=09:00
RECEITA_DELE=("AMOXICILINA 500MG" "Capsula" "Oral" "3 vezes ao Dia (8/8 horas)")
RECEITA_DELA=("PARACETAMOL GOTAS" "Frasco" "Oral" "4 vezes ao Dia (6/6 horas)")
[ -n "${codigocps:-}" ] || e2e_falha "o atendimento da recepção não está na instalação entregue"

if [ "$PARTE" = receita ]; then
  e2e_roda recepcao "$NOVA" "$PROXIMA" 90901 "$CPF_PROXIMA" "$NASCIMENTO_PROXIMA"
  proxima=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$PROXIMA' AND CONVENIO = 90901 AND A_CPF = '$CPF_PROXIMA';")
  [ -n "$proxima" ] && [ "$(wc -l <<<"$proxima")" = 1 ] \
    || e2e_falha "a segunda paciente não foi gravada: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, A_CPF FROM PACIENTE;" | tr '\n' ' ')"
  e2e_roda releitura "$NOVA" "$PROXIMA" "$CPF_PROXIMA" "$NASCIMENTO_PROXIMA" "$proxima" "$HORA_PROXIMA"
  proximo_cps=$(e2e_consulta "SELECT M.CODIGOCPS FROM MARCACAO M JOIN CPS1 C ON C.CODIGOCPS = M.CODIGOCPS WHERE M.CODIGOPAC = $proxima AND M.DATA = CURRENT_DATE AND M.HORA = TIME '$HORA_PROXIMA' AND C.MARCACAO = M.NUMERO AND C.CONVENIO = 90901;")
  [ -n "$proximo_cps" ] && [ "$(wc -l <<<"$proximo_cps")" = 1 ] \
    || e2e_falha "o atendimento da segunda paciente não foi registrado: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, HORA, CODIGOCPS FROM MARCACAO WHERE CODIGOPAC IS NOT NULL;" | tr '\n' ' ')"
  echo "[e2e] $PROXIMA marcada às $HORA_PROXIMA, atendimento $proximo_cps"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
  # Both patients' attendances, for the desk's part.
  e2e_entrega receita_marcada NOME codigopac codigocps proxima proximo_cps
  e2e_tabela_de_tempos
  return 0
fi

E2E_ROTEIRO=receita.py e2e_roda composicao "$NOVA" "$PROXIMA" "$proximo_cps" "${RECEITA_DELA[@]}"
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS7 WHERE CODIGOCPS7 = $proximo_cps AND MEDICAMENTO = '${RECEITA_DELA[0]}';")" = 1 ] \
  || e2e_falha "a receita da segunda paciente não foi composta: $(e2e_consulta "SELECT CODIGOCPS7, MEDICAMENTO FROM CPS7;" | tr '\n' ' ')"
echo "[e2e] receita de $PROXIMA composta na mesa"

e2e_impressoes
E2E_ROTEIRO=receita.py e2e_roda receita "$NOVA" "$NOME" "$codigocps" "$CID" "${RECEITA_DELE[@]}" \
  "$PROXIMA" "${RECEITA_DELA[0]}"
[ "$(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = $codigocps;")" = 4 ] \
  || e2e_falha "o primeiro atendimento não foi concluído: $(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = $codigocps;")"
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS7 WHERE CODIGOCPS7 = $codigocps AND MEDICAMENTO = '${RECEITA_DELE[0]}';")" = 1 ] \
  || e2e_falha "a receita do primeiro paciente não foi composta: $(e2e_consulta "SELECT CODIGOCPS7, MEDICAMENTO FROM CPS7;" | tr '\n' ' ')"
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 1 ] && [ -s "${impressos[0]}" ] || e2e_falha "esperava uma impressão: $(ls "$WS_IMPRESSAO_PDF")"
texto=$(pdftotext -layout "${impressos[0]}" -)
echo "[e2e] receita impressa:"
sed 's/^/    /' <<<"$texto" | grep -v '^ *$'
grep -q "$PROXIMA" <<<"$texto" || e2e_falha "a receita não traz a nova paciente"
grep -q "${RECEITA_DELA[0]}" <<<"$texto" || e2e_falha "a receita não traz o medicamento da nova paciente"
grep -q "AMOXICILINA" <<<"$texto" && e2e_falha "a receita traz o medicamento do paciente anterior"
grep -q "$NOME" <<<"$texto" && e2e_falha "a receita traz o paciente anterior"
echo "[e2e] a receita é só da nova paciente"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
e2e_tabela_de_tempos
