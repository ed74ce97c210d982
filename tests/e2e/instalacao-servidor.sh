#!/usr/bin/env bash
# End-to-end test of an installation on a Firebird server as the README's server steps
# make it, on a server of its own on loopback: every database of [sgbd] created with
# ws-createdb from its schema folder, the first administrator and the company with
# ws-primeiro-admin, the set-up file (written from the example file, as the README tells
# the IT person to) with ws-implanta, each given the server's database and the credentials
# of ISC_USER and ISC_PASSWORD; then the workstation's config.ini names the server's
# databases, and while the administrator is logged in (the real program under Xvfb, driven
# by programa-aberto.py) ws-acessos grants the rights of the README's step on the server,
# read back there. Then the hospital's first stay on that installation, through the
# screens: a patient registered and admitted in a bed of the set-up (admissao.py), the
# physician's discharge report with its kind and reason picked from the lists the schema
# seeds, and the discharge confirmed on the attendance record (alta.py); each save read
# back from an attachment of the test's own while the program still runs. Last, the
# administrator unblocked on the server as the README says.
# It runs in four parts, each on the databases the one before hands on, each on a server
# of its own: "instalacao" (the server's installation), "acessos" (the rights, the patient
# registered), "admissao" (the patient admitted) and "estadia" (the discharge report, the
# discharge and the unblocking).
#   instalacao-servidor.sh <build folder> instalacao|acessos|admissao|estadia
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: instalacao-servidor.sh <pasta do build> instalacao|acessos|admissao|estadia}" && pwd)
PARTE=${2:?uso: instalacao-servidor.sh <pasta do build> instalacao|acessos|admissao|estadia}
case $PARTE in instalacao|acessos|admissao|estadia) ;; *) echo "parte desconhecida: $PARTE" >&2; exit 2;; esac
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
source scripts/lib/fbserver.sh
# A server of the part's own, not the one of scripts/test, started before the part's
# folder so that the walk takes it (and its end stops it); nothing but this server opens
# its databases, so it keeps its lock files to itself.
trap fbserver_stop EXIT
FBSERVER_TRAVAS_PROPRIAS=1 fbserver_start >"${TMPDIR:-/tmp}/ws-servidor-$$.log"
E2E_SERVIDOR_PROPRIO=1
case $PARTE in
  instalacao) e2e_pasta "$BUILD_DIR" 780 ;;
  acessos) e2e_retoma "$BUILD_DIR" 782 servidor_instalado ;;
  admissao) e2e_retoma "$BUILD_DIR" 785 servidor_cadastrada ;;
  estadia) e2e_retoma "$BUILD_DIR" 790 servidor_internada ;;
esac
mv "${TMPDIR:-/tmp}/ws-servidor-$$.log" "$LOGS/servidor.log"
export WS_E2E_ESPERA=20 E2E_ROTEIRO=programa-aberto.py WS_E2E_PASSOS=$LOGS/passos.tsv
export WS_E2E_PRONTO=$TMP/programa-pronto WS_E2E_FEITO=$TMP/ferramentas-feitas
[ "$PARTE" = instalacao ] && { INICIAL="Inicial-$RANDOM$RANDOM" NOVA="Nova-$RANDOM$RANDOM"; }
# The databases where the walks' read-backs (e2e_consulta) find them.
NO_SERVIDOR=$WS_TEST_FB_SERVER:$TMP/dados
mkdir -p "$TMP/dados"

