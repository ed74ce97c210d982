#!/usr/bin/env bash
# End-to-end test of two workstations at once on one Firebird server, as a ward and a
# reception desk share it: two programs, each in an X display, a home and a program
# folder of its own (its config.ini naming the same databases on the server), driven by
# duas_estacoes.py. Both type the same work, wait for each other, and click together;
# the walk reads from the server, while both programs run, what each desk stored and
# what each was told. The race:
#   admissao  the patient recepcao.sh registered, admitted at both desks: one stay, its
#           bed held, the other desk's bed free, the other desk answered by the rule
#   guia      on the attendance tiss.sh hands on before its guide: its SP/SADT guide
#             printed at both desks, one number taken from the plan's counter, stored on
#             the attendance and printed on both guides
#   exportacao  on the private attendance recibo.sh hands on before its receipt: its
#             receipts control opened at one desk, then at the other, both closed at
#             once: one receivable of the attendance
#   conta     on the stay admissao.sh hands on: its account sent at one desk while the
#             other posts an exam into it: the post refused by the rule, nothing stored
#   agenda    on the installation agenda.sh hands on with the physicians of the
#             outpatients: one desk books a patient on a minute of today's book while the
#             other moves another booking onto that minute: the minute holds one of
#             them, no booking lost, the desk that lost the slot told so by the book
#             and nothing stored by it
#   duas-estacoes.sh <build folder> admissao|guia|exportacao|conta|agenda
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: duas-estacoes.sh <pasta do build> <corrida>}" && pwd)
CORRIDA=${2:?uso: duas-estacoes.sh <pasta do build> <corrida>}
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh

# The runs of the two desks: their pids, the ends of their read-back channels, the point
# each waits at, the exit each reached.
declare -A E2E_PID=() E2E_PEDIDOS_DE=() E2E_RESPOSTAS_DE=() E2E_ESPERA_EM=() E2E_NA_SAIDA=() E2E_PASSOU=()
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
  mkdir -p "$TMP/impressoes-$estacao"
  (
    # Each desk's printer files its prints in a folder of its own.
    export WS_E2E_RELEITURA=$canal WS_IMPRESSAO_PDF=$TMP/impressoes-$estacao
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
# desk until the other one reaches it too, then both go on at once; "depois_x" holds it
# until the other one has passed its point "x"; any other point runs the walk's
# e2e_le_<point> with the desk in E2E_ESTACAO and the point's words as its arguments.
e2e_acompanha_estacoes() {
  local estacao outra linha ponto argumentos codigo
  while :; do
    local na_saida=0
    for estacao in "${E2E_ESTACOES[@]}"; do
      [ -n "${E2E_NA_SAIDA[$estacao]}" ] && { na_saida=$((na_saida + 1)); continue; }
      [ "$estacao" = A ] && outra=B || outra=A
      if e2e_pedido "${E2E_PEDIDOS_DE[$estacao]}"; then
        linha=$E2E_PEDIDO
        read -r ponto argumentos <<<"$linha"
        case $ponto in
          depois_*)
            E2E_ESPERA_EM[$estacao]=$ponto ;;
          saida)
            E2E_NA_SAIDA[$estacao]=1
            echo "[e2e] estação $estacao: o programa espera a saída" ;;
          pronta_*)
            E2E_ESPERA_EM[$estacao]=$ponto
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
        E2E_PASSOU[$estacao:$ponto]=1
      elif ! kill -0 "${E2E_PID[$estacao]}" 2>/dev/null; then
        codigo=0
        wait "${E2E_PID[$estacao]}" || codigo=$?
        E2E_PID[$estacao]=
        e2e_falha "estação $estacao: a execução terminou (código $codigo) antes da pergunta de saída"
      fi
      ponto=${E2E_ESPERA_EM[$estacao]}
      if [[ "$ponto" == depois_* ]] && [ -n "${E2E_PASSOU[$outra:${ponto#depois_}]:-}" ]; then
        E2E_ESPERA_EM[$estacao]=
        e2e_responde "$estacao" segue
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

