# The parts "jornada" and "jornada_marcacao" of primeiro-uso.sh (sourced after the
# installation and its set-up, or on the one "jornada" hands on): the administrator makes
# his own professional a physician who attends outpatients in the professional registry;
# at the next start a new patient is registered at the reception through the patient
# registry by the keyboard ("jornada" ends there, handing its installation on); a later
# start reads the patient back in the registry as typed, books him on today's free slot
# of the physician's agenda (one the set-up file made) and registers his attendance from
# the booking. The physician's desk on that attendance is the part "consultorio"
# (consultorio.sh), on the installation "jornada_marcacao" hands on. After each run the database is read back, and the program's output holds no
# warning of Qt's. At the end a table of each step's time is printed (only read, never
# checked).
source tests/e2e/paciente-da-jornada.sh
if [ "$PARTE" = jornada ]; then
  e2e_roda equipe "$INICIAL" "$NOVA" "$CPF_MEDICO" "$CRM"
  medico=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MEDICOS WHERE A_MEDICOS = $medico AND AMB = 'S' AND TIPOCONSELHO = 'CRM' AND A_CREMEB = '$CRM' AND A_GRUPOM = 1 AND TRIM(ESPECIAL) = 'CM' AND A_CPF = '$CPF_MEDICO' AND APELIDO IS DISTINCT FROM '$CPF_MEDICO';")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM DEFPROF1 WHERE A_MEDICOS = $medico AND TRIM(ESPECIALIDADE) = 'CM';")" = 1 ] \
    || e2e_falha "o profissional do administrador não é médico do ambulatório: $(e2e_consulta "SELECT A_MEDICOS, AMB, TIPOCONSELHO, A_CREMEB, A_GRUPOM, ESPECIAL, A_CPF, APELIDO FROM MEDICOS;" | tr '\n' ' ')"
  echo "[e2e] o administrador é médico do ambulatório, CRM $CRM"

  e2e_roda recepcao "$NOVA" "$NOME" 90901 "$CPF" "$NASCIMENTO"
  codigopac=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$NOME' AND CONVENIO = 90901 AND A_CPF = '$CPF' AND NASC = DATE '1980-03-15';")
  [ -n "$codigopac" ] && [ "$(wc -l <<<"$codigopac")" = 1 ] \
    || e2e_falha "o paciente não foi gravado como digitado: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, A_CPF, NASC FROM PACIENTE;" | tr '\n' ' ')"
  echo "[e2e] paciente $codigopac gravado com nome, CPF e nascimento"
  e2e_confere_saidas 2
  # The physician and his registered patient, for the part that books him.
  e2e_entrega jornada_cadastro medico codigopac
  e2e_tabela_de_tempos
  return 0
fi

e2e_roda releitura "$NOVA" "$NOME" "$CPF" "$NASCIMENTO" "$codigopac" "$HORA"
# Today's attendance of the booking, outpatient, of the set-up's plan, by the physician in
# his specialty, its consultation priced by the plan's table.
codigocps=$(e2e_consulta "SELECT M.CODIGOCPS FROM MARCACAO M JOIN CPS1 C ON C.CODIGOCPS = M.CODIGOCPS WHERE M.CODIGOPAC = $codigopac AND M.DATA = CURRENT_DATE AND M.HORA = TIME '$HORA' AND M.STATUS = 2 AND C.MARCACAO = M.NUMERO AND C.CODIGOPLA = 1 AND C.CONVENIO = 90901 AND C.ESPECIALIDADE = 'CM' AND C.MEDRESP = $medico AND C.A_DATAFAT = CURRENT_DATE;")
[ -n "$codigocps" ] && [ "$(wc -l <<<"$codigocps")" = 1 ] \
  || e2e_falha "o atendimento da marcação não foi registrado: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, HORA, STATUS, CODIGOCPS FROM MARCACAO WHERE CODIGOPAC IS NOT NULL;" | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = $codigocps AND CODIGOAMB = '$CONSULTA' AND VALOR >= 85;")" = 1 ] \
  || e2e_falha "a consulta do atendimento não tem o preço do plano: $(e2e_consulta "SELECT CODIGOAMB, VALOR FROM CPS2 WHERE CODIGOCPS2 = $codigocps;" | tr '\n' ' ')"
echo "[e2e] atendimento $codigocps registrado da marcação das $HORA, com a consulta do plano"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
# The patient and his attendance as the reception leaves them, for the physician's desk
# (consultorio.sh) and the parts of primeiro-uso.sh that open the desks on them.
e2e_entrega jornada NOME codigopac codigocps
e2e_tabela_de_tempos