if [ "$PARTE" = instalacao ]; then
  # The README's step 2, with the credentials in the shell.
  (
    export ISC_USER=$WS_TEST_FB_USER ISC_PASSWORD=$WS_TEST_FB_PASSWORD
    # The databases do not depend on one another: they are created side by side, each
    # creation waiting on the disk far more than on a processor.
    criacoes=()
    for b in main stock images finance accounting assets cep pacs; do
      "$BUILD_DIR/ws-createdb" "$NO_SERVIDOR/$b.fdb" "schema/$b" >"$LOGS/criacao-$b.log" 2>&1 &
      criacoes+=("$!:$b")
    done
    criadas=1
    for c in "${criacoes[@]}"; do
      wait "${c%%:*}" || { criadas=0; echo "ws-createdb falhou em ${c#*:}:"; }
      cat "$LOGS/criacao-${c#*:}.log"
    done
    [ $criadas = 1 ]
    WS_SENHA_ADMIN=$INICIAL WS_NOME_EMPRESA="HOSPITAL DO SERVIDOR" "$BUILD_DIR/ws-primeiro-admin" "$NO_SERVIDOR/main.fdb"
    cp scripts/implantacao-exemplo.txt "$TMP/implantacao-do-hospital.txt"
    "$BUILD_DIR/ws-implanta" "$NO_SERVIDOR/main.fdb" "$TMP/implantacao-do-hospital.txt" | tail -1
  ) >"$LOGS/instalacao.log" 2>&1 || { cat "$LOGS/instalacao.log" >&2; e2e_falha "a instalação no servidor falhou"; }
  grep -q "Empresa 1 criada: HOSPITAL DO SERVIDOR" "$LOGS/instalacao.log" || e2e_falha "a empresa não foi criada: $(cat "$LOGS/instalacao.log")"
  grep -q " 0 recusada(s)" "$LOGS/instalacao.log" || e2e_falha "ws-implanta recusou linhas: $(cat "$LOGS/instalacao.log")"

  # The README's step 3: every key of [sgbd] on its database of the server.
  (umask 077
   {
     echo "[sgbd]"
     echo "usuario=$WS_TEST_FB_USER"
     echo "senha=$WS_TEST_FB_PASSWORD"
     echo "senharelatorio=$WS_TEST_FB_RELATORIO_PASSWORD"
     echo "cripto=0"
     for par in fatura:main almoxa:stock imagens:images financeiro:finance contabil:accounting patrim:assets cep:cep pacsdb:pacs; do
       echo "${par%%:*}=$NO_SERVIDOR/${par#*:}.fdb"
     done
     echo "[main]"
     echo "fuso=America/Sao_Paulo"
   } >"$PROGRAMA/config.ini")
  e2e_entrega servidor_instalado
  echo "[e2e] instalado no servidor"
  exit 0
fi

if [ "$PARTE" = acessos ]; then
  ferramentas() {
    local status=0
    e2e_espera_programa_aberto "$TMP/status" || return 0
    # The README's grant, to the administrator: the one account a new installation has
    # (the README's user 7 does not exist yet).
    { ISC_USER=$WS_TEST_FB_USER ISC_PASSWORD=$WS_TEST_FB_PASSWORD \
        "$BUILD_DIR/ws-acessos" "$NO_SERVIDOR/main.fdb" concede 1 "Prontuário Eletivo/Emergência" todos &&
      ISC_USER=$WS_TEST_FB_USER ISC_PASSWORD=$WS_TEST_FB_PASSWORD \
        "$BUILD_DIR/ws-acessos" "$NO_SERVIDOR/main.fdb" concede 1 "Cadastro de Pacientes" todos
    } >"$LOGS/acessos.log" 2>&1 || status=1
    echo "$status" >"$TMP/status"
    touch "$WS_E2E_FEITO"
  }
  ferramentas &
  ajudante=$!
  e2e_roda aberto "$INICIAL" "$NOVA"
  wait "$ajudante"
  [ "$(cat "$TMP/status")" = 0 ] || e2e_falha "ws-acessos falhou no servidor: $(cat "$LOGS/acessos.log")"
  [ "$(e2e_consulta "SELECT INCLUIR || ALTERAR || EXCLUIR || IMPRIMIR FROM ACESSOSM WHERE OPERADOR = 1 AND PROGRAMA = 'Pacientes';")" = SSSS ] \
    || e2e_falha "o acesso não está no servidor: $(cat "$LOGS/acessos.log")"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM ACESSOSM WHERE OPERADOR = 1 AND PROGRAMA = 'Prontuário Médico' AND INCLUIR || ALTERAR || EXCLUIR || IMPRIMIR = 'SSSS';")" = 1 ] \
    || e2e_falha "o acesso ao prontuário não está no servidor: $(cat "$LOGS/acessos.log")"
  # The exit stamp is written as the program leaves: it is read once the run has ended.
  e2e_segue
  [ "$(e2e_consulta "SELECT COUNT(*) FROM LOGUSUARIO WHERE USUARIO = 1 AND SAIDA > ENTRADA;")" = 1 ] \
    || e2e_falha "o administrador não entrou e saiu pelo servidor"
  echo "[e2e] direitos dados no servidor com o programa aberto"

  # The first stay, on the set-up's ward and beds and plan: registered, admitted, reported
  # and discharged through the screens, each run's saves read at its exit question, with
  # the program still open.
  e2e_leitos
  NOME="MARIA DO SERVIDOR" CPF=11144477735 NASCIMENTO=21/07/1961 IDENTIDADE=7654321 ENDERECO="RUA DO SERVIDOR, 30"
  PRINCIPAL_PROC=10101039 CID=J18
  MEDICO=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
  export E2E_ROTEIRO=admissao.py
  e2e_roda cadastro "$NOVA" "$NOME" 90901 "$CPF" "$NASCIMENTO" "$IDENTIDADE" "$ENDERECO"
  e2e_confere_cadastrada "$NOME" 90901 "$CPF" 1961-07-21 "$IDENTIDADE" "$ENDERECO"
  e2e_entrega servidor_cadastrada NOME CODIGOPAC MEDICO PRINCIPAL_PROC CID E2E_ALA E2E_LEITO1 E2E_LEITO2 E2E_COD_ALA \
    E2E_COD_LEITO1 E2E_COD_LEITO2 E2E_TRATAMENTO
  e2e_tabela_de_tempos
  exit 0
