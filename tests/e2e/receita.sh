# The part "receita" of primeiro-uso.sh (sourced after the installation): at the
# physician's desk one patient's attendance is concluded with the "Receitas" tab current,
# the next patient's attendance is opened on it and "Receita" printed straight to the
# printer, which here files each print as a PDF. The print must carry the new patient and
# her drug, none of the previous patient's.

# Both attendances today, diagnosed, each with its drug; the second patient's under the
# same professional.
e2e_sql <<'SQL'
UPDATE CPS1 SET A_CID = 'J00' WHERE CODIGOCPS = 90901;
INSERT INTO PACIENTE (CODIGOPAC, A_NOME, CONVENIO, SEXO) VALUES (90902, 'MARIA SOUZA E2E', 90901, 'F');
INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, ESPECIALIDADE, A_DATAFAT, A_HORA, CODIGO, A_CODIGO1, A_CID)
SELECT 90902, 90902, 1, 90901, MEDICO, 'CM', CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1, 'J01' FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO CPS7 (CODIGOCPS7, MEDICAMENTO, NOME, TIPO_ADM, QUANTIDADE) VALUES (90901, 'AMOXICILINA 500MG', 'AMOXICILINA 500MG', 'USO ORAL', 1);
INSERT INTO CPS7 (CODIGOCPS7, MEDICAMENTO, NOME, TIPO_ADM, QUANTIDADE) VALUES (90902, 'PARACETAMOL GOTAS', 'PARACETAMOL GOTAS', 'USO ORAL', 1);
SQL

e2e_impressoes
e2e_sessao receita receita "$INICIAL" "$NOVA"
echo "[e2e] receita: $((SECONDS - inicio)) s"
e2e_confere_saidas 1

[ "$(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = 90901;")" = 4 ] \
  || e2e_falha "o primeiro atendimento não foi concluído: $(e2e_consulta "SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = 90901;")"
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 1 ] && [ -s "${impressos[0]}" ] || e2e_falha "esperava uma impressão: $(ls "$WS_IMPRESSAO_PDF")"
texto=$(pdftotext -layout "${impressos[0]}" -)
echo "[e2e] receita impressa:"
sed 's/^/    /' <<<"$texto" | grep -v '^ *$'
grep -q "MARIA SOUZA E2E" <<<"$texto" || e2e_falha "a receita não traz a nova paciente"
grep -q "PARACETAMOL GOTAS" <<<"$texto" || e2e_falha "a receita não traz o medicamento da nova paciente"
grep -q "AMOXICILINA" <<<"$texto" && e2e_falha "a receita traz o medicamento do paciente anterior"
grep -q "PACIENTE DE TESTE E2E" <<<"$texto" && e2e_falha "a receita traz o paciente anterior"
echo "[e2e] a receita é só da nova paciente"
