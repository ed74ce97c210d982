#!/usr/bin/env bash
# End-to-end test of private patients' receipts, in two walks that run side by side, each
# on its own copy of the installation faturamento.sh hands on (the private plan with its
# prices, the user's department, his right to change a receipt's amount and the financial
# side's customer of the plan, from its set-up file; the company exporting private
# attendances and controlling its receipts, the administrator's professional a physician of
# the outpatients, made through the screens), with no rows of its own. The real program is
# driven under Xvfb by recibo.py, one run per step, and the databases are only read back
# after each. In both walks the reception registers the walk's private patient, he is
# booked on today's agenda and his attendance registered from the booking, its exam posted
# and its account priced through the attendance record.
#   dinheiro  that much for the cash walk's patient, the installation handed on
#   dinheiro_recibo  on the installation "dinheiro" hands on, a run issues the patient's
#             receipt through the record's receipts control and prints it (read back with
#             pdftotext: the patient, the amount in figures and in words); closing the
#             control exports the attendance to the financial database, read back with
#             isql-fb on that database. The next run reads the receipt back through the
#             same form and leaves the export as it was.
#   cartao    that much for the card walk's patient, the installation handed on
#   cartao_recibos  on the installation "cartao" hands on, a run pays the patient's account
#             partly in cash and the rest in credit-card instalments, every receipt printed
#             and the attendance exported.
# The program's output must hold no warning of Qt's. At the end a table of each step's
# time is printed (only read, never checked).
#   recibo.sh <build folder> dinheiro|dinheiro_recibo|cartao|cartao_recibos
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: recibo.sh <pasta do build> dinheiro|dinheiro_recibo|cartao|cartao_recibos}" && pwd)
PARTE=${2:?uso: recibo.sh <pasta do build> dinheiro|dinheiro_recibo|cartao|cartao_recibos}
case $PARTE in
  dinheiro) tela=550 ;;
  dinheiro_recibo) tela=555 ;;
  cartao) tela=560 ;;
  cartao_recibos) tela=565 ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# MEDICO, PLANO, CLIENTE and NATUREZA: the administrator's professional, the private plan,
# its customer in the financial database and the customer's nature of operation; the
# receipts' walks also their patient and his priced attendance (NOME, CPS and CODIGOPAC,
# CODIGOPAC_CARTAO and CPS_CARTAO).
if [ "$PARTE" = dinheiro_recibo ]; then
  e2e_retoma "$BUILD_DIR" "$tela" recibo_atendimento
elif [ "$PARTE" = cartao_recibos ]; then
  e2e_retoma "$BUILD_DIR" "$tela" recibo_cartao_atendimento
else
  e2e_retoma "$BUILD_DIR" "$tela" faturamento
fi

# The private patient of each part the reception registers and books today on the
# administrator's agenda (the example set-up file's slots): the first pays a consultation
# and an electrocardiogram in cash, the second a consultation and a chest X-ray, 350,00 of
# which 100,00 in cash and 250,00 in three credit instalments.
NOME="JOAO PAGA EM DINHEIRO" CPF_PACIENTE=12345678062 NASCIMENTO=10/04/1970 HORA=08:00
VALOR="120,00" EXTENSO="CENTO E VINTE REAIS"
NOME_CARTAO="MARIANA PAGA NO CARTAO" CPF_CARTAO=98765432029 NASCIMENTO_CARTAO=05/09/1985 HORA_CARTAO=08:30
TOTAL_CARTAO="350,00" EXTENSO_CARTAO="TREZENTOS E CINQUENTA REAIS" DINHEIRO="100,00" CARTAO="4 - Crédito Visa" CV=123456
export WS_E2E_ESPERA=20 E2E_ROTEIRO=recibo.py WS_E2E_PASSOS=$LOGS/passos.tsv

financeiro() {
  e2e_consulta "$1" finance
}

paciente() {
  local p
  p=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$1' AND CONVENIO = $PLANO AND A_CPF = '$2';")
  [ -n "$p" ] && [ "$(wc -l <<<"$p")" = 1 ] \
    || e2e_falha "o paciente $1 não foi gravado: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, CONVENIO, A_CPF FROM PACIENTE;" | tr '\n' ' ')"
  echo "$p"
}

