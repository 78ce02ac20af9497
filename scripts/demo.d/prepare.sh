#!/usr/bin/env bash
# Builds the demo shop into DIR: the FTP tree with the Firebird package, its FTP server, the
# master and customer databases on the Firebird server, a new station image without Firebird,
# and DIR/tillsetup.ini pointing at all of them. Needs the Firebird service's environment.
. "$(dirname "$0")/../lib.sh"
dir="${1:?usage: prepare.sh DIR}"
tool="$BUILD/tools/tillsetup-image"
: "${TILLSETUP_FB_CLIENT:?the Firebird service is not running (scripts/services.d/firebird.sh)}"

package="$dir/firebird25-package"
rm -rf "$package" "$dir/ftp" "$dir/station"
bash "$ROOT/tests/fixtures/firebird25/make_package.sh" "$package" "$tool" "$TILLSETUP_FB_CLIENT"
bash "$ROOT/tests/fixtures/ftp/make_tree.sh" "$dir/ftp" --firebird-package "$package" >/dev/null

bash "$ROOT/scripts/demo.d/ftp.sh" stop
bash "$ROOT/scripts/demo.d/ftp.sh" start "$dir/ftp"
ftp_host="127.0.0.1:$(cat "$RUN/demo/ftp.port")"

master=$("$BUILD/tests/fixtures/tillsetup-demo-shop" "$ftp_host" pos pos-demo)
"$tool" --image "$dir/station" init --computer DEMO-TILL --user Kassa
# One processor: the Firebird setup gets the SuperServer parameters.
printf 'Processors=1\n' >>"$dir/station/station.ini"

digests="$(sha256sum "$dir/ftp/zip/7za.exe" | cut -d' ' -f1),$(sha256sum "$package/setup.exe" | cut -d' ' -f1)"
umask 077
cat >"$dir/tillsetup.ini" <<INI
[TillSetup]
$master
DbAdminPassword=${TILLSETUP_FB_PASSWORD:-cellarbox}
DefaultFtpHost=$ftp_host
StationImage=$dir/station
TrustedDigests=$digests
INI
