#!/usr/bin/env bash
# End-to-end test of a private patient's receipt, run on its own installation like the
# parts of primeiro-uso.sh: the walk's set-up file (ws-implanta) gives the private plan
# with its prices, the user's department, his right to change a receipt's amount and the
# financial side's customer of the plan; today's office attendances are put under the
# private plan and given two priced account items by SQL, as the reception and the billing
# leave them; then the real program is driven under Xvfb by recibo.py, one run per step.
# The first run ticks the company's export of private attendances on the company form
# and sets its controlled receipts on the form's parameter page (read back from the main
# database). The next one issues the receipt through the
# attendance record's receipts control and prints it (read back with pdftotext: the patient, the amount in figures and in words);
# closing the control exports the attendance to the financial database, read back with
# isql-fb on that database. The next run reads the receipt back through the same form and
# leaves the export as it was. The program's output must hold no warning of Qt's. At the
# end a table of each step's time is printed (only read, never checked).
#   recibo.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: recibo.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 550

NOME="PACIENTE DE TESTE E2E" CPS=90901
VALOR="120,00" EXTENSO="CENTO E VINTE REAIS"
PLANO=90913 CLIENTE=9093 NATUREZA=3011 DEPTOFIN=41
# The card payment: 350,00 of which 100,00 in cash and 250,00 in three credit instalments.
NOME_CARTAO="MARIANA PAGA NO CARTAO" CPS_CARTAO=90902 TOTAL_CARTAO="350,00"
EXTENSO_CARTAO="TREZENTOS E CINQUENTA REAIS" DINHEIRO="100,00" CARTAO="4 - Crédito Visa" CV=123456
export WS_E2E_ESPERA=20 E2E_ROTEIRO=recibo.py WS_E2E_PASSOS=$LOGS/passos.tsv

# The walk's set-up file gives the private plan (kind 13) with its prices, the reception's
# department with its financial department and the administrator in it, his right to
# change a receipt's amount and the financial side's customer of the plan, with its nature
# of operation and department. The account holds a consultation and an
# electrocardiogram, both charged, and its total as the account leaves it. The company's
# export of private attendances and its controlled receipts are set on the company form by
# the first run.
e2e_implanta tests/e2e/implantacao-recibo.txt
servico() { echo "(SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = '$1' AND TABELA = 10)"; }
e2e_sql <<SQL
UPDATE PACIENTE SET CONVENIO = $PLANO WHERE CODIGOPAC = 90901;
UPDATE CPS1 SET CONVENIO = $PLANO WHERE CODIGOCPS = $CPS;
INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, A_MEDICOS, QUANTIDADE, A_QUANTIDA, VALOR, COBRAR, DATA, HORA)
SELECT $CPS, $(servico 10101012), '10101012', MEDICO, 1, 1, 100, 'S', CURRENT_DATE, CURRENT_TIMESTAMP FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, A_MEDICOS, QUANTIDADE, A_QUANTIDA, VALOR, COBRAR, DATA, HORA)
SELECT $CPS, $(servico 20010010), '20010010', MEDICO, 1, 1, 20, 'S', CURRENT_DATE, CURRENT_TIMESTAMP FROM USUARIOS WHERE CODIGO = 1;
UPDATE CPS1 SET VALORTOTAL = 120, TOTALMATMED = 0 WHERE CODIGOCPS = $CPS;
-- Another private patient's attendance of today, its account of 350 to be paid partly in
-- cash and the rest by credit card.
INSERT INTO PACIENTE (CODIGOPAC, A_NOME, CONVENIO, SEXO) VALUES (90902, '$NOME_CARTAO', $PLANO, 'F');
INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, ESPECIALIDADE, A_DATAFAT, A_HORA, CODIGO, A_CODIGO1, VALORTOTAL, TOTALMATMED)
SELECT $CPS_CARTAO, 90902, 1, $PLANO, MEDICO, 'CM', CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1, 350, 0 FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, A_MEDICOS, QUANTIDADE, A_QUANTIDA, VALOR, COBRAR, DATA, HORA)
SELECT $CPS_CARTAO, $(servico 10101012), '10101012', MEDICO, 1, 1, 300, 'S', CURRENT_DATE, CURRENT_TIMESTAMP FROM USUARIOS WHERE CODIGO = 1;
INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, CODIGOAMB, A_MEDICOS, QUANTIDADE, A_QUANTIDA, VALOR, COBRAR, DATA, HORA)
SELECT $CPS_CARTAO, $(servico 20010010), '20010010', MEDICO, 1, 1, 50, 'S', CURRENT_DATE, CURRENT_TIMESTAMP FROM USUARIOS WHERE CODIGO = 1;
SQL
[ "$(e2e_consulta "SELECT COUNT(*) FROM CONVENIO WHERE CONVENIO = $PLANO AND PARTICULAR = 'S' AND FROMCONVENIO = 13;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM USUARIOS U JOIN DEPTO D ON D.DEPTO = U.DEPTO WHERE U.CODIGO = 1 AND D.DEPTOFIN = $DEPTOFIN;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM USUARIOCONFIG WHERE USUARIO = 1 AND UPPER(PARAMETRO) = 'DESCONTOPARTICULAR' AND VALOR = 'S';")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM CADASTRO WHERE FORNECEDOR = $CLIENTE AND CONVENIO = $PLANO AND CUSTOS = $NATUREZA;" stock)" = 1 ] \
  || e2e_falha "a implantação do recibo não deu o plano particular, o departamento, o desconto do usuário ou o cliente"
