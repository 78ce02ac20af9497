#!/usr/bin/env bash
# The demo station installed by tillsetup.exe under Wine against the project's Linux Firebird
# server (over TCP) and the demo's FTP server. The Wine prefix is the station: its C: drive,
# registry, services, printers and shell links. The checks:
#   1. the unattended installation to 120 on a station without a Firebird client: the program
#      fetches the Firebird package (Windows stand-ins with the cross-built client), runs its
#      setup, starts the guardian service and connects; compared with the same installation on
#      Linux (the station image): the central log, the local database's counts, TILLORA.pos, the
#      shortcuts, the ticket printer, the work folder; the client in System32, the instance's
#      registry value and the guardian service;
#   2. a stopped run: the FTP server goes away as the download step comes, the failure code is
#      stored, the server comes back, --resume ends at 120 and redoes no finished step;
#   3. the undo of that station;
#   4. the installation through the real window under Xvfb, with fbclient.dll beside the program
#      as the package has it (wizard_under_xvfb.sh: the key typed, OK, Next, Next, the final
#      window), which keeps the pictures of the key page, the summary and the final window in
#      PICTURES-FOLDER (default: a scratch folder).
# What Wine cannot show is listed as such, never counted as passed.
# Needs WINE, WINESERVER, a booted WINEPREFIX, the Firebird service's environment (TILLSETUP_FB_*)
# and the native build ($BUILD: the demo shop's builders and the Linux program).
# Usage: station_under_wine.sh TILLSETUP.EXE FBCLIENT.DLL 7ZA.EXE [PICTURES-FOLDER]
. "$(dirname "$0")/../../scripts/lib.sh"
usage="usage: station_under_wine.sh TILLSETUP.EXE FBCLIENT.DLL 7ZA.EXE [PICTURES-FOLDER]"
exe="${1:?$usage}"
client="${2:?$usage}"
sevenzip="${3:?$usage}"
pictures="${4:-}"
: "${WINE:?}" "${WINESERVER:?}" "${WINEPREFIX:?}" "${TILLSETUP_FB_HOST:?}"
export QT_QPA_PLATFORM=windows:fontengine=freetype
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tillsetup-wine-station-XXXXXX")"
cleanup() {
    local dir
    for dir in "$scratch/linux" "$scratch/wine"; do
        [ ! -d "$dir" ] || bash "$ROOT/scripts/demo.d/ftp.sh" stop "$dir"
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
gaps=()
pass() { echo "  ok   $1"; }
fail() {
    echo "  FAIL $1" >&2
    failures=$((failures + 1))
}
gap() { gaps+=("$1"); }
check() { # check NAME COMMAND...: passes when the command succeeds
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}
same() { # same NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then pass "$1"; else
        fail "$1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/       /' >&2 || true
    fi
}

# Rows of one select on a database (customer, shop, local) of the shop prepared last, one line
# each, blanks trimmed.
query() {
    printf 'set heading off;\n%s;\n' "$2" |
        isql-fb -q -user SYSDBA -password "${TILLSETUP_FB_PASSWORD:-cellarbox}" \
            "$TILLSETUP_FB_HOST:$TILLSETUP_FB_DATA_DIR/$(cat "$shop/databases")-$1.fdb" |
        sed 's/^ *//; s/ *$//; s/  */ /g; /^$/d'
}
central_code() { query customer "select cp_ps_code from cust_post where cp_license = 'DEMO-0001'"; }
central_log() { query customer "select pl_ps_pkey from pos_log where pl_cp_pkey = 1 order by pl_id"; }
# Every user table of the local database with its row count.
local_counts() {
    local tables sql="" table
    tables=$(query local "select trim(rdb\$relation_name) from rdb\$relations
        where rdb\$system_flag = 0 and rdb\$view_blr is null order by 1")
    for table in $tables; do sql+="select '$table', count(*) from \"$table\" union all "; done
    query local "${sql% union all }"
}
# The steps that ended, as "code result", from a JSON progress file.
ended_steps() {
    sed -n 's/.*"event":"step","code":\([0-9]*\),.*"phase":"end","result":"\([a-z]*\)".*/\1 \2/p' "$1"
}
end_field() { sed -n "s/.*\"event\":\"end\".*\"$2\":\"\\{0,1\\}\\([^\",}]*\\).*/\\1/p" "$1"; }
# The keys of an INI file, section by section, without their values.
ini_keys() { tr -d '\r' <"$1" | sed -n 's/^\(\[.*\]\)$/\1/p; s/^\([^=;]*\)=.*/\1/p'; }

# The demo shop, new, for one station: DIR/tillsetup.ini (the station image's) and, for Wine,
# DIR/tillsetup-windows.ini without the image. The databases are the test's own. With "windows"
# as a second argument, the FTP tree is the one for Windows (the Firebird package's stand-ins
# with the client, the cross-built 7za.exe).
prepare_shop() {
    local windows_client="" extractor=""
    shop=$1
    [ "${2:-}" != windows ] || windows_client=$client extractor=$sevenzip
    TILLSETUP_DEMO_WINDOWS_CLIENT="$windows_client" TILLSETUP_DEMO_WINDOWS_7ZA="$extractor" \
        "$ROOT/scripts/demo.d/prepare.sh" "$1" >"$1.prepare.log" 2>&1 ||
        { cat "$1.prepare.log" >&2; exit 1; }
    (umask 077 && grep -v '^StationImage=' "$1/tillsetup.ini" >"$1/tillsetup-windows.ini")
}

station="$WINEPREFIX/drive_c/TillSetup"
mkdir -p "$station"
cp "$exe" "$station/tillsetup.exe"
drive_c="$WINEPREFIX/drive_c"
windows_profile="$drive_c/users/$(id -un)"
# Runs the station's tillsetup.exe unattended on the Wine settings of DIR: wine_run DIR OUT ARGS...
wine_run() {
    local dir=$1 out=$2
    shift 2
    "$WINE" 'C:\TillSetup\tillsetup.exe' --settings "Z:${dir//\//\\}\\tillsetup-windows.ini" \
        --unattended --key DEMO-0001 --progress json "$@" >"$out" 2>"$out.err"
}

echo "station_under_wine: the reference installation on Linux (station image)"
linux="$scratch/linux"
mkdir -p "$linux"
prepare_shop "$linux"
status=0
"$BUILD/src/app/tillsetup" --settings "$linux/tillsetup.ini" --unattended --key DEMO-0001 \
    --progress json >"$linux/run.json" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$linux/run.json" >&2; echo "the Linux run failed ($status)" >&2; exit 1; }
linux_log=$(central_log)
linux_counts=$(local_counts)
linux_steps=$(ended_steps "$linux/run.json")
linux_links=$(find "$linux/station" -iname 'Tillora.lnk' | wc -l)
linux_config=$(find "$linux/station" -iname 'TILLORA.pos' | head -1)

echo "station_under_wine: the unattended installation under Wine, on a station without Firebird"
wine="$scratch/wine"
mkdir -p "$wine"
prepare_shop "$wine" windows
check "no Firebird client on the station before" test ! -e "$drive_c/windows/system32/fbclient.dll"
status=0
wine_run "$wine" "$wine/run.json" || status=$?
same "the run ends with exit code 0" 0 "$status"
same "its end is 'installed' at 120" "installed 120" \
    "$(end_field "$wine/run.json" outcome) $(end_field "$wine/run.json" status)"
[ "$status" = 0 ] || sed 's/^/       /' "$wine/run.json" "$wine/run.json.err" >&2
same "the same steps end, each ok, as on Linux" "$linux_steps" "$(ended_steps "$wine/run.json")"
same "the central record holds 120" 120 "$(central_code)"
wine_log=$(central_log)
same "the central log is the Linux run's: one clean run" "$linux_log" "$wine_log"
same "no failure code (x8) in the central log" "" "$(grep '8$' <<<"$wine_log" || true)"
wine_counts=$(local_counts)
same "the local database's counts are the Linux run's" "$linux_counts" "$wine_counts"
check "the local database's customers are there" grep -Eq '^CLIENT [1-9]' <<<"$wine_counts"
config=$(find "$drive_c" -iname 'TILLORA.pos' | head -1)
if [ -n "$config" ] && [ -n "$linux_config" ]; then
    same "TILLORA.pos on the station's C: holds the Linux file's sections and keys" \
        "$(ini_keys "$linux_config")" "$(ini_keys "$config")"
else
    fail "TILLORA.pos on the station's C: ('$config', Linux '$linux_config')"
fi
links=$(find "$drive_c" -iname 'Tillora.lnk')
roaming="$windows_profile/AppData/Roaming"
for place in "Desktop" "Start Menu"; do
    check "the shortcut on the $place" grep -q "/$place/Tillora.lnk\$" <<<"$links"
done
quick_launch="$roaming/Microsoft/Internet Explorer/Quick Launch"
if [ -d "$quick_launch" ]; then
    check "the shortcut in Quick Launch" test -f "$quick_launch/Tillora.lnk"
else
    gap "Quick Launch: a new Wine prefix has no such folder (Windows 10 has it), so its shortcut is not made; the station image makes $linux_links links"
fi
unreadable=0
while IFS= read -r link; do
    [ -n "$link" ] || continue
    # A shell link names its target in UTF-16 (or the ANSI code page). Read whole: grep -q
    # ending early would fail the pipe.
    names=$({ strings -el "$link"; strings "$link"; })
    grep -qi 'orvacaisse\.exe' <<<"$names" ||
        { echo "       $link names no orvacaisse.exe" >&2; unreadable=1; }
done <<<"$links"
same "each shortcut read back names the POS program" 0 "$unreadable"
if "$WINE" reg query 'HKLM\System\CurrentControlSet\Control\Print\Printers\Generic Ticket' \
    >"$scratch/printer.txt" 2>&1; then
    pass "the ticket printer 'Generic Ticket' is in Wine's spooler"
elif grep -q '"event":"warning".*Generic Ticket' "$wine/run.json"; then
    pass "Wine's spooler refused the ticket printer and the run warned of it"
    gap "the ticket printer: Wine's spooler refuses it, so only the warning is checked"
else
    fail "the ticket printer is installed, or its refusal warned of"
fi
work=$(find "$windows_profile" -type d -ipath '*/Temp/tillsetup' | head -1)
check "the work folder %TEMP%\\tillsetup holds the downloads" \
    test -n "$([ -z "$work" ] || find "$work" -type f | head -1)"
check "the installation log in %LOCALAPPDATA% ends 'installed, status 120'" \
    grep -q 'run end: installed, status 120' \
    "$windows_profile/AppData/Local/tillsetup/logs/DEMO-0001.log"
check "the Firebird setup ran from the fetched package" test -n "$([ -z "$work" ] ||
    find "$work" -iname setup-arguments.txt | head -1)"
check "the client is in System32 (/COPYFBCLIENT)" \
    cmp -s "$client" "$drive_c/windows/system32/fbclient.dll"
"$WINE" reg query 'HKLM\SOFTWARE\Firebird Project\Firebird Server\Instances' /v DefaultInstance \
    /reg:32 >"$scratch/instance.txt" 2>&1 || true
check "the instance's DefaultInstance value, in the 32-bit view" \
    grep -qi 'DefaultInstance.*REG_SZ.*C:\\Program Files\\Firebird' "$scratch/instance.txt"
# Wine's sc has no "qc": the service's own registry key says what it runs.
"$WINE" reg query 'HKLM\System\CurrentControlSet\Services\FirebirdGuardianDefaultInstance' \
    /v ImagePath >"$scratch/guardian.txt" 2>&1 || true
check "the guardian service is registered, running fbguard.exe -forever" \
    grep -qi 'fbguard\.exe" -forever' "$scratch/guardian.txt"
gap "the runtime library's registration: regsvr32 /s is started as Wine carries it out, but the fixtures' midas.dll is no DLL, so nothing is registered to read back"

echo "station_under_wine: a stopped run and --resume"
ftp_port=$(cat "$wine/ftp.port")
wine_run "$wine" "$scratch/stopped.json" --new &
run_pid=$!
# The FTP server goes away as the work folder step starts: the download step that follows finds
# no server.
for _ in $(seq 1 600); do
    grep -q '"event":"step","code":20,.*"phase":"start"' "$scratch/stopped.json" 2>/dev/null && break
    sleep 0.1
done
bash "$ROOT/scripts/demo.d/ftp.sh" stop "$wine"
status=0
wait "$run_pid" || status=$?
same "without the FTP server the run ends with exit code 5" 5 "$status"
same "the download step's failure code is stored centrally" 38 "$(central_code)"
same "the end names the stored code" 38 "$(end_field "$scratch/stopped.json" status)"
bash "$ROOT/scripts/demo.d/ftp.sh" start "$wine" "$ftp_port"
status=0
wine_run "$wine" "$scratch/resumed.json" --resume || status=$?
same "with the server back --resume ends with exit code 0" 0 "$status"
same "and the central record holds 120" 120 "$(central_code)"
[ "$status" = 0 ] || sed 's/^/       /' "$scratch/resumed.json" "$scratch/resumed.json.err" >&2
done_before=$(ended_steps "$scratch/stopped.json" | sed -n 's/ ok$//p')
redone=$(ended_steps "$scratch/resumed.json" | awk '{print $1}' | grep -Fxf <(echo "$done_before") || true)
same "--resume redoes no finished step" "" "$redone"
same "--resume starts with the download step" "30 ok" "$(ended_steps "$scratch/resumed.json" | head -1)"

echo "station_under_wine: the undo"
mkdir -p "$drive_c/corvane/tillora/data"
echo "an old till's file" >"$drive_c/corvane/tillora/data/old.txt"
status=0
wine_run "$wine" "$scratch/undo.json" --undo || status=$?
same "--undo ends with exit code 0" 0 "$status"
same "its end is 'undone'" undone "$(end_field "$scratch/undo.json" outcome)"
same "the central record is back at 10" 10 "$(central_code)"
same "nothing is left below c:\\corvane\\tillora" "" "$(find "$drive_c/corvane/tillora" -type f 2>/dev/null)"

echo "station_under_wine: the installation through the window under Xvfb"
cp "$client" "$station/fbclient.dll"
[ -n "$pictures" ] || pictures="$scratch/pictures"
rm -f "$pictures"/*-wine.png
status=0
xvfb-run -a -s "-screen 0 1024x840x24 -br" \
    bash "$ROOT/tests/windows/wizard_under_xvfb.sh" "$wine/tillsetup-windows.ini" "$pictures" \
    >"$scratch/wizard.txt" 2>&1 || status=$?
same "the window's installation runs to its end" 0 "$status"
[ "$status" = 0 ] || sed 's/^/       /' "$scratch/wizard.txt" >&2
for seen in "key typed" "summary shown" "installation page shown" \
    "run end: installed, status 120" "final window shown" "the program ended"; do
    check "the window: $seen" grep -q "^wizard: $seen" "$scratch/wizard.txt"
done
same "the central record holds 120 again" 120 "$(central_code)"
for page in keypage summary installed; do
    check "the picture $page-wine.png shows a page" test "$(identify -format '%k' \
        "$pictures/$page-wine.png" 2>/dev/null || echo 0)" -gt 16
done

echo "station_under_wine: what Wine cannot show (not counted as passed):"
for g in "${gaps[@]}"; do echo "  gap  $g"; done
[ "$failures" = 0 ] || { echo "station_under_wine: $failures checks failed" >&2; exit 1; }
echo "station_under_wine: every check passed"
