# Shared by the scripts: paths and the package installation.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SANITIZE="${TILLSETUP_SANITIZE:-OFF}"
if [ "$SANITIZE" = ON ]; then
    BUILD="${TILLSETUP_BUILD_DIR:-$ROOT/build-asan}"
    # The leak checker scans thread-local storage (its default): GLib's per-thread records, Qt's
    # thread data and the dynamic loader's own lists are reachable only from there, and look lost
    # without it.
    export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp"
    # Full allocation stacks, so that the suppressions can name functions in system libraries.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
else
    BUILD="${TILLSETUP_BUILD_DIR:-$ROOT/build}"
fi
RUN="${TILLSETUP_RUN_DIR:-$ROOT/.run}"
# The folders scripts/demo.d/prepare.sh filled while this run folder was in use, one a line:
# scripts/stop stops their FTP servers and, with --clean, drops their databases.
PREPARED_LIST="$RUN/prepared.list"

# The start of the database names of a demo shop prepared into DIR, unique to that folder, as
# every checkout and run folder shares the one Firebird server's data folder.
demo_databases() {
    echo "demo-$(realpath -m "$1" | tr -d '\n' | sha256sum | cut -c1-12)"
}

# The process id in PIDFILE when it is a wizard that scripts/demo started and it still runs.
running_demo_wizard() {
    local pid
    pid=$(cat "$1" 2>/dev/null || true)
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && grep -qs tillsetup "/proc/$pid/cmdline" &&
        echo "$pid"
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Lists that only one script reads, by passing them to install_packages.
OPTIONAL_PACKAGE_LISTS=(windows.txt)

# Every Debian package named in the given lists (default: scripts/packages.d/*.txt but the
# optional ones), installed when missing.
install_packages() {
    local wanted missing=() lists=("$@")
    if [ ${#lists[@]} -eq 0 ]; then
        local list
        for list in "$ROOT"/scripts/packages.d/*.txt; do
            [[ " ${OPTIONAL_PACKAGE_LISTS[*]} " == *" $(basename "$list") "* ]] || lists+=("$list")
        done
    fi
    wanted=$(sed 's/#.*//' "${lists[@]}" | xargs -n1 | sort -u)
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "setup: installing ${missing[*]}"
        as_root apt-get update -qq
        DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >"${TMPDIR:-/tmp}/tillsetup-apt.log" 2>&1 ||
            { tail -30 "${TMPDIR:-/tmp}/tillsetup-apt.log"; exit 1; }
    fi
}

# Configures build/ and builds the given targets (default: all of them, tests included).
build_project() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTILLSETUP_SANITIZE="$SANITIZE" >/dev/null
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$BUILD" -j "$(nproc)" "${targets[@]}"
}

# What scripts/demo and scripts/demo.d/prepare.sh run: the program, the station image tool and
# the demo shop's builder.
DEMO_TARGETS=(tillsetup tillsetup-image tillsetup-demo-shop)

# The user's own folders for a program the scripts run as a test: HOME and the XDG folders
# below DIR, so that settings, logs and caches land there.
use_own_home() {
    mkdir -p "$1/config" "$1/data" "$1/cache" "$1/state"
    export HOME="$1" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" \
        XDG_CACHE_HOME="$1/cache" XDG_STATE_HOME="$1/state"
}

# Starts every service of scripts/services.d (Firebird, FTP, ...); each leaves its
# settings as KEY=VALUE lines in $RUN/env.d/NAME.env.
start_services() {
    mkdir -p "$RUN/env.d"
    for s in "$ROOT"/scripts/services.d/*.sh; do
        [ -e "$s" ] || continue
        bash "$s" start
    done
}

stop_services() {
    for s in "$ROOT"/scripts/services.d/*.sh; do
        [ -e "$s" ] || continue
        bash "$s" stop || true
    done
}

load_service_env() {
    local f
    for f in "$RUN"/env.d/*.env; do
        [ -e "$f" ] || continue
        set -a
        # shellcheck disable=SC1090
        . "$f"
        set +a
    done
}