fi

if [ "$PARTE" = admissao ]; then
  export E2E_ROTEIRO=admissao.py
  e2e_roda admissao "$NOVA" 90901 "$CODIGOPAC" "$NOME" "$MEDICO" "$PRINCIPAL_PROC" "$CID" "$E2E_ALA" "$E2E_LEITO2"
  e2e_confere_internada 90901 "$PRINCIPAL_PROC" "$CID"
  e2e_entrega servidor_internada NOME CPS CODIGOPAC MEDICO E2E_ALA E2E_LEITO1 E2E_LEITO2 E2E_COD_ALA E2E_COD_LEITO1 E2E_COD_LEITO2 E2E_TRATAMENTO
  e2e_tabela_de_tempos
  exit 0
fi

# The stay handed on: the physician's report and the discharge, each read back with the
# program still open.
export E2E_ROTEIRO=alta.py
e2e_alta
e2e_impressoes
e2e_roda relatorio "$NOVA" "$NOME" "$CPS" "$E2E_TISS_ALTA" "$E2E_DIAGNOSTICO" "$E2E_EVOLUCAO" "$E2E_PLANO" "$E2E_CONDICAO"
# The report's kind and reason ("1 - Alta") and its TISS kind ("Alta Curado"), from the
# lists a new installation has.
[ "$(e2e_consulta "SELECT COUNT(*) FROM ALTA WHERE CODIGOCPS = $CPS AND TIPO_ALTA = '1' AND MOTIVO = '1' AND TIPOALTATISS = '11' AND DIAGNOSTICO CONTAINING '$E2E_DIAGNOSTICO';")" = 1 ] \
  || e2e_falha "o relatório de alta não foi gravado: $(e2e_consulta "SELECT CODIGO, CODIGOCPS, TIPO_ALTA, MOTIVO, TIPOALTATISS FROM ALTA;" | tr '\n' ' ')"
echo "[e2e] relatório de alta gravado no servidor"
e2e_roda saida "$NOVA" "$NOME" "$CPS" "$E2E_TISS_ALTA"
e2e_confere_alta_dada

# The README's last command of the tools' step, with the program left.
e2e_segue
SENHA_DESBLOQUEIO="Desbloqueio-$RANDOM$RANDOM"
ISC_USER=$WS_TEST_FB_USER ISC_PASSWORD=$WS_TEST_FB_PASSWORD WS_SENHA_ADMIN=$SENHA_DESBLOQUEIO \
  "$BUILD_DIR/ws-primeiro-admin" --desbloqueia "$NO_SERVIDOR/main.fdb" >"$LOGS/desbloqueio.log" 2>&1 \
  || e2e_falha "ws-primeiro-admin --desbloqueia falhou no servidor: $(cat "$LOGS/desbloqueio.log")"
[ "$(e2e_consulta "SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 1 AND ATIVO = 'S' AND SOLICITASENHA = 'S';")" = 1 ] \
  || e2e_falha "o administrador não foi desbloqueado no servidor: $(cat "$LOGS/desbloqueio.log")"
echo "[e2e] paciente internada e com alta pelas telas, no servidor"
e2e_tabela_de_tempos
