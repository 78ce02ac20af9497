#!/usr/bin/env bash
# Installs the demo station through tillsetup.exe's window, as a technician would: types the key,
# Return (the key field's OK), Next, Next, then waits for the final window and closes it. Runs in
# an X server of its own (xvfb-run) with WINE, WINESERVER and WINEPREFIX set and the program in
# C:\TillSetup. Keeps the pictures keypage-wine.png, summary-wine.png and installed-wine.png in
# PICTURES. Says what it saw on lines "wizard: ...", the run end of the installation log among
# them; exits with 1 when a page did not come.
# Usage: wizard_under_xvfb.sh SETTINGS.INI PICTURES
set -euo pipefail
settings="${1:?usage: wizard_under_xvfb.sh SETTINGS.INI PICTURES}"
pictures="${2:?usage: wizard_under_xvfb.sh SETTINGS.INI PICTURES}"
: "${WINE:?}" "${WINESERVER:?}" "${WINEPREFIX:?}" "${DISPLAY:?}"
mkdir -p "$pictures"
log="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/tillsetup/logs/DEMO-0001.log"
ends_before=$(grep -c 'run end:' "$log" 2>/dev/null || true)
shots="$(mktemp -d "${TMPDIR:-/tmp}/tillsetup-wizard-XXXXXX")"
manager="" wizard=""
cleanup() {
    "$WINESERVER" -k 2>/dev/null || true
    [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
    rm -rf "$shots"
}
trap cleanup EXIT
give_up() {
    echo "wizard: $1"
    xwd -root -silent | convert xwd:- -trim png:"$pictures/given-up-wine.png" || true
    exit 1
}

# Wine hands the keyboard focus to its windows through a window manager: without one, XTEST's
# keys and clicks reach no Wine window.
openbox --sm-disable >"$shots/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$manager" 2>/dev/null || { cat "$shots/openbox.log"; give_up "openbox did not start"; }
    sleep 0.1
done

# Wine's desktop process picks the display when the prefix starts: start it again under X.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w
"$WINE" 'C:\TillSetup\tillsetup.exe' --settings "Z:${settings//\//\\}" >"$shots/wizard.txt" 2>&1 &
wizard=$!

window=""
for _ in $(seq 1 120); do
    window=$(xdotool search --onlyvisible --name '^TillSetup V6\.4$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$wizard" 2>/dev/null || { cat "$shots/wizard.txt"; give_up "the program ended"; }
    sleep 0.5
done
[ -n "$window" ] || give_up "no window appeared"

# The screen as a file of its own, named on standard output; two are compared pixel by pixel.
snapshot() {
    local file
    file=$(mktemp "$shots/screen-XXXXXX.xwd")
    xwd -root -silent >"$file"
    echo "$file"
}
# A text cursor blinks: fewer pixels than this differing is the same page.
readonly kChanged=400
# Whether two snapshots show the same page (ImageMagick may print the count as 1.2e+06).
same_page() {
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1 || true)
    awk -v n="$count" -v limit="$kChanged" 'BEGIN { exit !(n != "" && n + 0 < limit) }'
}
# Waits until the screen differs from the snapshot BEFORE (none: any screen) and then stays the
# same for two seconds; false after a minute.
settle() {
    local before=${1:-} last="" now calm=0
    for _ in $(seq 1 120); do
        sleep 0.5
        now=$(snapshot)
        if [ -n "$last" ] && same_page "$last" "$now" &&
            { [ -z "$before" ] || ! same_page "$before" "$now"; }; then
            calm=$((calm + 1))
            [ "$calm" -ge 4 ] && return 0
        else
            calm=0
        fi
        [ -z "$last" ] || rm -f "$last"
        last=$now
    done
    return 1
}
# The screen as PICTURES/NAME-wine.png: picture NAME WINDOW... Reading the root shows Wine's
# dialogs under a window manager as black areas, so each window's own content is laid over it,
# in front-most order last (xdotool's window positions are off by the frame; xwininfo's are not).
picture() {
    local name=$1 layers=() id x y
    shift
    for id in "$@"; do
        x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
        y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
        xwd -id "$id" -silent | convert xwd:- png:"$shots/window-$id.png"
        layers+=("$shots/window-$id.png" -geometry "+$x+$y" -composite)
    done
    xwd -root -silent | convert xwd:- "${layers[@]}" -trim png:"$pictures/$name-wine.png"
}
# Next is the last button of the bar at the bottom right, above the status bar.
click_next() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH - 70)) $((HEIGHT - 55)) click 1
}

settle || give_up "the key page did not settle"
xdotool windowactivate --sync "$window"
before=$(snapshot)
# XTEST input, as a keyboard's: Wine ignores the synthetic events that --window sends.
xdotool type --delay 50 'DEMO-0001'
settle "$before" || give_up "the key typed did not show"
picture keypage "$window"
echo "wizard: key typed"

before=$(snapshot)
xdotool key Return # the key field's OK: finds the station, shows its summary
settle "$before" || give_up "no summary came"
picture summary "$window"
echo "wizard: summary shown"

before=$(snapshot)
click_next # the installation page
settle "$before" || give_up "the installation page did not come"
echo "wizard: installation page shown"

click_next # installs
ended=""
for _ in $(seq 1 600); do
    [ "$(grep -c 'run end:' "$log" 2>/dev/null || true)" -gt "$ends_before" ] && ended=yes
    [ -n "$ended" ] && break
    kill -0 "$wizard" 2>/dev/null || break
    sleep 0.5
done
[ -n "$ended" ] || give_up "the installation log got no run end"
grep 'run end:' "$log" | tail -1 | sed 's/^.*run end:/wizard: run end:/'
# The final window: a second window of the program, in front of the wizard's.
final=""
for _ in $(seq 1 120); do
    final=$(xdotool getactivewindow 2>/dev/null || true)
    [ -n "$final" ] && [ "$final" != "$window" ] && break
    final=""
    sleep 0.5
done
[ -n "$final" ] || give_up "no final window came"
# Mapped is not yet painted: a window just shown is one black area for a while.
colours() { xwd -id "$1" -silent 2>/dev/null | convert xwd:- -format '%k' info: 2>/dev/null || echo 0; }
for _ in $(seq 1 120); do
    [ "$(colours "$final")" -gt 16 ] && break
    sleep 0.5
done
[ "$(colours "$final")" -gt 16 ] || give_up "the final window was not painted"
settle || true
picture installed "$window" "$final"
echo "wizard: final window shown: $(xdotool getwindowname "$final")"
# Closing the final window ends the program.
xdotool key Return
for _ in $(seq 1 60); do
    kill -0 "$wizard" 2>/dev/null || break
    sleep 0.5
done
! kill -0 "$wizard" 2>/dev/null || give_up "the program still runs after its final window closed"
echo "wizard: the program ended"
