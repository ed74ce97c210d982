# A private Firebird server on a free loopback port, with its own security database
# and a test user whose password is made up for this run and never printed, with the
# SQL reports' user WS_RELATORIO beside it (its own made-up password).
# Exports WS_TEST_FB_SERVER (host/port), WS_TEST_FB_USER, WS_TEST_FB_PASSWORD, WS_TEST_FB_DIR,
# WS_TEST_FB_RELATORIO_PASSWORD, and WS_TEST_FB_FUSO, the zone the server's clock runs in.
#
# The server stamps dates and times with its own clock in its own zone, and the workstation
# refuses to start on one whose clock is not in the hospital's: it runs in WS_TEST_FB_FUSO
# when set, otherwise in the zone an installation gives the program (WS_FUSO, the machine's,
# Brasília's on a machine kept on UTC).
source "$(dirname "${BASH_SOURCE[0]}")/instalacao.sh"

# The test user, who also owns the databases the end-to-end walks copy onto the server.
FBSERVER_USUARIO=WSTESTE

fbserver_free_port() {
  python3 - <<'PY'
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
PY
}

fbserver_start() {
  WS_TEST_FB_DIR=$(mktemp -d /tmp/ws-fbserver.XXXXXX)
  local port
  port=$(fbserver_free_port)
  WS_TEST_FB_USER=$FBSERVER_USUARIO
  WS_TEST_FB_PASSWORD=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  WS_TEST_FB_RELATORIO_PASSWORD=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  # FBSERVER_TRAVAS_PROPRIAS=1: the server keeps its lock files in a folder of its own. The
  # machine's /tmp/firebird names them by the database file's device and inode, so a new
  # file that reuses the inode of one another engine instance still holds there (in
  # another mode) is refused as "already opened with engine instance, incompatible with
  # current". Only for a server whose databases no other engine opens.
  local travas=()
  if [ -n "${FBSERVER_TRAVAS_PROPRIAS:-}" ]; then
    travas=("FIREBIRD_LOCK=$WS_TEST_FB_DIR/travas")
    mkdir -p "$WS_TEST_FB_DIR/travas"
  fi
  cp /etc/firebird/3.0/*.conf "$WS_TEST_FB_DIR/"
  cp /var/lib/firebird/3.0/system/security3.fdb "$WS_TEST_FB_DIR/security3.fdb"
  cat >> "$WS_TEST_FB_DIR/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $WS_TEST_FB_DIR/security3.fdb
CONF
  # The user is made through the embedded engine before the server opens the file.
  FIREBIRD="$WS_TEST_FB_DIR" env "${travas[@]}" isql-fb -user SYSDBA -q "$WS_TEST_FB_DIR/security3.fdb" >/dev/null <<SQL
create or alter user $WS_TEST_FB_USER password '$WS_TEST_FB_PASSWORD' using plugin Srp;
grant create database to user $WS_TEST_FB_USER;
create or alter user WS_RELATORIO password '$WS_TEST_FB_RELATORIO_PASSWORD' using plugin Srp;
commit;
SQL
  WS_TEST_FB_FUSO=${WS_TEST_FB_FUSO:-$(ws_fuso_padrao)}
  TZ="$WS_TEST_FB_FUSO" FIREBIRD="$WS_TEST_FB_DIR" env "${travas[@]}" /usr/sbin/firebird >"$WS_TEST_FB_DIR/server.log" 2>&1 &
  WS_TEST_FB_PID=$!
  for _ in $(seq 1 50); do
    (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null && break
    sleep 0.1
  done
  export WS_TEST_FB_SERVER="127.0.0.1/$port" WS_TEST_FB_USER WS_TEST_FB_PASSWORD WS_TEST_FB_DIR WS_TEST_FB_RELATORIO_PASSWORD
  export WS_TEST_FB_FUSO
  echo "Firebird server for the tests on 127.0.0.1:$port (clock zone $WS_TEST_FB_FUSO)"
}

fbserver_stop() {
  if [ -n "${WS_TEST_FB_PID:-}" ]; then
    kill "$WS_TEST_FB_PID" 2>/dev/null || true
    # The server's own shutdown may never end after attachments were dropped under it.
    for _ in $(seq 1 100); do
      kill -0 "$WS_TEST_FB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$WS_TEST_FB_PID" 2>/dev/null || true
    wait "$WS_TEST_FB_PID" 2>/dev/null || true
  fi
  [ -n "${WS_TEST_FB_DIR:-}" ] && rm -rf "$WS_TEST_FB_DIR"
}
