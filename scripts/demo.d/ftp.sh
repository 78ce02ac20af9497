#!/usr/bin/env bash
# The FTP server of a demo shop prepared into DIR: start DIR [PORT] | stop DIR. Serves DIR/ftp
# on 127.0.0.1, on PORT or a free port, for the built-in download account and the shop's account; leaves
# the port in DIR/ftp.port and the commands it received (passwords masked) in
# DIR/ftp-commands.log. Each prepared folder has its own server.
. "$(dirname "$0")/../lib.sh"
DIR="${2:?usage: ftp.sh start DIR [PORT] | stop DIR}"
PORT="${3:-0}"
PID_FILE="$DIR/ftp.pid"
PORT_FILE="$DIR/ftp.port"

running() {
    local pid
    pid=$(cat "$PID_FILE" 2>/dev/null || true)
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && grep -qs ftpserver.py "/proc/$pid/cmdline"
}

case "${1:-}" in
    start)
        running && [ -s "$PORT_FILE" ] && exit 0
        [ -d "$DIR/ftp" ] || { echo "demo: no FTP tree in $DIR (scripts/demo.d/prepare.sh)" >&2; exit 1; }
        rm -f "$PORT_FILE" "$DIR/ftp-commands.log"
        nohup /usr/bin/python3 "$ROOT/scripts/ftpserver.py" --root "$DIR/ftp" --port "$PORT" \
            --user "tillsetup:917360" --user "pos:pos-demo" --log "$DIR/ftp-commands.log" \
            --port-file "$PORT_FILE" --pid-file "$PID_FILE" >"$DIR/ftp.log" 2>&1 &
        server=$!
        for _ in $(seq 1 100); do
            [ -s "$PORT_FILE" ] && exit 0
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
        echo "demo: the FTP server did not start: $(tail -1 "$DIR/ftp.log") (see $DIR/ftp.log)" >&2
        exit 1
        ;;
    stop)
        if running; then
            kill "$(cat "$PID_FILE")"
        fi
        rm -f "$PID_FILE" "$PORT_FILE"
        ;;
    *)
        echo "usage: ftp.sh start DIR [PORT] | stop DIR" >&2
        exit 2
        ;;
esac
