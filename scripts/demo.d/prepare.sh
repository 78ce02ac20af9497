#!/usr/bin/env bash
# Builds the demo shop into DIR: the FTP tree with the Firebird package, its own FTP server, the
# master, customer, shop and empty local databases on the Firebird server (replacing earlier
# ones of DIR; their names start with DIR/databases, unique to DIR), a new station image without
# Firebird, and DIR/tillsetup.ini pointing at all of them.
# With STATIONS above 1 the stations DEMO-0002 and on follow, each with its own image
# (DIR/station-N) and settings (DIR/tillsetup-N.ini). Builds what it runs and starts the
# Firebird server when its environment is not loaded; scripts/stop stops DIR's FTP server.
# With TILLSETUP_DEMO_WINDOWS_CLIENT (a 64-bit fbclient.dll) and TILLSETUP_DEMO_WINDOWS_7ZA (the
# cross-built 7za.exe) the FTP tree is the one for a Windows station under Wine: a Firebird
# package of Windows stand-ins that install that client, and that 7za.exe.
. "$(dirname "$0")/../lib.sh"
dir="${1:?usage: prepare.sh DIR [STATIONS]}"
stations="${2:-1}"
mkdir -p "$dir"
dir="$(realpath "$dir")"
tool="$BUILD/tools/tillsetup-image"
build_project "${DEMO_TARGETS[@]}" >"$dir/build.log" 2>&1 || { cat "$dir/build.log"; exit 1; }
if [ -z "${TILLSETUP_FB_CLIENT:-}" ]; then
    start_services
    load_service_env
fi
: "${TILLSETUP_FB_CLIENT:?the Firebird service is not running (scripts/services.d/firebird.sh)}"
mkdir -p "$RUN"
grep -qxF "$dir" "$PREPARED_LIST" 2>/dev/null || echo "$dir" >>"$PREPARED_LIST"
TILLSETUP_DEMO_DATABASES=$(demo_databases "$dir")
export TILLSETUP_DEMO_DATABASES
echo "$TILLSETUP_DEMO_DATABASES" >"$dir/databases"
# The customer database's name for the shop's server; the FTP tree's host mapping
# (srv/serveurs.cfg) leads it to the project's Firebird server.
shop_server=shopserver

package="$dir/firebird25-package"
bash "$ROOT/scripts/demo.d/ftp.sh" stop "$dir"
rm -rf "$package" "$dir/ftp" "$dir"/station "$dir"/station-* "$dir"/tillsetup-*.ini
if [ -n "${TILLSETUP_DEMO_WINDOWS_CLIENT:-}" ]; then
    bash "$ROOT/tests/fixtures/firebird25/make_windows_package.sh" "$package" \
        "$TILLSETUP_DEMO_WINDOWS_CLIENT"
else
    bash "$ROOT/tests/fixtures/firebird25/make_package.sh" "$package" "$tool" "$TILLSETUP_FB_CLIENT"
fi
bash "$ROOT/tests/fixtures/ftp/make_tree.sh" "$dir/ftp" --firebird-package "$package" >/dev/null
[ -z "${TILLSETUP_DEMO_WINDOWS_7ZA:-}" ] || cp "$TILLSETUP_DEMO_WINDOWS_7ZA" "$dir/ftp/zip/7za.exe"
printf '; Database hosts as the demo customer database names them.\n[SRV]\n%s=%s\n' \
    "$shop_server" "$TILLSETUP_FB_HOST" >"$dir/ftp/srv/serveurs.cfg"

bash "$ROOT/scripts/demo.d/ftp.sh" start "$dir"
ftp_host="127.0.0.1:$(cat "$dir/ftp.port")"

master=$("$BUILD/tests/fixtures/tillsetup-demo-shop" "$ftp_host" pos pos-demo "$shop_server" \
    "$stations")

# The programs the wizard runs, the Firebird package it unpacks, and the POS program's library
# it registers (the POS archive packs the fixture's file unchanged).
digests=$(sha256sum "$dir/ftp/zip/7za.exe" "$dir/ftp/firebird25/FireBird25.zip" \
    "$package/setup.exe" "$package/ibconsole.exe" \
    "$ROOT/tests/fixtures/ftp/content/pos/tillora/midas.dll" | cut -d' ' -f1 | paste -sd,)
for ((n = 1; n <= stations; n++)); do
    suffix=$([ "$n" = 1 ] || echo "-$n")
    image="$dir/station$suffix"
    "$tool" --image "$image" init --computer "DEMO-TILL$suffix" --user Kassa
    # One processor: the Firebird setup gets the SuperServer parameters.
    printf 'Processors=1\n' >>"$image/station.ini"
    (
        umask 077
        cat >"$dir/tillsetup$suffix.ini" <<INI
[TillSetup]
$master
DbAdminPassword=${TILLSETUP_FB_PASSWORD:-cellarbox}
DefaultFtpHost=$ftp_host
StationImage=$image
TrustedDigests=$digests
INI
    )
done
