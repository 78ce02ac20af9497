#!/usr/bin/env bash
# tillsetup.exe under Wine: --help and --version, the wizard's window on the key page under Xvfb
# (a screenshot, checked for its caption), and an unattended run against a local FTP server that
# fetches the Firebird package and 7za.exe, checks their digests, unpacks the package and stops
# because no Firebird client is there. Needs WINE, WINESERVER and a booted WINEPREFIX.
# Usage: program_under_wine.sh TILLSETUP.EXE CROSS-BUILT-7ZA.EXE
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
exe="${1:?usage: program_under_wine.sh TILLSETUP.EXE 7ZA.EXE}"
sevenzip="${2:?usage: program_under_wine.sh TILLSETUP.EXE 7ZA.EXE}"
: "${WINE:?}" "${WINESERVER:?}" "${WINEPREFIX:?}"
# Wine 8's GDI font engine draws no text in Qt's widgets; FreeType, built into the static Qt, does.
export QT_QPA_PLATFORM=windows:fontengine=freetype
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tillsetup-wine-checks-XXXXXX")"
ftp_pid=""
cleanup() {
    [ -z "$ftp_pid" ] || kill "$ftp_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
pass() { echo "  ok   $1"; }
fail() {
    echo "  FAIL $1" >&2
    failures=$((failures + 1))
}
# expect NAME FILE PATTERN: FILE holds the extended regular expression PATTERN.
expect() {
    if grep -Eq -- "$3" "$2"; then pass "$1"; else
        fail "$1 (no '$3' in:)"
        sed 's/^/       /' "$2" >&2
    fi
}
windows_user_folder="$WINEPREFIX/drive_c/users/$(id -un)"

# --help and --version, and the usual place of the settings below %APPDATA%.
"$WINE" "$exe" --help >"$scratch/help.txt" 2>&1 || fail "--help exits with 0"
expect "--help names the options" "$scratch/help.txt" '--unattended'
expect "--help names the settings file in %APPDATA%" "$scratch/help.txt" \
    'AppData\\Roaming\\tillsetup\\tillsetup\.ini'
"$WINE" "$exe" --version >"$scratch/version.txt" 2>&1 || fail "--version exits with 0"
expect "--version" "$scratch/version.txt" '^tillsetup [0-9]+\.[0-9]+\.[0-9]+ \(TillSetup V6\.4\)'

# A UTF-8 name on the command line, beyond the ANSI code page (Ω), comes back unchanged.
status=0
"$WINE" "$exe" --settings "Z:$scratch/Démo € Ω/missing.ini" --unattended --key DEMO-0001 \
    >"$scratch/missing.txt" 2>&1 || status=$?
[ "$status" = 2 ] && pass "a missing settings file ends with exit code 2" ||
    fail "a missing settings file ends with exit code 2, not $status"
expect "its UTF-8 name is kept" "$scratch/missing.txt" 'Démo € Ω/missing\.ini" does not exist'

# The wizard's window. Its first start writes the default settings for the owner only; a
# warning about them would open a message box beside the window.
shot="${TILLSETUP_WINE_SCREENSHOT:-$scratch/keypage.png}"
# Wine's desktop process picks the display once: the prefix starts again under Xvfb. A second
# attempt covers a desktop process of the headless prefix that was still ending.
for _ in 1 2; do
    grep -qs '"TillSetup V6\.4"' "$scratch/windows.txt" && break
    xvfb-run -a -s "-screen 0 800x800x24" bash -c '
        "$WINESERVER" -k 2>/dev/null || true
        "$WINESERVER" -w
        "$WINE" "$1" >"$3/wizard.txt" 2>&1 &
        for _ in $(seq 1 45); do
            xwininfo -root -tree >"$3/windows.txt" 2>/dev/null || true
            grep -q "\"TillSetup V6.4\"" "$3/windows.txt" && break
            sleep 1
        done
        sleep 3
        xwininfo -root -tree >"$3/windows.txt" 2>/dev/null || true
        xwd -root -silent | convert xwd:- -trim png:"$2"
        "$WINESERVER" -k' _ "$exe" "$shot" "$scratch" || true
done
expect "the wizard opens its window, captioned" "$scratch/windows.txt" '"TillSetup V6\.4"'
grep -q '"TillSetup V6\.4"' "$scratch/windows.txt" || sed 's/^/       /' "$scratch/wizard.txt" >&2
if [ -s "$shot" ] && [ "$(identify -format '%k' "$shot")" -gt 16 ]; then
    pass "the screenshot shows the window ($shot)"
else
    fail "the screenshot shows the window ($shot)"
fi
settings_file="$windows_user_folder/AppData/Roaming/tillsetup/tillsetup.ini"
[ -f "$settings_file" ] && pass "the first start writes %APPDATA%\\tillsetup\\tillsetup.ini" ||
    fail "the first start writes %APPDATA%\\tillsetup\\tillsetup.ini"
if grep -q "other users may read" "$scratch/wizard.txt"; then
    fail "the written settings pass the owner-only check"
    cat "$scratch/wizard.txt" >&2
else
    pass "the written settings pass the owner-only check"
fi

# The unattended run: the FTP tree of the fixtures, its 7za.exe the cross-built one. The work
# folder starts empty, since a trusted package left there is used without a download.
rm -rf "$windows_user_folder/Temp/tillsetup" "$windows_user_folder/AppData/Local/Temp/tillsetup"
bash "$root/tests/fixtures/ftp/make_tree.sh" "$scratch/ftp" \
    --firebird-package "$root/tests/fixtures/firebird25/package" >/dev/null
cp "$sevenzip" "$scratch/ftp/zip/7za.exe"
/usr/bin/python3 "$root/scripts/ftpserver.py" --root "$scratch/ftp" --user "tillsetup:917360" \
    --port 0 --port-file "$scratch/ftp.port" --pid-file "$scratch/ftp.pid" \
    >"$scratch/ftp.log" 2>&1 &
ftp_pid=$!
for _ in $(seq 1 100); do
    [ -s "$scratch/ftp.port" ] && break
    sleep 0.1
done
# Only the package and the extractor are trusted: the stand-in setup program is no Windows
# program, so it is left alone.
digests=$(sha256sum "$scratch/ftp/zip/7za.exe" "$scratch/ftp/firebird25/FireBird25.zip" |
    cut -d' ' -f1 | paste -sd,)
(
    umask 077
    printf '[TillSetup]\nDefaultFtpHost=127.0.0.1:%s\nCustomerMasterPath=127.0.0.1:CUSTMASTER\nTrustedDigests=%s\n' \
        "$(cat "$scratch/ftp.port")" "$digests" >"$scratch/tillsetup.ini"
)
status=0
"$WINE" "$exe" --settings "Z:$scratch/tillsetup.ini" --unattended --key DEMO-0001 \
    --progress json >"$scratch/unattended.txt" 2>&1 || status=$?
[ "$status" = 4 ] && pass "the unattended run ends with exit code 4" ||
    fail "the unattended run ends with exit code 4, not $status"
expect "it downloads the Firebird package and 7za.exe" "$scratch/unattended.txt" \
    '"event":"download"'
expect "it names the missing Firebird client" "$scratch/unattended.txt" \
    'Unable to load the Firebird client library fbclient\.dll'
expect "its outcome is the unreachable central database" "$scratch/unattended.txt" \
    '"event":"end","outcome":"unreachable"'
work="$(find "$windows_user_folder" -type d -path '*/Temp/tillsetup' | head -1)"
if [ -n "$work" ] && cmp -s "$work/firebird25/setup.exe" "$root/tests/fixtures/firebird25/package/setup.exe" &&
    cmp -s "$work/7za.exe" "$sevenzip"; then
    pass "the package is fetched, trusted by its digest and unpacked by 7za.exe"
else
    fail "the package is fetched, trusted by its digest and unpacked by 7za.exe (work folder '$work')"
    cat "$scratch/unattended.txt" >&2
fi
# No station was loaded, so the log has the program's name rather than the key's.
expect "the installation log in %LOCALAPPDATA%\\tillsetup\\logs names the missing client" \
    "$windows_user_folder/AppData/Local/tillsetup/logs/tillsetup.log" 'fbclient\.dll'

# A Firebird 2.5 client beside the program (a stand-in with 2.5's entry point only) is found
# before any other and named as too old.
mkdir -p "$scratch/package"
cp "$exe" "$scratch/package/tillsetup.exe"
printf 'int __stdcall isc_attach_database(void) { return 1; }\n' >"$scratch/client25.c"
x86_64-w64-mingw32-gcc-posix -shared -o "$scratch/package/fbclient.dll" "$scratch/client25.c"
status=0
"$WINE" "$scratch/package/tillsetup.exe" --settings "Z:$scratch/tillsetup.ini" --unattended \
    --key DEMO-0001 >"$scratch/client25.txt" 2>&1 || status=$?
[ "$status" = 4 ] && pass "with a 2.5 client beside it the run ends with exit code 4" ||
    fail "with a 2.5 client beside it the run ends with exit code 4, not $status"
expect "the client beside the program is named too old" "$scratch/client25.txt" \
    'package\\fbclient\.dll\) is too old'

# A settings file others may read (Wine gives "Everyone" read access for the mode 0644) is a
# settings error in the unattended mode.
chmod 644 "$scratch/tillsetup.ini"
status=0
"$WINE" "$exe" --settings "Z:$scratch/tillsetup.ini" --unattended --key DEMO-0001 \
    >"$scratch/readable.txt" 2>&1 || status=$?
[ "$status" = 2 ] && pass "a settings file others may read ends with exit code 2" ||
    fail "a settings file others may read ends with exit code 2, not $status"
expect "it says so, with the advice for Windows" "$scratch/readable.txt" \
    'other users may read it.*icacls'

[ "$failures" = 0 ] || { echo "program_under_wine: $failures checks failed" >&2; exit 1; }
echo "program_under_wine: every check passed"
