# The steps of a workstation installation on embedded databases, shared by scripts/run and
# the end-to-end test: the databases of a data folder (created, or given what the schema
# adds), the master user of a new installation, and config.ini beside the program with
# every database path in that data folder.
#
#   source scripts/lib/instalacao.sh
#   ws_instala <build folder> <data folder> <program folder>
#   ws_quieto <log file> <command...>

# config.ini key and schema folder (also the file name) of each database.
WS_BANCOS=(fatura:main almoxa:stock imagens:images financeiro:finance contabil:accounting patrim:assets cep:cep
           pacsdb:pacs)

# An installation whose main database is missing while its other databases are there has
# lost its main database: a new empty one with a new administrator would hide that.
ws_confere_banco_principal() {
  local dados=$1 outros=() par
  [ -e "$dados/main.fdb" ] && return 0
  for par in "${WS_BANCOS[@]}"; do
    [ "${par#*:}" = main ] && continue
    [ -e "$dados/${par#*:}.fdb" ] && outros+=("${par#*:}.fdb")
  done
  [ ${#outros[@]} -eq 0 ] && return 0
  {
    echo "O banco principal $dados/main.fdb não existe, mas a pasta de dados tem os outros bancos desta"
    echo "instalação (${outros[*]}). Nada foi criado: restaure main.fdb da cópia de segurança, ou use"
    echo "outra pasta de dados (WS_DATA_DIR) para uma instalação nova."
  } >&2
  return 1
}

# config.ini: written whole when missing; otherwise its [sgbd] database keys are set to
# the data folder in use and every other line is kept. It may hold the database password,
# so it is readable by its owner alone, whatever the shell's umask.
ws_config() {
  local config=$1 dados=$2 par chaves=() linhas=()
  for par in "${WS_BANCOS[@]}"; do
    chaves+=("${par%%:*}")
    linhas+=("${par%%:*}=$dados/${par#*:}.fdb")
  done
  if [ ! -f "$config" ]; then
    (umask 077; { echo "[sgbd]"; echo "usuario=SYSDBA"; echo "senha="; echo "cripto=0"; printf '%s\n' "${linhas[@]}"; } >"$config")
    return 0
  fi
  local novo
  novo=$(mktemp "$config.XXXXXX")
  awk -v chaves="${chaves[*]}" -v linhas="$(printf '%s\n' "${linhas[@]}")" '
    BEGIN { n = split(chaves, k, " "); for (i = 1; i <= n; i++) banco[k[i]] = 1 }
    function poe() { print linhas; posto = 1 }
    /^[ \t]*\[/ {
      if (secao && !posto) poe()
      secao = tolower($0) ~ /^[ \t]*\[sgbd\][ \t]*$/
      print; next
    }
    secao {
      chave = tolower($0); sub(/=.*/, "", chave); gsub(/[ \t]/, "", chave)
      if (chave in banco) next
    }
    { print }
    END {
      if (secao && !posto) poe()
      else if (!posto) { print "[sgbd]"; poe() }
    }' "$config" >"$novo"
  chmod 600 "$novo"
  mv "$novo" "$config"
}

# Runs a command with its output added to a log file and shown only when it fails: a build
# or a schema update that works says nothing, so what the installation prints after it
# (a new administrator's password) is not lost among its lines.
ws_quieto() {
  local log=$1 passo
  shift
  mkdir -p "$(dirname "$log")"
  passo=$(mktemp)
  if ! "$@" >"$passo" 2>&1; then
    cat "$passo" >>"$log"
    cat "$passo" >&2
    rm -f "$passo"
    echo "Falhou: $* (registro em $log)" >&2
    return 1
  fi
  cat "$passo" >>"$log"
  rm -f "$passo"
}

# The hospital's time zone, which the program takes for its local time (every "today" of
# the calendars and lists, and the database's CURRENT_DATE): WS_FUSO, else the machine's
# zone; a machine kept on UTC (a server, a container) gets America/Sao_Paulo.
ws_fuso_padrao() {
  local z=${WS_FUSO:-}
  if [ -z "$z" ]; then
    z=$(timedatectl show -p Timezone --value 2>/dev/null || true)
    [ -z "$z" ] && [ -r /etc/timezone ] && z=$(head -n 1 /etc/timezone)
    [ -z "$z" ] && z=$(readlink /etc/localtime 2>/dev/null | sed 's|.*zoneinfo/||')
    case "$z" in "" | UTC | UCT | GMT | Universal | Zulu | Etc/*) z=America/Sao_Paulo ;; esac
  fi
  printf '%s\n' "$z"
}

# config.ini's [main] fuso: set once (WS_FUSO changes it), kept afterwards as the user left it.
ws_fuso() {
  local config=$1 fuso novo
  fuso=$(ws_fuso_padrao)
  if [ -z "${WS_FUSO:-}" ] && awk '
      /^[ \t]*\[/ { secao = tolower($0) ~ /^[ \t]*\[main\][ \t]*$/; next }
      secao { chave = tolower($0); sub(/=.*/, "", chave); gsub(/[ \t]/, "", chave); if (chave == "fuso") achou = 1 }
      END { exit achou ? 0 : 1 }' "$config"; then
    return 0
  fi
  novo=$(mktemp "$config.XXXXXX")
  awk -v fuso="$fuso" '
    function poe() { print "fuso=" fuso; posto = 1 }
    /^[ \t]*\[/ {
      if (secao && !posto) poe()
      secao = tolower($0) ~ /^[ \t]*\[main\][ \t]*$/
      print; next
    }
    secao { chave = tolower($0); sub(/=.*/, "", chave); gsub(/[ \t]/, "", chave); if (chave == "fuso") next }
    { print }
    END {
      if (secao && !posto) poe()
      else if (!posto) { print "[main]"; poe() }
    }' "$config" >"$novo"
  chmod 600 "$novo"
  mv "$novo" "$config"
}

# Lines given on stdin between two rules as wide as the longest of them.
ws_moldura() {
  local texto largura regua
  texto=$(cat)
  [ -n "$texto" ] || return 0
  largura=$(wc -L <<<"$texto")
  regua=$(printf '%*s' $((largura + 4)) '' | tr ' ' '=')
  printf '\n%s\n' "$regua"
  sed 's/^/  /' <<<"$texto"
  printf '%s\n' "$regua"
}

ws_instala() {
  local build=$1 dados=$2 programa=$3 par admin
  mkdir -p "$dados" "$programa"
  ws_confere_banco_principal "$dados" || return 1
  # Existing databases get only what the schema adds; what was created or added is kept
  # in the data folder's log.
  : >"$dados/esquema.log"
  for par in "${WS_BANCOS[@]}"; do
    ws_quieto "$dados/esquema.log" "$build/ws-createdb" "$dados/${par#*:}.fdb" "schema/${par#*:}" || return 1
  done
  # A new installation gets its master user (password chosen or generated, shown once):
  # what the tool says is printed last and framed, for the password not to be missed.
  admin=$("$build/ws-primeiro-admin" "$dados/main.fdb") || return 1
  ws_config "$programa/config.ini" "$dados"
  ws_fuso "$programa/config.ini"
  ws_moldura <<<"$admin"
}
