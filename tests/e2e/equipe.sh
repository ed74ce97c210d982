#!/usr/bin/env bash
# End-to-end test of the first day's staff, run on its own installation like the parts of
# primeiro-uso.sh, on what the new installation holds and the example set-up file loaded
# by ws-implanta, with no rows of its own: the administrator includes a physician in the
# professional registry with the council kind "CRM" and makes his account, and still
# opens the patient registry afterwards; the account gets its rights by the menu's
# caption with ws-acessos; the physician logs in with his first password and changes it.
# The real program is driven under Xvfb by equipe.py, one run per step, and the database
# is read back after each. The program's output must hold no warning of Qt's. At the end
# a table of each step's time is printed (only read, never checked).
#   equipe.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: equipe.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
e2e_prepara "$BUILD_DIR" 650
export WS_E2E_ESPERA=20 E2E_ROTEIRO=equipe.py WS_E2E_PASSOS=$LOGS/passos.tsv WS_E2E_SENHA=$TMP/senha-do-medico

NOME="RICARDO MENDES CLINICO" CPF=11144477735 CRM=45678 NOVA_MEDICO="Medico-$RANDOM$RANDOM"
# The physician's record, read while the program is open, before his account is made.
e2e_le_medico_gravado() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MEDICOS WHERE TIPOCONSELHO = 'CRM' AND A_CREMEB = '$1' AND UFCREMEB = 'BA';")" = 1 ] \
    || e2e_falha "o médico do CRM $1 não está no servidor antes de a conta ser feita: $(e2e_consulta "SELECT A_MEDICOS, A_NOME, TIPOCONSELHO, A_CREMEB FROM MEDICOS;" | tr '\n' ' ')"
}
e2e_roda profissional "$INICIAL" "$NOVA" "$NOME" "$CPF" "$CRM"
medico=$(e2e_consulta "SELECT A_MEDICOS FROM MEDICOS WHERE A_NOME = '$NOME' AND TIPOCONSELHO = 'CRM' AND A_CREMEB = '$CRM' AND UFCREMEB = 'BA' AND A_GRUPOM = 1 AND TRIM(ESPECIAL) = 'CM';")
[ -n "$medico" ] || e2e_falha "o médico não foi gravado como digitado: $(e2e_consulta "SELECT A_MEDICOS, A_NOME, TIPOCONSELHO, A_CREMEB, A_GRUPOM, ESPECIAL FROM MEDICOS;" | tr '\n' ' ')"
usuario=$(e2e_consulta "SELECT CODIGO FROM USUARIOS WHERE MEDICO = $medico AND FUNCAO = 'MEDICO' AND SOLICITASENHA = 'S' AND ATIVO = 'S';")
[ -n "$usuario" ] && [ -s "$WS_E2E_SENHA" ] || e2e_falha "a conta do médico não foi feita: $(e2e_consulta "SELECT CODIGO, MEDICO, FUNCAO FROM USUARIOS;" | tr '\n' ' ')"
echo "[e2e] médico $medico com o conselho CRM e a conta $usuario"

# The rights by the caption the physician sees in the menu, given by the tool on the
# database file once the administrator has left.
e2e_segue
"$BUILD_DIR/ws-acessos" "$TMP/dados/main.fdb" concede "$usuario" "Prontuário Eletivo/Emergência" todos >"$LOGS/acessos.log" 2>&1 \
  || { cat "$LOGS/acessos.log" >&2; e2e_falha "ws-acessos recusou o prontuário"; }
grep -q "Prontuário Médico liberado" "$LOGS/acessos.log" || e2e_falha "o prontuário não foi liberado: $(cat "$LOGS/acessos.log")"

e2e_roda medico "$usuario" "$(cat "$WS_E2E_SENHA")" "$NOVA_MEDICO" "$NOME"
[ "$(e2e_consulta "SELECT SOLICITASENHA FROM USUARIOS WHERE CODIGO = $usuario;")" = N ] \
  || e2e_falha "a senha do médico não foi trocada"
# His entry is stamped with its exit when he leaves.
e2e_segue
[ "$(e2e_consulta "SELECT COUNT(*) FROM LOGUSUARIO WHERE USUARIO = $usuario AND SAIDA > ENTRADA;")" = 1 ] \
  || e2e_falha "o médico não entrou: $(e2e_consulta "SELECT USUARIO, ENTRADA, SAIDA FROM LOGUSUARIO;" | tr '\n' ' ')"
echo "[e2e] o médico entrou com a primeira senha e a trocou"
e2e_tabela_de_tempos