echo "[e2e] plano particular $PLANO, departamento do usuário, desconto do caixa e cliente $CLIENTE da implantação"

financeiro() {
  isql-fb -user SYSDBA -q "$TMP/dados/finance.fdb" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'
}

e2e_roda empresa "$INICIAL" "$NOVA"
[ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESAS WHERE EXPCPSPARTICULAR = 'S';")" -ge 1 ] \
  || e2e_falha "a empresa não exporta os atendimentos particulares: $(e2e_consulta "SELECT CODIGO, EXPCPSPARTICULAR FROM EMPRESAS;" | tr '\n' ' ')"
echo "[e2e] a empresa exporta os atendimentos particulares ao financeiro"
[ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = 'VORSTAL' AND UPPER(PARAMETRO) = 'RECIBOCONTROLADO2' AND VALOR = 'S';")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESACONFIG WHERE UPPER(PARAMETRO) = 'RECIBOCONTROLADO2';")" = 1 ] \
  || e2e_falha "os recibos controlados não foram ligados: $(e2e_consulta "SELECT SISTEMA, PARAMETRO, VALOR FROM EMPRESACONFIG WHERE UPPER(PARAMETRO) STARTING WITH 'RECIBO';" | tr '\n' ' ')"
echo "[e2e] a empresa controla os recibos (ReciboControlado2 = S nos parâmetros)"

e2e_impressoes
e2e_roda recibo "$NOVA" "$NOME" "$CPS" "$VALOR" "$EXTENSO"
# One cash receipt of the whole net amount, under the patient, stamped by the user.
[ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS AND CODIGOPAC = 90901 AND VALOR = 120 AND FORMAP = '1 - Dinheiro' AND EXCLUIDO = 'N' AND A_NOME = '$NOME' AND USER1 = 1 AND CAST(VENCIMENTO AS DATE) = CURRENT_DATE;")" = 1 ] \
  || e2e_falha "o recibo não foi gravado: $(e2e_consulta "SELECT INDICE, CPS, CODIGOPAC, VALOR, FORMAP, EXCLUIDO, A_NOME, USER1 FROM RECIBO;" | tr '\n' ' ')"
recibo=$(e2e_consulta "SELECT INDICE FROM RECIBO WHERE CPS = $CPS;")
echo "[e2e] recibo nº $recibo de R\$ $VALOR em dinheiro gravado"
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 1 ] && [ -s "${impressos[0]}" ] || e2e_falha "esperava uma impressão: $(ls "$WS_IMPRESSAO_PDF")"
texto=$(pdftotext -layout "${impressos[0]}" -)
echo "[e2e] recibo impresso:"
sed 's/^/    /' <<<"$texto" | grep -v '^ *$'
for valor in "$NOME" "$VALOR" "$EXTENSO" "Atendimento:$CPS" "Nº$recibo"; do
  grep -qi "$valor" <<<"$texto" || e2e_falha "o recibo impresso não traz '$valor'"
