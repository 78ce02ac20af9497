#!/usr/bin/env bash
# Runs a picture-taking program of tests/app/screenshot on the demo station under Xvfb:
# screenshot.sh TARGET PICTURE.png... Prepares the demo shop into the run folder's screenshot/
# (databases and FTP server of its own, so the demo is left alone) and gives the program a home
# and XDG folders of its own. Its output is kept in screenshot/screenshot.log.
. "$(dirname "$0")/../lib.sh"
target="${1:?usage: screenshot.sh TARGET PICTURE.png...}"
shift
dir="$RUN/screenshot"
install_packages
build_project "${DEMO_TARGETS[@]}" "$target"
start_services
load_service_env
mkdir -p "$dir"
"$ROOT/scripts/demo.d/prepare.sh" "$dir" >"$dir/prepare.log" 2>&1 || { cat "$dir/prepare.log"; exit 1; }
trap 'bash "$ROOT/scripts/demo.d/ftp.sh" stop "$dir"' EXIT
rm -rf "${dir:?}/home"
use_own_home "$dir/home"
xvfb-run -a -s "-screen 0 1024x800x24" "$BUILD/tests/app/$target" "$dir/tillsetup.ini" DEMO-0001 \
    "$@" >"$dir/screenshot.log" 2>&1 || { cat "$dir/screenshot.log"; exit 1; }
