# What every end-to-end run of the real program starts from, sourced by its scripts: a new
# installation made in a temporary folder by the steps of scripts/run (from the build's
# empty databases of bancos-modelo.sh when they are there) and set up from the example
# set-up file by ws-implanta (the walks register their patients and attendances through
# the reception's screens), and the way to run the program in its own X display and D-Bus
# session, driven by primeiro_uso.py.
#
#   source tests/e2e/instalacao-de-teste.sh
#   e2e_prepara <build folder> <display number to start the search at>
#   e2e_sql [database] <<'SQL' ... SQL (more rows in the main database, or in stock, cep ...)
#   e2e_consulta <select> [database]   (the last column of each row, one a line)
#   e2e_sessao <log name> <driver arguments...>   (E2E_ROTEIRO: another driver than primeiro_uso.py)
#   e2e_roda <log name> <driver arguments...>     (a timed run whose output must hold no Qt warning)
#   e2e_impressoes                                (the run's prints filed as PDFs in $WS_IMPRESSAO_PDF)
#   e2e_implanta [file]                           (ws-implanta on the example set-up file, or this one)
#   e2e_entrega <name> [variable...]              (the installation handed on to a later walk)
#   e2e_espera_programa_aberto <status file>      (beside programa-aberto.py: until the program is open)
#   e2e_retoma <build folder> <display number> <name>  (instead of e2e_prepara: the one handed on)
#   e2e_leitos                                    (a ward of the set-up and its first two free beds)
#   e2e_alta                                      (what the discharge report of the inpatient holds)
#   e2e_guias                                     (the TISS plan, the professional and the company of the guides)
#   e2e_tabela_de_tempos                          (each step's and each run's time)
#   e2e_confere_saidas <logins expected>
#
# Sets TMP, LOGS, PROGRAMA, INICIAL (the administrator's initial password) and NOVA (the
# one the driver changes it to). WS_E2E_GUARDA=1 keeps the folder (installation, logs,
# screenshots, prints) for a look afterwards.

for p in xvfb-run xauth xdotool xprop xwininfo openbox dbus-run-session dbus-send isql-fb /usr/bin/python3; do
  command -v "$p" >/dev/null || { echo "falta $p: rode scripts/setup" >&2; exit 1; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "falta python3-pyatspi: rode scripts/setup" >&2; exit 1; }
source scripts/lib/instalacao.sh

e2e_mostra_logs() {
  local f
  for f in "$LOGS"/*.log "$LOGS"/*/*.log; do
    [ -s "$f" ] && { echo "----- $(basename "$f")"; tail -n 40 "$f"; }
  done
  return 0
}

e2e_termina() {
  local codigo=$?
  e2e_encerra_execucao
  [ -n "${E2E_SERVIDOR_PROPRIO:-}" ] && fbserver_stop
  [ $codigo -ne 0 ] && e2e_mostra_logs
  if [ -n "${WS_E2E_GUARDA:-}" ]; then echo "[e2e] pasta guardada: $TMP"; else rm -rf "$TMP"; fi
  exit $codigo
}

e2e_falha() { echo "[e2e] FALHA: $*" >&2; exit 1; }

# The walks' databases live on a Firebird server on loopback, as those of an installation
# of several workstations do: the server of scripts/test (WS_TEST_FB_SERVER), else one of
# the walk's own, stopped at its end. The program attaches to it as the server's user
# that owns the databases (the empty ones are made in that user's name), and every read
# back goes through an attachment of its own, while the program runs.
# A walk that sets E2E_EMBUTIDO keeps the installation on the embedded databases of one
# machine instead, and reads them back through the engine the programs share there.
e2e_servidor() {
  [ -n "${E2E_EMBUTIDO:-}" ] && return 0
  if [ -z "${WS_TEST_FB_SERVER:-}" ]; then
    source scripts/lib/fbserver.sh
    fbserver_start >"$LOGS/servidor.log" 2>&1 || { cat "$LOGS/servidor.log" >&2; exit 1; }
    E2E_SERVIDOR_PROPRIO=1
  fi
  export ISC_USER=$WS_TEST_FB_USER
}

# A database of the walk as the server names it.
e2e_banco() {
  printf '%s:%s/dados/%s.fdb\n' "$WS_TEST_FB_SERVER" "$TMP" "${1:-main}"
}