done
echo "[e2e] recibo impresso com o paciente, o valor em algarismos e por extenso"
# The receivable of the attendance under the plan's customer: one instalment and its
# cost row, in cash, due on the attendance's day.
[ "$(financeiro "SELECT COUNT(*) FROM CPR1 WHERE DOCUMENTO = '$CPS';")" = 1 ] \
  && [ "$(financeiro "SELECT COUNT(*) FROM CPR1 WHERE DOCUMENTO = '$CPS' AND TIPO = 'R' AND CLIFOR = $CLIENTE AND CUSTOS = $NATUREZA AND VALOR = 120 AND FORMAPAG = '1 - Dinheiro' AND USER1 = 1 AND DESCRICAO = 'Referente a CPS: $CPS do Paciente $NOME';")" = 1 ] \
  || e2e_falha "o atendimento não foi exportado ao financeiro: $(financeiro "SELECT NUMEROCPR, DOCUMENTO, TIPO, CLIFOR, CUSTOS, VALOR, FORMAPAG, DESCRICAO FROM CPR1;" | tr '\n' ' ')"
cpr=$(financeiro "SELECT NUMEROCPR FROM CPR1 WHERE DOCUMENTO = '$CPS';")
[ "$(financeiro "SELECT COUNT(*) FROM CPR2 WHERE NUMEROCPR = $cpr;")" = 1 ] \
  && [ "$(financeiro "SELECT COUNT(*) FROM CPR2 WHERE NUMEROCPR = $cpr AND PARCELA = 120 AND TIPODOC = '1 - Dinheiro' AND CAST(VENCIMENTO AS DATE) = CURRENT_DATE AND DATABAIXA IS NULL;")" = 1 ] \
  || e2e_falha "a parcela do financeiro não confere: $(financeiro "SELECT NUMERO, NUMEROCPR, PARCELA, TIPODOC, VENCIMENTO FROM CPR2;" | tr '\n' ' ')"
[ "$(financeiro "SELECT COUNT(*) FROM CPR3 WHERE NUMEROCPR = $cpr AND VALOR = 120 AND CUSTOS = $NATUREZA AND INDICECPR2 = (SELECT NUMERO FROM CPR2 WHERE NUMEROCPR = $cpr);")" = 1 ] \
  || e2e_falha "o custo da parcela não confere: $(financeiro "SELECT SEQUENCIA, NUMEROCPR, DEPTO, CUSTOS, VALOR, INDICECPR2 FROM CPR3;" | tr '\n' ' ')"
echo "[e2e] atendimento exportado ao financeiro: conta a receber $cpr do cliente $CLIENTE, uma parcela de R\$ $VALOR"

e2e_roda releitura "$NOVA" "$NOME" "$CPS" "$VALOR" "$EXTENSO" "$recibo"
# Read back, the receipt is the same one and the export did not launch again.
[ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS AND INDICE = $recibo AND VALOR = 120 AND EXCLUIDO = 'N';")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS;")" = 1 ] \
  || e2e_falha "o recibo mudou depois do reinício: $(e2e_consulta "SELECT INDICE, VALOR, FORMAP, EXCLUIDO FROM RECIBO;" | tr '\n' ' ')"
[ "$(financeiro "SELECT COUNT(*) FROM CPR1 WHERE DOCUMENTO = '$CPS' AND VALOR = 120;")" = 1 ] \
  && [ "$(financeiro "SELECT COUNT(*) FROM CPR2;")" = 1 ] \
  || e2e_falha "a conta a receber mudou depois do reinício: $(financeiro "SELECT NUMEROCPR, DOCUMENTO, VALOR FROM CPR1;" | tr '\n' ' ')"
echo "[e2e] recibo relido pelo formulário; a conta a receber segue única"

