# The part "jornada" of primeiro-uso.sh (sourced after the installation): a new patient
# registered at the reception through the patient registry by the keyboard, then a later
# start reads the patient back in the registry as typed. The physician's desk on that
# patient is the part "consultorio" (consultorio.sh), on the installation this part hands
# on. After each run the database is read back, and the program's output holds no
# warning of Qt's. At the end a table of each step's time is printed (only read, never
# checked).
source tests/e2e/paciente-da-jornada.sh
e2e_roda recepcao "$INICIAL" "$NOVA" "$NOME" 90901 "$CPF" "$NASCIMENTO"
codigopac=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$NOME' AND CONVENIO = 90901 AND A_CPF = '$CPF' AND NASC = DATE '1980-03-15';")
[ -n "$codigopac" ] && [ "$(wc -l <<<"$codigopac")" = 1 ] \
  || e2e_falha "o paciente não foi gravado como digitado: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, A_CPF, NASC FROM PACIENTE;" | tr '\n' ' ')"
echo "[e2e] paciente $codigopac gravado com nome, CPF e nascimento"

e2e_roda releitura "$NOVA" "$NOME" "$CPF" "$NASCIMENTO"
e2e_confere_saidas 2
# The patient as the reception leaves him, for the physician's desk (consultorio.sh).
e2e_entrega jornada
e2e_tabela_de_tempos