# isql-fb on a database of the walk through the server, its password from Firebird's own
# variable, never on the command line.
e2e_isql() {
  local banco=$1
  shift
  if [ -n "${E2E_EMBUTIDO:-}" ]; then
    FIREBIRD=$E2E_CASA/.cache/workstation/firebird isql-fb -user SYSDBA -q "$@" "$TMP/dados/$banco.fdb"
    return
  fi
  ISC_PASSWORD=$WS_TEST_FB_PASSWORD isql-fb -q "$@" "$(e2e_banco "$banco")"
}

e2e_consulta() {
  e2e_isql "${2:-main}" <<<"SET LIST ON; $1" | awk 'NF { print $NF }'
}

# Rows given on stdin, committed, in the main database or the one named (its schema
# folder: cep, stock ...); any statement that fails stops the run.
e2e_sql() {
  local log banco=${1:-main}
  log=$(mktemp "$LOGS/sql.XXXXXX")
  { cat; echo "COMMIT;"; } | e2e_isql "$banco" >"$log" 2>&1
  if grep -q "Statement failed\|SQLSTATE" "$log"; then
    echo "[e2e] as linhas de teste não entraram" >&2
    cat "$log" >&2
    exit 1
  fi
}

# The run's own folder (removed at the end unless WS_E2E_GUARDA) with the program linked in
# it, and the installation's zone.
e2e_pasta() {
  local build=$1
  # Several checkouts running their walks at once on one machine each give their own
  # offset, so that their X displays are searched from numbers of their own.
  E2E_TELA=$(( $2 + ${WS_E2E_TELA_DESLOCA:-0} ))
  E2E_BUILD=$build
  TMP=$(mktemp -d "${TMPDIR:-/tmp}/ws-e2e.XXXXXX")
  LOGS=$TMP/logs
  trap e2e_termina EXIT
  E2E_CASA=$TMP/home E2E_RUN=$TMP/run
  mkdir -p "$LOGS" "$E2E_CASA" "$E2E_RUN"
  chmod 700 "$E2E_RUN"
  e2e_servidor

  # The program reads its ini files beside itself: a link (or copy) of it in the folder.
  PROGRAMA=$TMP/programa
  mkdir -p "$PROGRAMA"
  ln "$build/workstation" "$PROGRAMA/workstation" 2>/dev/null || cp "$build/workstation" "$PROGRAMA/workstation"

  # The installation's zone, and the same for the rows written with isql-fb: the day of
  # today's attendance is the program's day whatever the machine's clock zone.
  export WS_FUSO=America/Sao_Paulo TZ=America/Sao_Paulo
}

e2e_prepara() {
  local build=$1
  e2e_pasta "$build" "$2"
  INICIAL="Inicial-$RANDOM$RANDOM"
  NOVA="Nova-$RANDOM$RANDOM"
  # The empty databases made once for the build (bancos-modelo.sh), when there: the
  # installation steps then find them with nothing to add.
  if [ -e "$build/Testing/e2e-bancos/pronto" ]; then
    mkdir -p "$TMP/dados"
    cp "$build/Testing/e2e-bancos/"*.fdb "$TMP/dados/"
  fi
  WS_SENHA_ADMIN=$INICIAL ws_instala "$build" "$TMP/dados" "$PROGRAMA" >"$LOGS/instalacao.log" 2>&1 \
    || { cat "$LOGS/instalacao.log" >&2; exit 1; }
  [ -n "${E2E_EMBUTIDO:-}" ] || e2e_config_do_servidor
  # The hospital's own registers, from the example set-up file as the README shows it:
  # among them the health plan 90901 "PARTICULAR E2E" the walks' patients come under.
  e2e_implanta
}

