#!/usr/bin/env bash
# The demo shop's FTP server: start ROOT [PORT] | stop. Serves ROOT on 127.0.0.1 with a free port
# (or PORT, to come back where a station expects it) for
# the built-in download account and the shop's account; leaves the port in $RUN/demo/ftp.port and
# the commands it received (passwords masked) in $RUN/demo/ftp-commands.log.
. "$(dirname "$0")/../lib.sh"
DIR="$RUN/demo"
PID_FILE="$DIR/ftp.pid"
PORT_FILE="$DIR/ftp.port"

running() {
    local pid
    pid=$(cat "$PID_FILE" 2>/dev/null || true)
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && grep -qs ftpserver.py "/proc/$pid/cmdline"
}

case "${1:-}" in
    start)
        root="${2:?usage: ftp.sh start ROOT [PORT]}"
        port="${3:-0}"
        running && exit 0
        mkdir -p "$DIR"
        rm -f "$PORT_FILE" "$DIR/ftp-commands.log"
        nohup /usr/bin/python3 "$ROOT/scripts/ftpserver.py" --root "$root" \
            --user "tillsetup:917360" --user "pos:pos-demo" --log "$DIR/ftp-commands.log" \
            --port "$port" --port-file "$PORT_FILE" --pid-file "$PID_FILE" >"$DIR/ftp.log" 2>&1 &
        for _ in $(seq 1 100); do
            [ -s "$PORT_FILE" ] && exit 0
            sleep 0.1
        done
        echo "demo: the FTP server did not start (see $DIR/ftp.log)" >&2
        exit 1
        ;;
    stop)
        if running; then
            kill "$(cat "$PID_FILE")"
        fi
        rm -f "$PID_FILE" "$PORT_FILE"
        ;;
    *)
        echo "usage: ftp.sh start ROOT [PORT] | stop" >&2
        exit 2
        ;;
esac
