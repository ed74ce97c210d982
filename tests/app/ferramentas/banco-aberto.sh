#!/usr/bin/env bash
# The tools beside a process that holds the embedded databases open: isql-fb, started with
# the settings the programs share, keeps an attachment to each database and a transaction
# open for the whole run, as a running workstation does. ws-acessos grants, ws-implanta
# loads the example set-up file and ws-primeiro-admin unblocks the administrator meanwhile,
# and the holder reads what they stored. A holder started with the engine's default
# settings keeps the file to itself: the tool then says in Portuguese to close it.
#   banco-aberto.sh <build folder>
set -euo pipefail
source "$(dirname "$0")/comum.sh"
DADOS=$TMP/dados
for b in main stock cep; do
  espera_ok "$BUILD_DIR/ws-createdb" "$DADOS/$b.fdb" "schema/$b"
done
espera_ok "$BUILD_DIR/ws-primeiro-admin" "$DADOS/main.fdb"
MOTOR=$XDG_CACHE_HOME/workstation/firebird
[ -s "$MOTOR/firebird.conf" ] || falha "as configurações do motor não foram escritas em $MOTOR"

# A holder of the three databases: its first statement opens a transaction it keeps until
# the tools are done; then it reads back in a new one.
FIFO=$TMP/segura
mkfifo "$FIFO.main"
segura() {
  FIREBIRD=$MOTOR isql-fb -user SYSDBA -q "$DADOS/$1.fdb" <"$FIFO.$1" >"$TMP/segura-$1.log" 2>&1 &
  exec {fd}>"$FIFO.$1"
  echo "SELECT COUNT(*) FROM RDB\$RELATIONS;" >&$fd
  eval "SEGURA_$1=$fd"
}
mkfifo "$FIFO.stock"
segura main
segura stock
sleep 1

espera_ok "$BUILD_DIR/ws-acessos" "$DADOS/main.fdb" concede 1 "Cadastro de Pacientes" todos
contem "Pacientes liberado"
# A misspelt program grants nothing, even with --registra, and names the nearest ones; the
# side bar's caption grants the desk's program; the history says who did what.
roda "$BUILD_DIR/ws-acessos" "$DADOS/main.fdb" concede 1 Cobranca --registra
[ "$STATUS" -ne 0 ] || falha "ws-acessos concedeu um programa que não existe: $SAIDA"
contem 'O programa "Cobranca" não é pedido por nenhum programa desta estação: nada foi concedido.'
contem '"Cobranças Especiais MatMed"'
roda "$BUILD_DIR/ws-acessos" "$DADOS/main.fdb" concede 1 Pacientes incluri
[ "$STATUS" -eq 2 ] || falha "ws-acessos aceitou o direito incluri: $SAIDA"
contem "Direito desconhecido: incluri: quis dizer incluir?"
espera_ok "$BUILD_DIR/ws-acessos" "$DADOS/main.fdb" concede 1 "Eletivo Emergência" incluir
contem "Prontuário Médico liberado (incluir)"
espera_ok "$BUILD_DIR/ws-acessos" "$DADOS/main.fdb" revoga 1 "Eletivo Emergência"
espera_ok "$BUILD_DIR/ws-acessos" "$DADOS/main.fdb" historico 1
contem "concedido  usuário 1  Pacientes: incluir, alterar, excluir, imprimir  (por $(id -un))"
contem "concedido  usuário 1  Prontuário Médico: incluir"
contem "revogado   usuário 1  Prontuário Médico  (por $(id -un))"
espera_ok "$BUILD_DIR/ws-implanta" "$DADOS/main.fdb" scripts/implantacao-exemplo.txt
contem "0 recusada(s)"
espera_ok "$BUILD_DIR/ws-primeiro-admin" --desbloqueia "$DADOS/main.fdb"
contem "Administrador desbloqueado"

# The holder's new transaction sees what they committed.
echo "COMMIT; SET LIST ON; SELECT COUNT(*) AS ACESSOS FROM ACESSOSM WHERE OPERADOR = 1; SELECT COUNT(*) AS GRUPOS FROM GRUPOMED; EXIT;" >&$SEGURA_main
echo "COMMIT; SET LIST ON; SELECT COUNT(*) AS PRODUTOS FROM PRODUTOS; EXIT;" >&$SEGURA_stock
exec {SEGURA_main}>&- {SEGURA_stock}>&-
wait
grep -q "ACESSOS *1" "$TMP/segura-main.log" || falha "o processo aberto não leu o acesso: $(cat "$TMP/segura-main.log")"
grep -q "GRUPOS *[1-9]" "$TMP/segura-main.log" || falha "o processo aberto não leu os grupos: $(cat "$TMP/segura-main.log")"
grep -q "PRODUTOS *[1-9]" "$TMP/segura-stock.log" || falha "o processo aberto não leu os produtos: $(cat "$TMP/segura-stock.log")"
grep -q "Statement failed" "$TMP/segura-main.log" "$TMP/segura-stock.log" && falha "o processo aberto falhou"

# A program started with the engine's default settings keeps the file to itself.
mkfifo "$FIFO.exclusivo"
env -u FIREBIRD isql-fb -user SYSDBA -q "$DADOS/main.fdb" <"$FIFO.exclusivo" >"$TMP/exclusivo.log" 2>&1 &
exec {EXCLUSIVO}>"$FIFO.exclusivo"
echo "SELECT COUNT(*) FROM RDB\$RELATIONS;" >&$EXCLUSIVO
sleep 1
roda "$BUILD_DIR/ws-acessos" "$DADOS/main.fdb" lista 1
[ "$STATUS" -ne 0 ] || falha "ws-acessos abriu um banco preso a outro processo: $SAIDA"
contem "O banco está aberto por um programa que não o compartilha com outros processos"
contem "feche esse programa e rode de novo"
echo "EXIT;" >&$EXCLUSIVO
exec {EXCLUSIVO}>&-
wait
echo "ok"