# config.ini's [sgbd] as the README's server steps give it: each database named on the
# server, its user and password, the reports' user's password; every other line kept.
e2e_config_do_servidor() {
  local config=$PROGRAMA/config.ini novo chaves=() linhas=() par
  for par in "${WS_BANCOS[@]}"; do
    chaves+=("${par%%:*}")
    linhas+=("${par%%:*}=$(e2e_banco "${par#*:}")")
  done
  chaves+=(usuario senha senharelatorio cripto)
  linhas+=("usuario=$WS_TEST_FB_USER" "senha=$WS_TEST_FB_PASSWORD" "senharelatorio=$WS_TEST_FB_RELATORIO_PASSWORD" "cripto=0")
  novo=$(mktemp "$config.XXXXXX")
  awk -v chaves="${chaves[*]}" -v linhas="$(printf '%s\n' "${linhas[@]}")" '
    BEGIN { n = split(chaves, k, " "); for (i = 1; i <= n; i++) trocada[k[i]] = 1 }
    /^[ \t]*\[/ {
      if (secao && !posto) { print linhas; posto = 1 }
      secao = tolower($0) ~ /^[ \t]*\[sgbd\][ \t]*$/
      print; next
    }
    secao { chave = tolower($0); sub(/=.*/, "", chave); gsub(/[ \t]/, "", chave); if (chave in trocada) next }
    { print }
    END { if (!posto) { if (!secao) print "[sgbd]"; print linhas } }' "$config" >"$novo"
  chmod 600 "$novo"
  mv "$novo" "$config"
}

# An installation handed on from one walk to the next (a CTest fixture): the walk that
# made it leaves in the build its databases, the program's settings, the user's home and
# the values named (the passwords always); the next walk starts from a copy of them in a
# folder of its own, as the hospital's next shift finds the machine. Sets
# E2E_LOGINS_ANTES, the logins the installation had when handed on.
e2e_entrega() {
  local destino=$E2E_BUILD/Testing/e2e-entregas/$1 v
  shift
  e2e_segue
  rm -rf "$destino"
  mkdir -p "$destino/programa"
  cp -a "$TMP/dados" "$TMP/home" "$destino/"
  cp -a "$PROGRAMA"/*.ini "$destino/programa/"
  # The server's password is this run's: the next walk's installation is given its own.
  sed -i '/^[ \t]*\(senha\|senharelatorio\)[ \t]*=/d' "$destino/programa/config.ini"
  [ -e "$TMP/segredos.ini" ] && cp -a "$TMP/segredos.ini" "$destino/"
  { printf 'E2E_ORIGEM=%q\n' "$TMP"
    for v in INICIAL NOVA "$@"; do printf '%s=%q\n' "$v" "${!v}"; done; } >"$destino/valores.sh"
}

e2e_retoma() {
  local build=$1 origem=$1/Testing/e2e-entregas/$3
  [ -s "$origem/valores.sh" ] || { echo "[e2e] a instalação '$3' não foi entregue: rode antes a parte que a faz" >&2; exit 1; }
  e2e_pasta "$build" "$2"
  cp -a "$origem/dados" "$origem/home" "$TMP/"
  cp -a "$origem/programa/"*.ini "$PROGRAMA/"
  [ -e "$origem/segredos.ini" ] && cp -a "$origem/segredos.ini" "$TMP/"
  source "$origem/valores.sh"
  # The settings name the databases where they were made.
  sed -i "s|$E2E_ORIGEM/|$TMP/|g" "$PROGRAMA"/*.ini
  e2e_config_do_servidor
  E2E_LOGINS_ANTES=$(e2e_consulta "SELECT COUNT(*) FROM LOGUSUARIO;")
}

# Beside a run of programa-aberto.py: waits until the program says it is open (the file
# WS_E2E_PRONTO); after 5 minutes writes why into the status file given, touches
# WS_E2E_FEITO so that the run ends, and fails.
#   e2e_espera_programa_aberto <status file>
e2e_espera_programa_aberto() {
  local fim=$((SECONDS + 300))
  until [ -e "$WS_E2E_PRONTO" ]; do
    [ $SECONDS -ge $fim ] && { echo "o programa não chegou à janela principal" >"$1"; touch "$WS_E2E_FEITO"; return 1; }
    sleep 0.2
  done
}

# The user's home and runtime folder of the runs, a workstation's own.
E2E_CASA= E2E_RUN=
# One run of the program. Several runs may go at once (ctest -j): each searches for a free
# X display from its own number, so that two never race for the same one. A display whose
# window manager or accessibility bus never answers (sessao.sh exits 75, before the
# program starts) is the machine's, not the program's: the run is tried once more.
e2e_sessao() {
  local nome=$1 tentativa codigo
  shift
  mkdir -p "$LOGS/$nome"
  for tentativa in 1 2; do
    codigo=0
    WS_E2E_TELAS=$LOGS/$nome WS_E2E_QUADRO=$LOGS/$nome/Xvfb_screen0 HOME=$E2E_CASA XDG_RUNTIME_DIR=$E2E_RUN XDG_CONFIG_HOME=$E2E_CASA/.config \
    WS_SEGREDOS=$TMP/segredos.ini QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
      dbus-run-session -- xvfb-run -a -n "$E2E_TELA" -s "-screen 0 1366x768x24 -nolisten tcp -fbdir $LOGS/$nome" \
      tests/e2e/sessao.sh "$LOGS/$nome" "$PROGRAMA/workstation" "tests/e2e/${E2E_ROTEIRO:-primeiro_uso.py}" "$@" \
      2>>"$LOGS/$nome/sessao.log" || codigo=$?
    [ "$codigo" -eq 75 ] && [ "$tentativa" -eq 1 ] || return "$codigo"
    echo "[e2e] a tela de $nome não respondeu: a execução começa de novo" | tee -a "$LOGS/$nome/sessao.log" >&2
  done
}

# The rows of the administrator's runs that ended by an exit: one login each, its logout
# after it, the user's entry and exit.
e2e_confere_saidas() {
  local n=$1
  e2e_segue
  [ "$(e2e_consulta "SELECT COUNT(*) FROM LOGUSUARIO;")" = "$n" ] \
    || e2e_falha "esperava $n registro(s) em LOGUSUARIO: $(e2e_consulta "SELECT USUARIO, ENTRADA, SAIDA FROM LOGUSUARIO;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM LOGUSUARIO WHERE USUARIO = 1 AND SAIDA > ENTRADA AND VERSAO STARTING WITH 'Redoda-' AND VERSAO NOT CONTAINING '*';")" = "$n" ] \
    || e2e_falha "LOGUSUARIO sem a saída: $(e2e_consulta "SELECT USUARIO, ENTRADA, SAIDA, VERSAO FROM LOGUSUARIO;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 1 AND ATIVO = 'S' AND SOLICITASENHA = 'N' AND DATAENTRADA IS NOT NULL AND DATASAIDA IS NOT NULL AND HORASAIDA >= HORAENTRADA AND HORASAIDA >= (SELECT MAX(SAIDA) FROM LOGUSUARIO);")" = 1 ] \
    || e2e_falha "USUARIOS sem a entrada e a saída: $(e2e_consulta "SELECT ATIVO, SOLICITASENHA, DATAENTRADA, HORAENTRADA, DATASAIDA, HORASAIDA FROM USUARIOS WHERE CODIGO = 1;" | tr '\n' ' ')"
}

# A warning of Qt's on a run's output (a widget misused, a connection that failed) fails
# the run.
e2e_sem_avisos_do_qt() {
  local avisos
  avisos=$(grep -E "QWidget::|QObject::" "$LOGS/$1/programa.log" || true)
  [ -z "$avisos" ] || e2e_falha "o programa avisou ($1): $avisos"
}

# One run of the program whose driver step is its log name, timed for the table. What the
# program saved is read back while it still runs: the driver stops at each read-back
# point it is given and at its exit question, and the shell runs what the walk reads
# there. A point "x" runs the walk's function e2e_le_x (the point's other words its
# arguments), and the driver goes on when it returns; at the exit question e2e_roda itself returns, with the program still running,
# so that the lines after it read what the run saved before the program leaves. The next
# run, a hand-over, the table of times or the end of the walk lets the driver answer the
# question (e2e_segue). A run that ends before its exit question fails the walk, unless
# E2E_SEM_SAIDA is set (a login that ends the program by itself).
E2E_EXECUCOES=()
E2E_EXECUCAO=
e2e_roda() {
  local nome=$1 ponto argumentos codigo
  shift
  e2e_segue
  E2E_EXECUCAO=$nome E2E_EXECUCAO_INICIO=$SECONDS
  E2E_PONTOS=$LOGS/$nome/releitura
  rm -rf "$E2E_PONTOS"
  mkdir -p "$E2E_PONTOS"
  mkfifo "$E2E_PONTOS/pedido" "$E2E_PONTOS/resposta"
  # Both ends held open for reading and writing: neither side waits for the other to open
  # nor sees an end of file when the other leaves.
  exec {E2E_PEDIDOS}<>"$E2E_PONTOS/pedido" {E2E_RESPOSTAS}<>"$E2E_PONTOS/resposta"
  ( export WS_E2E_RELEITURA=$E2E_PONTOS; e2e_sessao "$nome" "$nome" "$@" ) &
  E2E_EXECUCAO_PID=$!
  while :; do
    if e2e_pedido "$E2E_PEDIDOS"; then
      read -r ponto argumentos <<<"$E2E_PEDIDO"
      if [ "$ponto" = saida ]; then
        echo "[e2e] $nome: o programa espera a saída; o que a execução gravou é lido agora"
        return 0
      fi
      declare -F "e2e_le_$ponto" >/dev/null || e2e_falha "$nome: o roteiro parou em '$ponto', que o teste não lê"
      echo "[e2e] $nome: releitura '$ponto${argumentos:+ $argumentos}' com o programa aberto"
      # shellcheck disable=SC2086  # the point's words are its arguments
      "e2e_le_$ponto" $argumentos
      echo segue >&"$E2E_RESPOSTAS"
    elif ! kill -0 "$E2E_EXECUCAO_PID" 2>/dev/null; then
      codigo=0
      wait "$E2E_EXECUCAO_PID" || codigo=$?
      E2E_EXECUCAO_PID=
      [ "$codigo" -eq 0 ] || { e2e_fim_da_execucao; return "$codigo"; }
      [ -n "${E2E_SEM_SAIDA:-}" ] || e2e_falha "$nome: o programa terminou antes da pergunta de saída, sem a releitura com ele aberto"
      e2e_fim_da_execucao
      return 0
    fi
  done
}

# A driver's stop read from its channel into E2E_PEDIDO, when one came within a tenth of a
# second. The driver writes each line at once; a read that timed out half-way would lose
# its beginning, so the line is read only once it is there.
e2e_pedido() {
  read -r -t 0 -u "$1" || { sleep 0.1; read -r -t 0 -u "$1" || return 1; }
  read -r -u "$1" E2E_PEDIDO
}

# An account's item stored by its grid (conta.py's lanca): one row of its code more on
# the server, among the outpatients' and the stays' procedures and products, than before
# its row was opened.
declare -A E2E_ITENS=()
e2e_itens_do_codigo() {
  e2e_consulta "SELECT (SELECT COUNT(*) FROM CPS2 WHERE CODIGOAMB = '$1') + (SELECT COUNT(*) FROM CPS3 WHERE CODIGOMM = '$1') + (SELECT COUNT(*) FROM INTER3 WHERE CODIGOAMB = '$1') + (SELECT COUNT(*) FROM INTER32 WHERE CODIGOMM = '$1') FROM RDB\$DATABASE;"
}
e2e_le_item_novo() {
  E2E_ITENS[$1]=$(e2e_itens_do_codigo "$1")
}
e2e_le_item_guardado() {
  local n
  n=$(e2e_itens_do_codigo "$1")
  [ "$n" -gt "${E2E_ITENS[$1]}" ] \
    || e2e_falha "o item $1 que a grade guardou não está no servidor: $n linha(s) desse código, como antes de a linha ser aberta"
}

# A booking saved in today's book (agenda.py's marca_e_registra): the patient on the
# slot of that time, before anything else of the run is saved.
e2e_le_marcacao_gravada() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MARCACAO WHERE CODIGOPAC = $1 AND DATA = CURRENT_DATE AND HORA = TIME '$2';")" = 1 ] \
    || e2e_falha "a marcação das $2 que a agenda gravou não está no servidor: $(e2e_consulta "SELECT NUMERO, CODIGOPAC, HORA FROM MARCACAO WHERE CODIGOPAC IS NOT NULL;" | tr '\n' ' ')"
}

# The nursing chart's saves (enfermagem.py), each on the server before the chart's next
# one: the stay's vital-sign record, a scoring of a kind (PROTOCOLOSMEDICOS.TIPO).
e2e_le_sinais_vitais_gravados() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = $1 AND TIPO = '7' AND CONTEUDO = 'SINAIS VITAIS';")" = 1 ] \
    || e2e_falha "os sinais vitais que a carta gravou não estão no servidor: $(e2e_consulta "SELECT EVOLUCAO, TIPO, CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = $1;" | tr '\n' ' ')"
}
e2e_le_escala_gravada() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $1 AND TIPO = $2;")" = 1 ] \
    || e2e_falha "a escala (tipo $2) que a carta gravou não está no servidor: $(e2e_consulta "SELECT TIPO, RESULTADO FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = $1;" | tr '\n' ' ')"
}

# The run that waits at its exit question leaves the program: its driver answers it, and
# its output is checked.
e2e_segue() {
  local codigo=0
  [ -n "$E2E_EXECUCAO" ] || return 0
  if [ -n "${E2E_EXECUCAO_PID:-}" ]; then
    echo segue >&"$E2E_RESPOSTAS"
    wait "$E2E_EXECUCAO_PID" || codigo=$?
    E2E_EXECUCAO_PID=
  fi
  local nome=$E2E_EXECUCAO
  e2e_fim_da_execucao
  [ "$codigo" -eq 0 ] || e2e_falha "$nome: a execução terminou com o código $codigo"
}

e2e_fim_da_execucao() {
  local nome=$E2E_EXECUCAO
  E2E_EXECUCAO=
  exec {E2E_PEDIDOS}>&- {E2E_RESPOSTAS}>&-
  E2E_EXECUCOES+=("$((SECONDS - E2E_EXECUCAO_INICIO))" "$nome (a execução inteira)")
  e2e_sem_avisos_do_qt "$nome"
}

# A walk that fails while a run waits (a read-back that found the save missing) tells
# its driver, which leaves, and waits for the program's end.
e2e_encerra_execucao() {
  [ -n "${E2E_EXECUCAO_PID:-}" ] || return 0
  echo falha >&"$E2E_RESPOSTAS" 2>/dev/null || true
  wait "$E2E_EXECUCAO_PID" 2>/dev/null || true
  E2E_EXECUCAO_PID=
}

# The printer files each print of the runs as a PDF in this folder, named in their order.
e2e_impressoes() {
  command -v pdftotext >/dev/null || { echo "falta pdftotext (poppler-utils): rode scripts/setup" >&2; exit 1; }
  export WS_IMPRESSAO_PDF=$TMP/impressoes
  mkdir -p "$WS_IMPRESSAO_PDF"
}

# One print read back with pdftotext and shown: each value given must stand in its text.
#   e2e_impresso <pdf> <what it is> <value>...
e2e_impresso() {
  local pdf=$1 oque=$2 texto valor
  shift 2
  [ -s "$pdf" ] || e2e_falha "$oque: a impressão '$pdf' está vazia ou não existe"
  texto=$(pdftotext -layout "$pdf" -)
  echo "[e2e] $oque:"
  sed 's/^/    /' <<<"$texto" | grep -v '^ *$'
  for valor in "$@"; do
    grep -qF "$valor" <<<"$texto" || e2e_falha "$oque não traz '$valor'"
  done
}

# What the drivers timed step by step (WS_E2E_PASSOS), and each run as the shell saw it:
# only read, never checked.
e2e_tabela_de_tempos() {
  e2e_segue
  echo "[e2e] tempo de cada passo:"
  [ -s "${WS_E2E_PASSOS:-}" ] && awk -F '\t' '{ printf "    %6.1f s  %s\n", $2, $1 }' "$WS_E2E_PASSOS"
  [ ${#E2E_EXECUCOES[@]} -eq 0 ] || printf "    %4d   s  %s\n" "${E2E_EXECUCOES[@]}"
}

# The set-up file through ws-implanta, as a hospital loads it: every row is included (or
# there already, on a second run), none refused.
e2e_implanta() {
  local arquivo=${1:-scripts/implantacao-exemplo.txt}
  # The tool opens the database file itself, with no program attached to it.
  e2e_segue
  "$E2E_BUILD/ws-implanta" "$TMP/dados/main.fdb" "$arquivo" >>"$LOGS/implanta.log" 2>&1 \
    || { cat "$LOGS/implanta.log" >&2; e2e_falha "ws-implanta recusou linhas de $arquivo"; }
}

# A ward of the set-up file with its first two beds, free; the attendance types come with
# the new installation. Sets E2E_ALA, E2E_LEITO1 and E2E_LEITO2 and their codes
# E2E_COD_ALA, E2E_COD_LEITO1 and E2E_COD_LEITO2, and E2E_TRATAMENTO, the beds' treatment.
# The walks of a stay start from the installation admissao.sh hands on (e2e_retoma
# "internada"), where the admission put the patient in the second bed.
e2e_leitos() {
  E2E_ALA="ENFERMARIA CLINICA" E2E_LEITO1="ENF CLINICA 01" E2E_LEITO2="ENF CLINICA 02"
  E2E_COD_ALA=10 E2E_COD_LEITO1=101 E2E_COD_LEITO2=102 E2E_TRATAMENTO=1
  [ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE A_GRUPO = $E2E_COD_ALA AND CODIGOINT = 0 AND LEITO IN ($E2E_COD_LEITO1, $E2E_COD_LEITO2) AND TRATAMENTO = $E2E_TRATAMENTO;")" = 2 ] \
    || e2e_falha "os leitos da implantação não estão livres: $(e2e_consulta "SELECT LEITO, A_GRUPO, A_NOME, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
}

# The patient the reception registered through the registry (recepcao, cadastro of
# admissao.py), read back as typed: sets CODIGOPAC.
#   e2e_confere_cadastrada <name> <plan> <CPF> <birth date yyyy-mm-dd> <identity> <address>
e2e_confere_cadastrada() {
  CODIGOPAC=$(e2e_consulta "SELECT CODIGOPAC FROM PACIENTE WHERE A_NOME = '$1' AND CONVENIO = $2 AND A_CPF = '$3' AND NASC = DATE '$4' AND IDENTIDADE = '$5' AND ENDERECO = '$6';")
  [ -n "$CODIGOPAC" ] && [ "$(wc -l <<<"$CODIGOPAC")" = 1 ] \
    || e2e_falha "a paciente não foi gravada como digitada: $(e2e_consulta "SELECT CODIGOPAC, A_NOME, A_CPF, NASC, IDENTIDADE, ENDERECO FROM PACIENTE;" | tr '\n' ' ')"
  echo "[e2e] $1 cadastrada com o código $CODIGOPAC"
}

# The stay the admission stored (admissao of admissao.py) for CODIGOPAC under the plan,
# by MEDICO with the principal procedure and the CID, in the second bed of e2e_leitos: its
# first move in that bed, the bed held by the stay, the first one free. Sets CPS.
#   e2e_confere_internada <plan> <principal procedure> <CID>
e2e_confere_internada() {
  CPS=$(e2e_consulta "SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;")
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = '$CPS' AND CODIGOPLA = 3 AND CONVENIO = $1 AND A_ALA = $E2E_COD_ALA AND A_LEITO = $E2E_COD_LEITO2 AND PRINCIPAL = '$2' AND A_CID = '$3' AND MEDRESP = $MEDICO;")" = 1 ] \
    || e2e_falha "a admissão não foi gravada: $(e2e_consulta "SELECT CODIGOCPS, CODIGOPLA, CONVENIO, A_ALA, A_LEITO, PRINCIPAL, A_CID FROM CPS1 WHERE CODIGOPAC = $CODIGOPAC;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND LEITO = $E2E_COD_LEITO2 AND A_ALA = $E2E_COD_ALA AND DATAFIM IS NULL AND CODIGO = 1;")" = 1 ] \
    || e2e_falha "a primeira movimentação não foi gravada: $(e2e_consulta "SELECT CODIGOINT, LEITO, A_ALA, DATAFIM FROM INTER4;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE (LEITO = $E2E_COD_LEITO2 AND CODIGOINT = $CPS) OR (LEITO = $E2E_COD_LEITO1 AND CODIGOINT = 0);")" = 2 ] \
    || e2e_falha "o leito não ficou com o internamento: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
  echo "[e2e] $NOME internada no atendimento $CPS, leito '$E2E_LEITO2'"
}

# The discharge given on the attendance record (saida of alta.py) to the stay CPS in the
# bed E2E_COD_LEITO2: date, time and reason ("1 - Alta", the TISS reason "11"); the bed
# freed and its move ended at the discharge.
e2e_confere_alta_dada() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = $CPS AND DATASAIDA = CURRENT_DATE AND HORASAIDA IS NOT NULL AND MOTIVO = '1' AND TIPOALTATISS = '11' AND USER5 = 1 AND DATA5 IS NOT NULL;")" = 1 ] \
    || e2e_falha "a alta não foi gravada no atendimento: $(e2e_consulta "SELECT DATASAIDA, HORASAIDA, MOTIVO, TIPOALTATISS, USER5 FROM CPS1 WHERE CODIGOCPS = $CPS;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE LEITO = $E2E_COD_LEITO2 AND CODIGOINT = 0;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM LEITOS WHERE CODIGOINT = $CPS;")" = 0 ] \
    || e2e_falha "o leito não foi liberado: $(e2e_consulta "SELECT LEITO, CODIGOINT FROM LEITOS;" | tr '\n' ' ')"
  [ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 I JOIN CPS1 C ON (C.CODIGOCPS = I.CODIGOINT) WHERE I.CODIGOINT = $CPS AND I.LEITO = $E2E_COD_LEITO2 AND I.DATAFIM = C.DATASAIDA AND I.HORAFIM = C.HORASAIDA;")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = $CPS AND DATAFIM IS NULL;")" = 0 ] \
    || e2e_falha "a movimentação do leito não foi fechada: $(e2e_consulta "SELECT INTER4NO, LEITO, DATAFIM, HORAFIM FROM INTER4;" | tr '\n' ' ')"
  echo "[e2e] alta dada no atendimento: leito livre, movimentação fechada"
}

# What the physician types into the discharge report of the inpatient admissao.sh hands
# on (the TISS discharge reasons come with the new installation): E2E_TISS_ALTA (the
# reason "11") and the report's texts E2E_DIAGNOSTICO, E2E_EVOLUCAO, E2E_PLANO and
# E2E_CONDICAO.
e2e_alta() {
  E2E_TISS_ALTA="Alta Curado" E2E_DIAGNOSTICO="PNEUMONIA COMUNITARIA"
  E2E_EVOLUCAO="EVOLUIU SEM FEBRE COM ANTIBIOTICO" E2E_PLANO="RETORNO AMBULATORIAL EM SETE DIAS"
  E2E_CONDICAO="ESTAVEL E CONSCIENTE"
}

# The TISS walk's plan and what its guides print of the professional and the company,
# which the billing walks make through the screens: the administrator's professional an
# outpatient physician with his CPF, his CRM in Bahia and his CBO; company 1 with its
# CNES, its CNPJ and its state. Sets ANS, CREDENCIADO, CPF_MEDICO, CRM, CBO, CNES and
# CNPJ. e2e_implanta_guias loads the walk's set-up file; e2e_confere_medico_das_guias
# <professional's code> and e2e_confere_empresa_das_guias read back what the screens
# stored.
e2e_guias() {
  ANS=345678 CREDENCIADO=PREST00042
  CPF_MEDICO=52998224725 CRM=45678 CBO=225125 CNES=2345678 CNPJ=11222333000181
}

# The walk's set-up file gives the plan, billed by TISS 3.05.00 (kind 9, "TISS"), handing
# out SP/SADT numbers from 42 to 500, summary numbers from 9 to 100 and consultation
# numbers from 12 to 300, its fee table with the exams and the consultation and its prices
# of the stay's exams; the example's the CID-10 code J18.
e2e_implanta_guias() {
  e2e_implanta tests/e2e/implantacao-tiss.txt
  [ "$(e2e_consulta "SELECT COUNT(*) FROM CONVENIO WHERE CONVENIO = 90950 AND FROMCONVENIO = 9 AND VERSAO_SCHEMA = '3.05.00' AND ANS = '$ANS' AND CODCRED = '$CREDENCIADO' AND TABPROCTISS = '22';")" = 1 ] \
    && [ "$(e2e_consulta "SELECT COUNT(*) FROM NUMERAGUIA WHERE CONVENIO = 90950 AND SADT = 41 AND FIM_SADT = 500 AND INTERNACAO = 8 AND FIM_INTERNACAO = 100 AND CONSULTA = 11 AND FIM_CONSULTA = 300;")" = 1 ] \
    || e2e_falha "a implantação não gravou o plano TISS e a sua numeração: $(e2e_consulta "SELECT CONVENIO, SADT, INTERNACAO, CONSULTA FROM NUMERAGUIA;" | tr '\n' ' ')"
}

# His CPF, which the inpatient summary's team prints, in its own column, not in his
# nickname's.
e2e_confere_medico_das_guias() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM MEDICOS WHERE A_MEDICOS = $1 AND AMB = 'S' AND TIPOCONSELHO = 'CRM' AND A_CREMEB = '$CRM' AND UFCREMEB = 'BA' AND CBOS = '$CBO' AND A_CPF = '$CPF_MEDICO' AND COALESCE(APELIDO, '') <> '$CPF_MEDICO';")" = 1 ] \
    || e2e_falha "o cadastro profissional não gravou o médico: $(e2e_consulta "SELECT AMB, TIPOCONSELHO, A_CREMEB, UFCREMEB, A_CPF, APELIDO, CBOS FROM MEDICOS WHERE A_MEDICOS = $1;" | tr '\n' ' ')"
  echo "[e2e] o administrador é médico do ambulatório, CRM $CRM/BA, CBO $CBO"
}

# The company heads the guides with its CNES, its CNPJ (a new installation has none) and
# its state, given on its form.
e2e_confere_empresa_das_guias() {
  [ "$(e2e_consulta "SELECT COUNT(*) FROM EMPRESAS WHERE CODIGO = 1 AND CNES = '$CNES' AND UF = 'BA' AND CNPJ = '$CNPJ';")" = 1 ] \
    || e2e_falha "os dados da empresa não foram gravados: $(e2e_consulta "SELECT CNES, UF, CNPJ FROM EMPRESAS WHERE CODIGO = 1;" | tr '\n' ' ')"
  echo "[e2e] a empresa com o CNES $CNES e o CNPJ $CNPJ na Bahia"
}
