#!/usr/bin/env bash
# The Firebird server the tests and the demo use: start | stop | status.
#
# One server per machine (its security database allows no second one). It runs as user
# firebird from a configuration folder of ours (FIREBIRD=...), listens on 127.0.0.1 on a free
# port, and SYSDBA's password is the DbAdminPassword default. Several checkouts may use it at
# once: each start leaves a lease; stop removes this checkout's lease and stops the server only
# when this script started it and no lease is left. A server this script did not start is used
# as it is and never stopped.
. "$(dirname "$0")/../lib.sh"

STATE=/run/tillsetup-firebird
CONF="$STATE/root"
DATA_DIR=/var/lib/tillsetup-test
PASSWORD="${TILLSETUP_FB_PASSWORD:-cellarbox}"
SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
ENV_FILE="$RUN/env.d/firebird.env"
LEASE="$STATE/leases/$(printf '%s' "$RUN" | md5sum | cut -c1-16)"

port_answers() { timeout 2 bash -c "exec 3<>/dev/tcp/127.0.0.1/$1" 2>/dev/null; }

pid_alive() { [ -n "$1" ] && [ -e "/proc/$1" ] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }

free_port() {
    local p
    for _ in $(seq 1 200); do
        p=$((20000 + RANDOM % 40000))
        port_answers "$p" || { echo "$p"; return 0; }
    done
    echo "firebird: no free port found" >&2
    return 1
}

# The guardian this script started, when it still runs.
our_guard() {
    local pid
    pid=$(cat "$STATE/guard.pid" 2>/dev/null || true)
    pid_alive "$pid" && echo "$pid"
}

