#!/usr/bin/env bash
# The set-up tool as an administrator runs it from the shell. Its first run gives a new
# installation the master user and company 1. Its unblock command makes the master user
# blocked by wrong passwords active again, with a new initial password and the change
# asked at the next login; a too short password or a database without the master user
# changes nothing. The user is blocked as the program blocks him: the real program, run
# under Xvfb by desbloqueio.py, refuses his mistyped password at the login until the
# tenth try blocks him; after the unblock it takes the new password and asks for its
# change. The database is only read back.
# The login waits longer before each try after a failure, also in a new run of the
# program (2.5 minutes over the ten tries), so the tries are made over several runs, each
# a part of its own that hands the installation on to the next, as a user comes back to
# the login later:
#   inicio       the installation, its company, the first login's change and tries 1 to 6
#   tentativas_7_8, tentativas_9_10   the next tries, the tenth blocking him
#   desbloqueio  the set-up tool's unblock and the login with its password
#   desbloqueio.sh <build folder> <part>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: desbloqueio.sh <pasta do build> <parte>}" && pwd)
PARTE=${2:?uso: desbloqueio.sh <pasta do build> <parte>}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
ADMIN=$BUILD_DIR/ws-primeiro-admin

# The installation's database through the server, as the program sees it; the side
# files the tool is tried on, on this machine.
consulta() {
  if [ -z "${2:-}" ] || [ "$2" = "$BANCO" ]; then
    e2e_consulta "$1"
  else
    isql-fb -user SYSDBA -q "$2" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'
  fi
}
falha() { echo "FALHA: $*" >&2; exit 1; }
linha() { consulta "SELECT ATIVO, SOLICITASENHA, SENHA FROM USUARIOS WHERE CODIGO = 1;" "${1:-$BANCO}" | tr '\n' ' '; }
# Each part searches its X display from a number of its own, so that it may run beside
# the other walks.
retoma() {
  e2e_retoma "$BUILD_DIR" "$1" "$2"
  BANCO=$TMP/dados/main.fdb
  export WS_E2E_ESPERA=40 E2E_ROTEIRO=desbloqueio.py WS_E2E_PASSOS=$LOGS/passos.tsv
}
# The refusal the box told, counted on the server while the login still shows: the tenth
# blocks the user.
e2e_le_tentativa() {
  E2E_TENTATIVA=$((E2E_TENTATIVA + 1))
  local esperada="S $E2E_TENTATIVA " lida
  [ "$E2E_TENTATIVA" -ge 10 ] && esperada="B 0 "
  lida=$(consulta "SELECT ATIVO, FALHASSENHA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' ')
  [ "$lida" = "$esperada" ] \
    || falha "na tentativa $E2E_TENTATIVA, com a caixa à vista, o servidor tinha '$lida' (esperava '$esperada'; um instante depois: '$(consulta "SELECT ATIVO, FALHASSENHA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' ')')"
}
# The run of the tries from $1 to $2 ends at the login, without the exit question.
bloqueia() {
  E2E_TENTATIVA=$(($1 - 1))
  E2E_SEM_SAIDA=1 e2e_roda bloqueia "$ERRADA" "$1" "$2"
  [ "$E2E_TENTATIVA" = "$2" ] || falha "o login contou $E2E_TENTATIVA tentativas de $1 a $2"
}
# The tries from $1 to $2 in one run of the program, and the failures it left stored.
tentativas() {
  bloqueia "$1" "$2"
  [ "$(consulta "SELECT ATIVO, FALHASSENHA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' ')" = "S $2 " ] \
    || falha "depois da tentativa $2: $(consulta "SELECT ATIVO, FALHASSENHA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' ')"
}

inicio() {
  # The installation's folder (TMP, LOGS, PROGRAMA), removed at the end; its X display is
  # searched from its own number.
  e2e_pasta "$BUILD_DIR" 710
  BANCO=$TMP/dados/main.fdb
  INICIAL=Primeira-123
  NOVA="Nova-$RANDOM$RANDOM"
  ERRADA="Errada-$RANDOM"
  export WS_E2E_ESPERA=40 E2E_ROTEIRO=desbloqueio.py WS_E2E_PASSOS=$LOGS/passos.tsv

  "$BUILD_DIR/ws-createdb" "$TMP/vazio.fdb" schema/main >/dev/null
  cp "$TMP/vazio.fdb" "$TMP/nomeada.fdb"
  # The installation as scripts/run makes it: its first run of the tool gives it the master
  # user and company 1.
  source scripts/lib/instalacao.sh
  WS_SENHA_ADMIN=$INICIAL ws_instala "$BUILD_DIR" "$TMP/dados" "$PROGRAMA" >"$LOGS/instalacao.log" 2>&1 \
    || { cat "$LOGS/instalacao.log" >&2; exit 1; }
  e2e_config_do_servidor
  # The first run also gives the installation its company 1: unnamed without a name, named
  # by WS_NOME_EMPRESA; a later run adds none.
  [ "$(consulta "SELECT COUNT(*) FROM EMPRESAS WHERE CODIGO = 1 AND RAZAOSOCIAL = '';")" = 1 ] \
    || falha "sem a empresa 1 sem nome: $(consulta "SELECT CODIGO, RAZAOSOCIAL FROM EMPRESAS;")"
  WS_SENHA_ADMIN=$INICIAL WS_NOME_EMPRESA="HOSPITAL E2E" "$ADMIN" "$TMP/nomeada.fdb" </dev/null >"$TMP/nomeada.txt"
  grep -q "^Empresa 1 criada: HOSPITAL E2E " "$TMP/nomeada.txt" || falha "saída: $(cat "$TMP/nomeada.txt")"
  WS_NOME_EMPRESA="OUTRA" "$ADMIN" "$TMP/nomeada.fdb" </dev/null >/dev/null
  [ "$(consulta "SELECT COUNT(*) FROM EMPRESAS WHERE RAZAOSOCIAL = 'HOSPITAL E2E';" "$TMP/nomeada.fdb")" = 1 ] \
    || falha "a empresa nomeada mudou ou faltou"
  [ "$(consulta "SELECT COUNT(*) FROM EMPRESAS;" "$TMP/nomeada.fdb")" = 1 ] \
    || falha "uma segunda execução criou outra empresa"

  # The administrator logs in, changes the initial password as asked, and leaves; later he
  # mistypes it at the login until it blocks him, as the program blocks a user.
  e2e_roda troca "$INICIAL" "$NOVA"
  [ "$(linha | cut -d' ' -f1-2)" = "S N" ] || falha "depois da troca: $(linha)"
  tentativas 1 6
  e2e_tabela_de_tempos
  e2e_entrega desbloqueio_6 ERRADA
}

tentativas_7_8() {
  retoma 715 desbloqueio_6
  tentativas 7 8
  e2e_tabela_de_tempos
  e2e_entrega desbloqueio_8 ERRADA
}

tentativas_9_10() {
  retoma 720 desbloqueio_8
  bloqueia 9 10
  [ "$(consulta "SELECT ATIVO, FALHASSENHA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' ')" = "B 0 " ] \
    || falha "o login não bloqueou o administrador: $(consulta "SELECT ATIVO, FALHASSENHA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' ')"
  [ "$(consulta "SELECT COUNT(*) FROM LOGUSUARIO WHERE USUARIO = 1 AND VERSAO CONTAINING '*';")" = 1 ] \
    || falha "o bloqueio não ficou no registro de entradas: $(consulta "SELECT USUARIO, VERSAO FROM LOGUSUARIO;" | tr '\n' ' ')"
  e2e_tabela_de_tempos
  e2e_entrega bloqueado
}

desbloqueio() {
  retoma 725 bloqueado
  bloqueado=$(linha)
  # The generated password's run takes a copy of the blocked installation; the chosen one's
  # the installation itself, whose program then logs in with it.
  cp "$BANCO" "$TMP/gerada.fdb"
  "$BUILD_DIR/ws-createdb" "$TMP/vazio.fdb" schema/main >/dev/null

  # A password shorter than the change form accepts is refused and nothing changes.
  if WS_SENHA_ADMIN=abc "$ADMIN" --desbloqueia "$BANCO" </dev/null >"$TMP/curta.txt" 2>&1; then
    falha "aceitou uma senha de 3 caracteres"
  fi
  grep -q "Comprimento de Senha minimo = 4 caracteres" "$TMP/curta.txt" || falha "mensagem: $(cat "$TMP/curta.txt")"
  [ "$(linha)" = "$bloqueado" ] || falha "a recusa mudou a linha: $(linha)"

  # A database without the master user: the tool says so and creates nobody.
  if "$ADMIN" --desbloqueia "$TMP/vazio.fdb" </dev/null >"$TMP/vazio.txt" 2>&1; then
    falha "desbloqueou num banco sem administrador"
  fi
  grep -q "não tem o administrador" "$TMP/vazio.txt" || falha "mensagem: $(cat "$TMP/vazio.txt")"
  [ "$(consulta "SELECT COUNT(*) FROM USUARIOS;" "$TMP/vazio.fdb")" = 0 ] \
    || falha "o banco sem administrador ganhou usuários"
  [ "$(consulta "SELECT COUNT(*) FROM EMPRESAS;" "$TMP/vazio.fdb")" = 0 ] \
    || falha "o desbloqueio criou uma empresa"

  # Generated password: shown once, active again, change asked, a new hash.
  "$ADMIN" --desbloqueia "$TMP/gerada.fdb" </dev/null >"$TMP/gerada.txt"
  grep -q "^Administrador desbloqueado: usuário 1, senha inicial [A-Za-z0-9]\{16\} " "$TMP/gerada.txt" \
    || falha "saída: $(cat "$TMP/gerada.txt")"
  read -r ativo pede hash <<<"$(linha "$TMP/gerada.fdb")"
  [ "$ativo" = S ] && [ "$pede" = S ] || falha "depois do desbloqueio: $(linha "$TMP/gerada.fdb")"
  [[ "$hash" == pbkdf2-sha256\$* ]] || falha "a senha não está guardada como hash: $hash"
  [ "$hash" != "$(awk '{ print $3 }' <<<"$bloqueado")" ] || falha "a senha continuou a mesma"

  # Chosen password (as scripts/run passes it): not printed; the next login takes it and
  # asks for the change at once.
  WS_SENHA_ADMIN=Escolhida-456 "$ADMIN" --desbloqueia "$BANCO" </dev/null >"$TMP/escolhida.txt"
  grep -q "Escolhida-456" "$TMP/escolhida.txt" && falha "a senha escolhida foi mostrada"
  [ "$(consulta "SELECT ATIVO FROM USUARIOS WHERE CODIGO = 1;")" = S ] || falha "continuou bloqueado: $(linha)"
  e2e_roda desbloqueado Escolhida-456 "$NOVA-2"
  [ "$(linha | cut -d' ' -f1-2)" = "S N" ] || falha "depois da troca da senha do desbloqueio: $(linha)"
  e2e_tabela_de_tempos
  echo "desbloqueio confere"
}

case "$PARTE" in
  inicio | tentativas_7_8 | tentativas_9_10 | desbloqueio) "$PARTE" ;;
  *) echo "parte desconhecida: $PARTE" >&2; exit 2 ;;
esac
