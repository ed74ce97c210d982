#!/usr/bin/env bash
# End-to-end test of two workstations at once on one Firebird server, as a ward and a
# reception desk share it: two programs, each in an X display, a home and a program
# folder of its own (its config.ini naming the same databases on the server), driven by
# duas_estacoes.py. Both type the same work, wait for each other, and click together;
# the walk reads from the server, while both programs run, what each desk stored and
# what each was told. The race:
#   admissao  the patient recepcao.sh registered, admitted at both desks: one stay, its
#           bed held, the other desk's bed free, the other desk answered by the rule
#   duas-estacoes.sh <build folder> admissao
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: duas-estacoes.sh <pasta do build> <corrida>}" && pwd)
CORRIDA=${2:?uso: duas-estacoes.sh <pasta do build> <corrida>}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh

# The runs of the two desks: their pids, the ends of their read-back channels, the point
# each waits at, the exit each reached.
declare -A E2E_PID=() E2E_PEDIDOS_DE=() E2E_RESPOSTAS_DE=() E2E_ESPERA_EM=() E2E_NA_SAIDA=()
E2E_ESTACOES=(A B)

# The second desk's workstation: the program and its settings in a folder of their own,
# a home of its own; the databases the same, on the server.
e2e_segunda_estacao() {
  local pasta=$TMP/estacao-B
  mkdir -p "$pasta/programa" "$pasta/home" "$pasta/run"
  chmod 700 "$pasta/run"
  cp -a "$PROGRAMA"/*.ini "$pasta/programa/"
  ln "$PROGRAMA/workstation" "$pasta/programa/workstation" 2>/dev/null || cp "$PROGRAMA/workstation" "$pasta/programa/"
  cp -a "$E2E_CASA/." "$pasta/home/"
}

# A desk's run started with the driver's arguments; the second desk searches for its X
# display from numbers of its own.
e2e_estacao_inicia() {
  local estacao=$1 nome=$2 canal pedidos respostas
  shift 2
  canal=$LOGS/$nome-$estacao/releitura
  rm -rf "$canal"
  mkdir -p "$canal"
  mkfifo "$canal/pedido" "$canal/resposta"
  exec {pedidos}<>"$canal/pedido" {respostas}<>"$canal/resposta"
  E2E_PEDIDOS_DE[$estacao]=$pedidos E2E_RESPOSTAS_DE[$estacao]=$respostas
  E2E_ESPERA_EM[$estacao]= E2E_NA_SAIDA[$estacao]=
  (
    export WS_E2E_RELEITURA=$canal
    if [ "$estacao" = B ]; then
      PROGRAMA=$TMP/estacao-B/programa E2E_CASA=$TMP/estacao-B/home E2E_RUN=$TMP/estacao-B/run
      E2E_TELA=$((E2E_TELA + 5))
    fi
    e2e_sessao "$nome-$estacao" "$nome" "$estacao" "$@"
  ) &
  E2E_PID[$estacao]=$!
}

e2e_responde() {
  echo "$2" >&"${E2E_RESPOSTAS_DE[$1]}"
}

# Both desks followed until each waits at its exit question: a point "pronta_x" holds a
# desk until the other one reaches it too, then both go on at once; any other point runs
# the walk's e2e_le_<point> with the desk in E2E_ESTACAO and the point's words as its
# arguments.
e2e_acompanha_estacoes() {
  local estacao outra linha ponto argumentos codigo
  while :; do
    local na_saida=0
    for estacao in "${E2E_ESTACOES[@]}"; do
      [ -n "${E2E_NA_SAIDA[$estacao]}" ] && { na_saida=$((na_saida + 1)); continue; }
      if read -r -t 0.2 -u "${E2E_PEDIDOS_DE[$estacao]}" linha; then
        read -r ponto argumentos <<<"$linha"
        case $ponto in
          saida)
            E2E_NA_SAIDA[$estacao]=1
            echo "[e2e] estação $estacao: o programa espera a saída" ;;
          pronta_*)
            E2E_ESPERA_EM[$estacao]=$ponto
            [ "$estacao" = A ] && outra=B || outra=A
            if [ "${E2E_ESPERA_EM[$outra]}" = "$ponto" ]; then
              echo "[e2e] as duas estações prontas ($ponto): seguem juntas"
              E2E_ESPERA_EM[A]= E2E_ESPERA_EM[B]=
              e2e_responde A segue
              e2e_responde B segue
            fi ;;
          *)
            declare -F "e2e_le_$ponto" >/dev/null || e2e_falha "estação $estacao: o roteiro parou em '$ponto', que o teste não lê"
            echo "[e2e] estação $estacao: releitura '$ponto${argumentos:+ $argumentos}' com os dois programas abertos"
            # shellcheck disable=SC2086  # the point's words are its arguments
            E2E_ESTACAO=$estacao "e2e_le_$ponto" $argumentos
            e2e_responde "$estacao" segue ;;
        esac
      elif ! kill -0 "${E2E_PID[$estacao]}" 2>/dev/null; then
        codigo=0
        wait "${E2E_PID[$estacao]}" || codigo=$?
        E2E_PID[$estacao]=
        e2e_falha "estação $estacao: a execução terminou (código $codigo) antes da pergunta de saída"
      fi
    done
    [ "$na_saida" -eq ${#E2E_ESTACOES[@]} ] && return 0
  done
}

# Both desks leave, and each program's output holds no warning of Qt's.
e2e_saem_as_estacoes() {
  local estacao codigo=0 nome=$1
  for estacao in "${E2E_ESTACOES[@]}"; do
    e2e_responde "$estacao" segue
  done
  for estacao in "${E2E_ESTACOES[@]}"; do
    wait "${E2E_PID[$estacao]}" || codigo=$?
    E2E_PID[$estacao]=
    [ "$codigo" -eq 0 ] || e2e_falha "estação $estacao: a execução terminou com o código $codigo"
    e2e_sem_avisos_do_qt "$nome-$estacao"
  done
}

# A walk that fails while the desks run tells both drivers, which leave.
e2e_encerra_estacoes() {
  local estacao
  for estacao in "${E2E_ESTACOES[@]}"; do
    [ -n "${E2E_PID[$estacao]:-}" ] || continue
    e2e_responde "$estacao" falha 2>/dev/null || true
  done
  for estacao in "${E2E_ESTACOES[@]}"; do
    [ -n "${E2E_PID[$estacao]:-}" ] && wait "${E2E_PID[$estacao]}" 2>/dev/null
    E2E_PID[$estacao]=
  done
  return 0
}

# ---------------------------------------------------------------- the same admission
corrida_admissao() {
  e2e_retoma "$BUILD_DIR" 740 cadastrada
  trap 'codigo=$?; e2e_encerra_estacoes; (exit $codigo); e2e_termina' EXIT
  export WS_E2E_PASSOS=$LOGS/passos.tsv
  e2e_segunda_estacao
  CID=J18 GRAVOU= RECUSOU=
  # Each desk puts her in a bed of its own: the answer is the patient's rule, not the bed's.
  local -A leito=([A]=$E2E_LEITO2 [B]=$E2E_LEITO1) codigo_leito=([A]=$E2E_COD_LEITO2 [B]=$E2E_COD_LEITO1)
  e2e_le_admissao_gravada() {
    [ -z "$GRAVOU" ] || e2e_falha "as duas estações gravaram a admissão"
    GRAVOU=$E2E_ESTACAO
    CPS=$(e2e_consulta "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC AND CODIGOPLA = 3;")
    [ -n "$CPS" ] && [ "$(wc -l <<<"$CPS")" = 1 ] \
      || e2e_falha "estação $GRAVOU: a admissão dita gravada não é a única no servidor: $(e2e_consulta "SELECT CODIGOCPS, CODIGOPLA, A_LEITO FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;" | tr '\n' ' ')"
    [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 C JOIN LEITOS L ON L.CODIGOINT = C.CODIGOCPS JOIN INTER4 M ON M.CODIGOINT = C.CODIGOCPS AND M.LEITO = L.LEITO AND M.DATAFIM IS NULL WHERE C.CODIGOCPS = $CPS AND C.A_LEITO = ${codigo_leito[$GRAVOU]} AND L.LEITO = ${codigo_leito[$GRAVOU]};")" = 1 ] \
      || e2e_falha "estação $GRAVOU: o leito '${leito[$GRAVOU]}' não ficou com a admissão: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
    echo "[e2e] estação $GRAVOU: $NOME internada no atendimento $CPS, leito '${leito[$GRAVOU]}'"
  }
  e2e_le_admissao_recusada() {
    [ -z "$RECUSOU" ] || e2e_falha "as duas estações ouviram que ela já estava internada"
    RECUSOU=$E2E_ESTACAO
    local nenhum
    [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC AND CODIGOPLA = 3;")" = 1 ] \
      && [ "$(e2e_consulta "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC AND CODIGOPLA = 3;")" = "$1" ] \
      || e2e_falha "estação $RECUSOU: a pergunta nomeia o atendimento $1, o servidor tem: $(e2e_consulta "SELECT CODIGOCPS, A_LEITO FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;" | tr '\n' ' ')"
    nenhum=$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE LEITO = ${codigo_leito[$RECUSOU]} AND CODIGOINT = 0;")
    [ "$nenhum" = 1 ] || e2e_falha "estação $RECUSOU: a admissão recusada tomou o leito '${leito[$RECUSOU]}'"
    echo "[e2e] estação $RECUSOU: 'Paciente já está Internado / CPS: $1', o leito '${leito[$RECUSOU]}' livre"
  }
  local estacao
  for estacao in A B; do
    e2e_estacao_inicia "$estacao" admissao "$NOVA" 90901 "$CODIGOPAC" "$NOME" "$MEDICO" "$PRINCIPAL_PROC" "$CID" \
      "$E2E_ALA" "${leito[$estacao]}"
  done
  e2e_acompanha_estacoes
  [ -n "$GRAVOU" ] && [ -n "$RECUSOU" ] || e2e_falha "esperava uma admissão gravada e uma recusada: gravou '$GRAVOU', recusou '$RECUSOU'"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;")" = 1 ] \
    || e2e_falha "o servidor tem mais de um atendimento dela: $(e2e_consulta "SELECT CODIGOCPS, CODIGOPLA FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;" | tr '\n' ' ')"
  e2e_saem_as_estacoes admissao
}

export WS_E2E_ESPERA=30 E2E_ROTEIRO=duas_estacoes.py
case $CORRIDA in
  admissao) corrida_admissao ;;
  *) echo "corrida desconhecida: $CORRIDA" >&2; exit 2 ;;
esac
e2e_tabela_de_tempos