# A Firebird server running on this machine that this script did not start.
foreign_server() {
    local pid comm
    for d in /proc/[0-9]*; do
        comm=$(cat "$d/comm" 2>/dev/null || true)
        [ "$comm" = firebird ] || [ "$comm" = fbguard ] || continue
        pid=${d#/proc/}
        grep -qs "FIREBIRD=$CONF" "$d/environ" && continue
        pid_alive "$pid" && { echo "$pid"; return 0; }
    done
    return 1
}

write_config() {
    local port=$1 f root
    as_root rm -rf "$CONF"
    as_root mkdir -p "$CONF"
    {
        grep -vE '^\s*(#|$)' /etc/firebird/3.0/firebird.conf |
            grep -vE '^\s*(RemoteServicePort|RemoteBindAddress)\b' || true
        echo "RemoteServicePort = $port"
        echo "RemoteBindAddress = 127.0.0.1"
    } | as_root tee "$CONF/firebird.conf" >/dev/null
    # Everything else (messages, plugins, other configuration) is Debian's own. The character
    # set module must be a file of this folder: Firebird does not find its character sets when
    # it reaches the module through a link.
    root=$(dirname "$(ls /usr/lib/*/firebird/3.0/firebird.msg | head -1)")
    for f in "$root"/*; do
        case "$(basename "$f")" in
            firebird.conf) ;;
            intl)
                as_root mkdir -p "$CONF/intl"
                as_root cp -L "$f"/* "$CONF/intl/"
                ;;
            *) as_root ln -sfn "$f" "$CONF/$(basename "$f")" ;;
        esac
    done
    as_root chmod -R a+rX "$CONF"
}

set_password() {
    local sql
    sql=$(mktemp)
    printf "alter user SYSDBA password '%s';\ncommit;\n" "$PASSWORD" >"$sql"
    as_root chown firebird "$sql"
    as_root runuser -u firebird -- isql-fb -q -user SYSDBA "$SECURITY_DB" -i "$sql" >/dev/null
    as_root rm -f "$sql"
    keep_debian_password_file
}

# Debian keeps SYSDBA's password in SYSDBA.password for its maintenance scripts.
keep_debian_password_file() {
    local file=/etc/firebird/3.0/SYSDBA.password
    [ -e "$file" ] && as_root sed -i -E "s/^ISC_PASSWORD=.*/ISC_PASSWORD=\"$PASSWORD\"/" "$file"
    return 0
}

check_login() {
    local out
    # "employee" need not exist: past the login a missing database is an I/O error.
    out=$(printf "connect '127.0.0.1/%s:employee' user 'SYSDBA' password '%s';\n" "$1" "$PASSWORD" |
        isql-fb -q 2>&1 || true)
    [ -z "$out" ] || grep -q "I/O error" <<<"$out"
}

# Debian's own service (started by the package on a machine with systemd) has the password of
# SYSDBA.password: set it to ours through the running server.
adopt_password() {
    local port=$1 current db
    current=$(as_root sed -nE 's/^ISC_PASSWORD="?([^"]*)"?/\1/p' /etc/firebird/3.0/SYSDBA.password \
        2>/dev/null || true)
    [ -n "$current" ] || return 1
    as_root install -d -o firebird -g firebird -m 0777 "$DATA_DIR"
    db="$DATA_DIR/password-$$.fdb"
    {
        printf "create database '127.0.0.1/%s:%s' user 'SYSDBA' password '%s';\n" \
            "$port" "$db" "$current"
        printf "alter user SYSDBA password '%s';\ncommit;\ndrop database;\n" "$PASSWORD"
    } | isql-fb -q >/dev/null 2>&1 || return 1
    keep_debian_password_file
    check_login "$port"
}

start_server() {
    local port pid
    as_root install -d -o firebird -g firebird -m 0775 /run/firebird
    set_password
    port=$(cat "$STATE/port" 2>/dev/null || true)
    if [ -z "$port" ] || port_answers "$port"; then
        port=$(free_port)
    fi
    write_config "$port"
    as_root runuser -u firebird -- env FIREBIRD="$CONF" \
        /usr/sbin/fbguard -daemon -forever -pidfile /run/firebird/tillsetup-server.pid
    for _ in $(seq 1 100); do
        port_answers "$port" && break
        sleep 0.1
    done
    port_answers "$port" || { echo "firebird: the server did not start on port $port" >&2; return 1; }
    pid=$(cat /run/firebird/tillsetup-server.pid)
    # The guardian is the parent of the server process it wrote down.
    awk '/^PPid:/ {print $2}' "/proc/$pid/status" | as_root tee "$STATE/guard.pid" >/dev/null
    echo "$port" | as_root tee "$STATE/port" >/dev/null
    echo "firebird: started on 127.0.0.1/$port"
}

start() {
    local port
    as_root mkdir -p "$STATE/leases"
    as_root chmod 0755 "$STATE"
    as_root touch "$STATE/lock"
    as_root chmod 0666 "$STATE/lock"
    (
        flock 8
        if our_guard >/dev/null; then
            echo "firebird: already running on 127.0.0.1/$(cat "$STATE/port")"
        elif foreign_server >/dev/null; then
            port=$(sed -nE 's/^\s*RemoteServicePort\s*=\s*([0-9]+).*/\1/p' \
                /etc/firebird/3.0/firebird.conf | tail -1)
            port=${port:-3050}
            check_login "$port" || adopt_password "$port" || {
                echo "firebird: a Firebird server not started by this script runs on this machine" \
                    "(127.0.0.1/$port) and SYSDBA's password there is neither the DbAdminPassword" \
                    "default nor the one in /etc/firebird/3.0/SYSDBA.password; stop it or set" \
                    "the password" >&2
                exit 1
            }
            echo "$port" | as_root tee "$STATE/port" >/dev/null
            as_root rm -f "$STATE/guard.pid"
            echo "firebird: using the running server on 127.0.0.1/$port"
        else
            start_server
        fi
        # Under the lock: a stop in another checkout must see this lease before it decides.
        as_root touch "$LEASE"
    ) 8>>"$STATE/lock" || exit 1
    port=$(cat "$STATE/port")
    as_root install -d -o firebird -g firebird -m 0777 "$DATA_DIR"
    mkdir -p "$(dirname "$ENV_FILE")"
    (umask 077 && : >"$ENV_FILE")
    cat >"$ENV_FILE" <<ENV
TILLSETUP_FB_HOST=127.0.0.1/$port
TILLSETUP_FB_PORT=$port
TILLSETUP_FB_PASSWORD=$PASSWORD
TILLSETUP_FB_DATA_DIR=$DATA_DIR
TILLSETUP_FB_CLIENT=$(ls /usr/lib/*/libfbclient.so.2 2>/dev/null | head -1)
ENV
}

stop() {
    [ -d "$STATE" ] || return 0
    (
        flock 8
        as_root rm -f "$LEASE"
        rm -f "$ENV_FILE"
        if [ -n "$(ls -A "$STATE/leases" 2>/dev/null)" ]; then
            echo "firebird: still used by another checkout; left running"
            exit 0
        fi
        local guard
        guard=$(our_guard) || exit 0
        as_root kill -TERM "$guard"
        for _ in $(seq 1 50); do
            pid_alive "$guard" || break
            sleep 0.1
        done
        as_root rm -f "$STATE/guard.pid"
        echo "firebird: stopped"
    ) 8>>"$STATE/lock"
}

case "${1:-}" in
    start) start ;;
    stop) stop ;;
    status)
        if our_guard >/dev/null; then echo "running on 127.0.0.1/$(cat "$STATE/port")"; else echo "not running"; fi
        ;;
    *)
        echo "usage: $0 start|stop|status" >&2
        exit 2
        ;;
esac