e2e_roda cartao "$NOVA" "$NOME_CARTAO" "$CPS_CARTAO" "$TOTAL_CARTAO" "$EXTENSO_CARTAO" "$DINHEIRO" "$CARTAO" 3 "$CV"
# The cash receipt cut to 100,00 and three instalments of the card, the last taking the
# odd cent, due a month apart, each with the verification code.
recibos() {
  e2e_consulta "SELECT REPLACE(FORMAP, ' ', '_') || '|' || CAST(VALOR AS NUMERIC(12,2)) || '|' || CAST(VENCIMENTO AS DATE) AS R FROM RECIBO WHERE CPS = $CPS_CARTAO AND EXCLUIDO = 'N' ORDER BY INDICE;"
}
echo "[e2e] recibos do cartão: $(recibos | tr '\n' ' ')"
[ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS_CARTAO;")" = 4 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS_CARTAO AND FORMAP = '1 - Dinheiro' AND VALOR = 100;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT CAST(LIST(CAST(VALOR AS NUMERIC(12,2)), ',') AS VARCHAR(100)) FROM (SELECT VALOR FROM RECIBO WHERE CPS = $CPS_CARTAO AND FORMAP = '$CARTAO' AND CODIGOVERIFICACAO = '$CV' ORDER BY INDICE);")" = "83.33,83.33,83.34" ] \
  || e2e_falha "as parcelas do cartão não conferem: $(recibos | tr '\n' ' ')"
# Every receipt printed, each with its amount in figures and in words: one a print.
impressos=("$WS_IMPRESSAO_PDF"/*.pdf)
[ ${#impressos[@]} = 5 ] || e2e_falha "esperava mais quatro impressões: $(ls "$WS_IMPRESSAO_PDF")"
valores=()
for i in 1 2 3 4; do
  e2e_impresso "${impressos[$i]}" "recibo $i do cartão" "$NOME_CARTAO" "Atendimento:$CPS_CARTAO"
  frase=$(pdftotext -layout "${impressos[$i]}" - | tr -s ' \n' '  ')
  valor=$(grep -oE "Valor [0-9.]+,[0-9]{2}" <<<"$frase" | head -1)
  valores+=("${valor#Valor }")
  case ${valor#Valor } in
    100,00) extenso="CEM REAIS" ;;
    83,33) extenso="OITENTA E TRES REAIS E TRINTA E TRES CENTAVOS" ;;
    83,34) extenso="OITENTA E TRES REAIS E TRINTA E QUATRO CENTAVOS" ;;
    *) e2e_falha "recibo $i do cartão com o valor '$valor'" ;;
  esac
  grep -qF "importância de R\$ ${valor#Valor } ($extenso)" <<<"$frase" \
    || e2e_falha "o recibo $i do cartão não traz R\$ ${valor#Valor } ($extenso)"
done
[ "$(printf '%s\n' "${valores[@]}" | sort | tr '\n' ' ')" = "100,00 83,33 83,33 83,34 " ] \
  || e2e_falha "os recibos impressos valem ${valores[*]}"
# The receivable of the attendance: its instalments are the receipts, amount, due date and
# form one by one.
parcelas() {
  financeiro "SELECT REPLACE(TIPODOC, ' ', '_') || '|' || CAST(PARCELA AS NUMERIC(12,2)) || '|' || CAST(VENCIMENTO AS DATE) AS R FROM CPR2 WHERE NUMEROCPR IN (SELECT NUMEROCPR FROM CPR1 WHERE DOCUMENTO = '$CPS_CARTAO') ORDER BY VENCIMENTO, NUMERO;"
}
echo "[e2e] parcelas no financeiro: $(parcelas | tr '\n' ' ')"
[ "$(financeiro "SELECT COUNT(*) FROM CPR1 WHERE DOCUMENTO = '$CPS_CARTAO' AND TIPO = 'R' AND CLIFOR = $CLIENTE;")" -ge 1 ] \
  || e2e_falha "o atendimento do cartão não foi exportado: $(financeiro "SELECT NUMEROCPR, DOCUMENTO, CLIFOR, VALOR FROM CPR1;" | tr '\n' ' ')"
[ "$(parcelas | sort)" = "$(recibos | sort)" ] \
  || e2e_falha "as parcelas do financeiro não são os recibos"
echo "[e2e] 250,00 em três parcelas do cartão, 83,33, 83,33 e 83,34, iguais nos recibos, nas impressões e no financeiro"
e2e_confere_saidas 4

e2e_tabela_de_tempos