# Today's attendance of the patient's booking, of the private plan, its consultation the
# principal procedure; its items as the account stored and priced them (code:quantity:
# value), its total and net amount.
atendimento() {
  local c
  c=$(e2e_consulta "SELECT C.CODIGOCPS FROM MARCACAO M JOIN CPS1 C ON C.CODIGOCPS = M.CODIGOCPS WHERE M.CODIGOPAC = $1 AND M.DATA = CURRENT_DATE AND M.HORA = TIME '$2' AND C.CONVENIO = $PLANO AND C.PRINCIPAL = '10101012';")
  [ -n "$c" ] && [ "$(wc -l <<<"$c")" = 1 ] \
    || e2e_falha "o atendimento da marcação das $2 não foi registrado: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, HORA, STATUS, CODIGOCPS FROM MARCACAO WHERE CODIGOPAC IS NOT NULL;" | tr '\n' ' ')"
  echo "$c"
}
conta() {
  local itens
  itens=$(e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || CAST(VALOR AS NUMERIC(12,2)) FROM CPS2 WHERE CODIGOCPS2 = $1 ORDER BY CODIGOAMB;" | tr '\n' ' ')
  [ "$itens" = "$2" ] || e2e_falha "a conta do atendimento $1: $itens (esperava $2)"
  [ "$(e2e_consulta "SELECT CAST(LIQUIDO AS NUMERIC(12,2)) FROM CPS1 WHERE CODIGOCPS = $1;")" = "$3" ] \
    || e2e_falha "o atendimento $1 não soma $3: $(e2e_consulta "SELECT VALORTOTAL, TOTALMATMED, DESCONTO, LIQUIDO FROM CPS1 WHERE CODIGOCPS = $1;" | tr '\n' ' ')"
}

# The cash walk: the first patient registered, booked, his attendance registered and
# priced.
parte_dinheiro() {
  e2e_roda recepcao "$NOVA" "$PLANO" "$NOME" "$CPF_PACIENTE" "$NASCIMENTO"
  CODIGOPAC=$(paciente "$NOME" "$CPF_PACIENTE")
  echo "[e2e] paciente particular $CODIGOPAC gravado no cadastro"
  e2e_roda chegada "$NOVA" "$NOME" "$CODIGOPAC" "$HORA" "$MEDICO" 20010010 ELETROCARDIOGRAMA
  CPS=$(atendimento "$CODIGOPAC" "$HORA")
  conta "$CPS" "10101012:1:100.00 20010010:1:20.00 " 120.00
  echo "[e2e] atendimento $CPS registrado da marcação: consulta e eletrocardiograma, R\$ $VALOR"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
  # The priced attendance before its receipt, for its receipt's walk and for the two desks
  # that export it at once.
  e2e_entrega recibo_atendimento MEDICO PLANO CLIENTE NATUREZA NOME CPS CODIGOPAC
}

# The cash walk's receipt issued, printed, exported and read back.
parte_dinheiro_recibo() {
  e2e_impressoes
  # The control opened on one cash receipt of the whole net amount, committed before the
  # closing exports the attendance, which has no receivable yet.
  e2e_le_recibo_aberto() {
    [ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS AND VALOR = 120 AND EXCLUIDO = 'N';")" = 1 ] \
      || e2e_falha "o recibo do controle aberto não está no servidor: $(e2e_consulta "SELECT INDICE, CPS, VALOR, EXCLUIDO FROM RECIBO;" | tr '\n' ' ')"
    [ "$(financeiro "SELECT COUNT(*) FROM CPR1 WHERE DOCUMENTO = '$CPS';")" = 0 ] \
      || e2e_falha "o atendimento foi exportado antes de o controle fechar: $(financeiro "SELECT NUMEROCPR, DOCUMENTO FROM CPR1;" | tr '\n' ' ')"
    ABERTO=1
  }
  ABERTO=
  e2e_roda recibo "$NOVA" "$NOME" "$CPS" "$VALOR" "$EXTENSO"
  [ -n "$ABERTO" ] || e2e_falha "o recibo não foi lido do servidor com o controle aberto"
  # One cash receipt of the whole net amount, under the patient, stamped by the user.
  [ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS AND CODIGOPAC = $CODIGOPAC AND VALOR = 120 AND FORMAP = '1 - Dinheiro' AND EXCLUIDO = 'N' AND A_NOME = '$NOME' AND USER1 = 1 AND CAST(VENCIMENTO AS DATE) = CURRENT_DATE;")" = 1 ] \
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
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
}

# The card walk: the second patient registered, booked, his attendance registered and
# priced.
parte_cartao() {
  e2e_roda recepcao "$NOVA" "$PLANO" "$NOME_CARTAO" "$CPF_CARTAO" "$NASCIMENTO_CARTAO"
  CODIGOPAC_CARTAO=$(paciente "$NOME_CARTAO" "$CPF_CARTAO")
  echo "[e2e] paciente particular $CODIGOPAC_CARTAO gravado no cadastro"
  e2e_roda chegada_cartao "$NOVA" "$NOME_CARTAO" "$CODIGOPAC_CARTAO" "$HORA_CARTAO" "$MEDICO" 32050038 "RX TORAX PA"
  CPS_CARTAO=$(atendimento "$CODIGOPAC_CARTAO" "$HORA_CARTAO")
  conta "$CPS_CARTAO" "10101012:1:100.00 32050038:1:250.00 " 350.00
  echo "[e2e] atendimento $CPS_CARTAO registrado da marcação: consulta e raio X, R\$ $TOTAL_CARTAO"
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 2))
  e2e_entrega recibo_cartao_atendimento MEDICO PLANO CLIENTE NATUREZA CODIGOPAC_CARTAO CPS_CARTAO
}

# The card walk's account paid partly in cash, the rest in card instalments.
parte_cartao_recibos() {

  e2e_impressoes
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
  [ ${#impressos[@]} = 4 ] || e2e_falha "esperava quatro impressões: $(ls "$WS_IMPRESSAO_PDF")"
  valores=()
  for i in 0 1 2 3; do
    n=$((i + 1))
    e2e_impresso "${impressos[$i]}" "recibo $n do cartão" "$NOME_CARTAO" "Atendimento:$CPS_CARTAO"
    frase=$(pdftotext -layout "${impressos[$i]}" - | tr -s ' \n' '  ')
    valor=$(grep -oE "Valor [0-9.]+,[0-9]{2}" <<<"$frase" | head -1)
    valores+=("${valor#Valor }")
    case ${valor#Valor } in
      100,00) extenso="CEM REAIS" ;;
      83,33) extenso="OITENTA E TRES REAIS E TRINTA E TRES CENTAVOS" ;;
      83,34) extenso="OITENTA E TRES REAIS E TRINTA E QUATRO CENTAVOS" ;;
      *) e2e_falha "recibo $n do cartão com o valor '$valor'" ;;
    esac
    grep -qF "importância de R\$ ${valor#Valor } ($extenso)" <<<"$frase" \
      || e2e_falha "o recibo $n do cartão não traz R\$ ${valor#Valor } ($extenso)"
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
  e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))
}

parte_$PARTE

e2e_tabela_de_tempos