# The installation a walk handed on, taken by both desks.
e2e_estacoes_retomam() {
  e2e_retoma "$BUILD_DIR" "$1" "$2"
  trap 'codigo=$?; e2e_encerra_estacoes; (exit $codigo); e2e_termina' EXIT
  export WS_E2E_PASSOS=$LOGS/passos.tsv
  e2e_segunda_estacao
}

# Both desks' runs of the race, the driver given the same arguments at each, followed to
# their exit questions.
e2e_estacoes_correm() {
  local nome=$1 estacao
  shift
  for estacao in "${E2E_ESTACOES[@]}"; do
    e2e_estacao_inicia "$estacao" "$nome" "$@"
  done
  e2e_acompanha_estacoes
}

# ---------------------------------------------------------------- the same admission
corrida_admissao() {
  e2e_estacoes_retomam 740 cadastrada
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

# ---------------------------------------------------------------- the same guide
corrida_guia() {
  e2e_estacoes_retomam 750 tiss_atendimento
  command -v pdftotext >/dev/null || { echo "falta pdftotext (poppler-utils): rode scripts/setup" >&2; exit 1; }
  e2e_guias
  IMPRESSAS=0
  # The plan hands out SP/SADT numbers from 42: the first guide takes it, and the
  # attendance keeps it for every later print.
  e2e_le_guia_impressa() {
    local impressos texto
    IMPRESSAS=$((IMPRESSAS + 1))
    [ "$(e2e_consulta "SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = 90950;")" = 42 ] \
      && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND A_GUIA = '42' AND IMPRESSO = '1';")" = 1 ] \
      || e2e_falha "estação $E2E_ESTACAO: a guia impressa não é o número 42 no servidor: $(e2e_consulta "SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = 90950;") / $(e2e_consulta "SELECT A_GUIA, IMPRESSO FROM CPS1 WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
    impressos=("$TMP/impressoes-$E2E_ESTACAO"/*.pdf)
    [ ${#impressos[@]} = 1 ] && [ -s "${impressos[0]}" ] || e2e_falha "estação $E2E_ESTACAO: esperava uma impressão: $(ls "$TMP/impressoes-$E2E_ESTACAO")"
    texto=$(pdftotext -layout "${impressos[0]}" -)
    grep -qE "^ *$ANS +$CPS +42 *$" <<<"$texto" \
      || e2e_falha "estação $E2E_ESTACAO: a guia impressa não traz o número 42: $(grep -E "^ *$ANS " <<<"$texto")"
    echo "[e2e] estação $E2E_ESTACAO: guia SP/SADT número 42 impressa e gravada no atendimento $CPS"
  }
  e2e_estacoes_correm guia "$NOVA" "$NOME" "$CPS"
  [ "$IMPRESSAS" = 2 ] || e2e_falha "esperava a guia impressa nas duas estações: $IMPRESSAS"
  e2e_saem_as_estacoes guia
}

# ---------------------------------------------------------------- the same export
corrida_exportacao() {
  e2e_estacoes_retomam 760 recibo_atendimento
  EXPORTADAS=0
  recebiveis() { e2e_consulta "SELECT NUMEROCPR || ':' || TIPO || ':' || CAST(VALOR AS NUMERIC(12,2)) FROM CPR1 WHERE DOCUMENTO = '$CPS';" finance | tr '\n' ' '; }
  # The control opens on the attendance's one cash receipt of its whole net amount.
  e2e_le_recibos_abertos() {
    [ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS AND EXCLUIDO = 'N';")" = 1 ] \
      && [ "$(e2e_consulta "SELECT COUNT(*) FROM RECIBO WHERE CPS = $CPS AND VALOR = 120 AND EXCLUIDO = 'N';")" = 1 ] \
      || e2e_falha "estação $E2E_ESTACAO: o controle aberto não tem um recibo de 120,00 no servidor: $(e2e_consulta "SELECT INDICE, VALOR, EXCLUIDO FROM RECIBO WHERE CPS = $CPS;" | tr '\n' ' ')"
    echo "[e2e] estação $E2E_ESTACAO: o controle de recibos aberto no recibo do atendimento $CPS"
  }
  # Each close leaves the attendance with one receivable of its net amount, whose
  # instalments and the attendance's receipts come to the same amount.
  e2e_le_exportado() {
    local parcelas recibos
    EXPORTADAS=$((EXPORTADAS + 1))
    [ "$(e2e_consulta "SELECT COUNT(*) FROM CPR1 WHERE DOCUMENTO = '$CPS';" finance)" = 1 ] \
      && [ "$(e2e_consulta "SELECT COUNT(*) FROM CPR1 WHERE DOCUMENTO = '$CPS' AND TIPO = 'R' AND VALOR = 120;" finance)" = 1 ] \
      || e2e_falha "estação $E2E_ESTACAO: o atendimento $CPS exportado não tem um recebível de 120,00: $(recebiveis)"
    # One statement: the other station's close replaces the receivable under a new
    # number, and a second read could ask for the instalments of the one it removed.
    parcelas=$(e2e_consulta "SELECT CAST(COALESCE(SUM(P.PARCELA), 0) AS NUMERIC(12,2)) FROM CPR1 C JOIN CPR2 P ON P.NUMEROCPR = C.NUMEROCPR WHERE C.DOCUMENTO = '$CPS';" finance)
    recibos=$(e2e_consulta "SELECT CAST(COALESCE(SUM(VALOR), 0) AS NUMERIC(12,2)) FROM RECIBO WHERE CPS = $CPS AND EXCLUIDO = 'N';")
    [ "$parcelas" = 120.00 ] && [ "$recibos" = 120.00 ] \
      || e2e_falha "estação $E2E_ESTACAO: o recebível de 120,00 tem parcelas de $parcelas e recibos de $recibos"
    echo "[e2e] estação $E2E_ESTACAO: o atendimento $CPS com um recebível: $(recebiveis), parcelas $parcelas, recibos $recibos"
  }
  e2e_estacoes_correm exportacao "$NOVA" "$NOME" "$CPS"
  [ "$EXPORTADAS" = 2 ] || e2e_falha "esperava o atendimento exportado nas duas estações: $EXPORTADAS"
  e2e_saem_as_estacoes exportacao
}

# ---------------------------------------------------------------- the sent account
corrida_conta() {
  e2e_estacoes_retomam 770 internada
  # The billing walk's fee tables, with the exam the desk posts.
  e2e_implanta tests/e2e/implantacao-conta.txt
  RECUSADO=
  exames() { e2e_consulta "SELECT CODIGOAMB || ':' || QUANTIDADE || ':' || TRATAMENTO FROM INTER3 WHERE CODIGOINT = $CPS AND CODIGOAMB = '40304361';" | tr '\n' ' '; }
  e2e_le_enviada() {
    [ "$(e2e_consulta "SELECT COUNT(*) FROM INTER2 WHERE CODIGOINT = $CPS AND A_ENVIO IS NOT NULL;")" = 1 ] \
      || e2e_falha "estação A: o período confirmado não tem a data de envio no servidor: $(e2e_consulta "SELECT TRATAMENTO, A_ENVIO FROM INTER2 WHERE CODIGOINT = $CPS;" | tr '\n' ' ')"
    echo "[e2e] estação A: a conta do internamento $CPS enviada em $(e2e_consulta "SELECT CAST(A_ENVIO AS DATE) FROM INTER2 WHERE CODIGOINT = $CPS;")"
  }
  e2e_le_item_gravado() {
    e2e_falha "estação B: o exame foi guardado na conta que a estação A enviou, sem palavra: $(exames)"
  }
  e2e_le_item_recusado() {
    RECUSADO=1
    [ -z "$(exames)" ] || e2e_falha "estação B: a conta enviada recusou o exame, mas o servidor o tem: $(exames)"
    echo "[e2e] estação B: 'Conta já enviada! / Contacte com o Faturamento', nada guardado na conta enviada"
  }
  e2e_estacoes_correm conta "$NOVA" "$NOME" "$CPS" "$MEDICO"
  [ -n "$RECUSADO" ] || e2e_falha "a estação B não ouviu a recusa da conta enviada"
  [ -z "$(exames)" ] || e2e_falha "a conta enviada tem o exame: $(exames)"
  e2e_saem_as_estacoes conta
}

# ---------------------------------------------------------------- one minute, two desks
corrida_agenda() {
  e2e_estacoes_retomam 780 agenda_equipe
  local marcada=ANTONIO\ MARCADO\ AGENDA remarcada=BEATRIZ\ REMARCADA\ AGENDA
  FEITAS= RECUSADAS=
  medico=$(e2e_consulta "SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1;")
  marcacoes() { e2e_consulta "SELECT REPLACE(PACIENTE, ' ', '_') || '@' || SUBSTRING(CAST(HORA AS VARCHAR(13)) FROM 1 FOR 5) FROM MARCACAO WHERE A_MEDICOS = $medico AND PACIENTE IN ('$marcada', '$remarcada') ORDER BY HORA;" | paste -sd,; }
  quantas() { e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE A_MEDICOS = $medico AND PACIENTE = '$1'${2:+ AND HORA = TIME '$2'};"; }
  e2e_le_marcada_antes() {
    [ "$(quantas "$remarcada" 08:30)" = 1 ] || e2e_falha "estação B: a marcação gravada não está no servidor: $(marcacoes)"
  }
  e2e_le_agenda_feita() {
    FEITAS+=$1
    if [ "$1" = A ]; then
      [ "$(quantas "$marcada" 09:00)" = 1 ] || e2e_falha "estação A: a marcação gravada não está no servidor: $(marcacoes)"
    else
      [ "$(quantas "$remarcada" 09:00)" = 1 ] && [ "$(quantas "$remarcada")" = 1 ] \
        || e2e_falha "estação B: a marcação remarcada não está no horário novo, só nele, no servidor: $(marcacoes)"
    fi
    echo "[e2e] estação $1: $(marcacoes)"
  }
  # The desk the book refused stored nothing: B's booking stays on its first minute, A's
  # patient is not booked over her.
  e2e_le_agenda_recusada() {
    RECUSADAS+=$1
    if [ "$1" = A ]; then
      [ "$(quantas "$marcada")" = 0 ] || e2e_falha "estação A: a marcação recusada pela agenda está no servidor: $(marcacoes)"
    else
      [ "$(quantas "$remarcada" 08:30)" = 1 ] && [ "$(quantas "$remarcada")" = 1 ] \
        || e2e_falha "estação B: a remarcação recusada pela agenda tirou a marcação do seu horário: $(marcacoes)"
    fi
    echo "[e2e] estação $1 recusada pela agenda: $(marcacoes)"
  }
  e2e_estacoes_correm agenda "$NOVA" "$marcada" 09:00 "$remarcada" 08:30
  # One desk got the minute and the other was told so: never both.
  [ "${#FEITAS}" = 1 ] && [ "${#RECUSADAS}" = 1 ] \
    || e2e_falha "esperava uma estação atendida e a outra recusada pela agenda: feitas '$FEITAS', recusadas '$RECUSADAS'"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE A_MEDICOS = $medico AND HORA = TIME '09:00' AND PACIENTE IN ('$marcada', '$remarcada');")" = 1 ] \
    || e2e_falha "o horário das 09:00 ficou com as duas pacientes: $(marcacoes)"
  # Nothing lost: B's booking is kept, moved or where it was, and A's unless the book
  # refused it.
  [ "$(quantas "$remarcada")" = 1 ] && { [ "$RECUSADAS" = A ] || [ "$(quantas "$marcada")" = 1 ]; } \
    || e2e_falha "uma das marcações se perdeu: $(marcacoes)"
  echo "[e2e] as marcações como a agenda respondeu: $(marcacoes)"
  e2e_saem_as_estacoes agenda
}

export WS_E2E_ESPERA=30 E2E_ROTEIRO=duas_estacoes.py
case $CORRIDA in
  agenda) corrida_agenda ;;
  conta) corrida_conta ;;
  exportacao) corrida_exportacao ;;
  admissao) corrida_admissao ;;
  guia) corrida_guia ;;
  *) echo "corrida desconhecida: $CORRIDA" >&2; exit 2 ;;
esac
e2e_tabela_de_tempos
