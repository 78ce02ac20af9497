#!/usr/bin/env bash
# Installs the demo station through tillsetup.exe's window, as a technician would: types the key,
# OK, Next, Next, then waits for the final window. Runs inside an X server (xvfb-run) with WINE,
# WINESERVER and WINEPREFIX set, and the program in C:\TillSetup. Keeps the pictures
# keypage-windows.png, summary-windows.png and installed-windows.png in PICTURES.
# Usage: wizard_under_xvfb.sh SETTINGS.INI PICTURES
set -euo pipefail
settings="${1:?usage: wizard_under_xvfb.sh SETTINGS.INI PICTURES}"
pictures="${2:?usage: wizard_under_xvfb.sh SETTINGS.INI PICTURES}"
: "${WINE:?}" "${WINESERVER:?}" "${WINEPREFIX:?}" "${DISPLAY:?}"
log="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/tillsetup/logs/DEMO-0001.log"
ends_before=$(grep -c 'run end:' "$log" 2>/dev/null || true)

# Wine's desktop process picks the display when the prefix starts: start it again under X.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w
"$WINE" 'C:\TillSetup\tillsetup.exe' --settings "Z:${settings//\//\\}" &
wizard=$!
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT

window=""
for _ in $(seq 1 60); do
    window=$(xdotool search --name '^TillSetup V6\.4$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 1
done
[ -n "$window" ] || { echo "wizard: no window appeared"; exit 1; }

screen_digest() { xwd -root -silent | md5sum | cut -c1-32; }
# Waits until the screen has changed from DIGEST and then stayed the same for three seconds.
settle() {
    local before=$1 last="" same=0 now
    for _ in $(seq 1 120); do
        sleep 1
        now=$(screen_digest)
        if [ "$now" != "$before" ] && [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 3 ] && return 0
        else
            same=0
        fi
        last=$now
    done
    echo "wizard: the screen did not settle"
    return 1
}
picture() { xwd -root -silent | convert xwd:- -trim png:"$pictures/$1-windows.png"; }
press() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --clearmodifiers "$@"
}
# Without a window manager keyboard focus follows Wine's own activation, which a click brings.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Next is the last button of the bar at the bottom right, above the status bar (a main window
# has no default button that Return would press).
click_next() {
    local width height
    eval "$(xdotool getwindowgeometry --shell "$window")"
    width=$WIDTH height=$HEIGHT
    click_at $((width - 75)) $((height - 55))
}

settle "" || true
click_at 280 245 # the key field
sleep 1
before=$(screen_digest)
xdotool type --delay 60 'DEMO-0001'
settle "$before"
picture keypage
echo "wizard: key typed"

before=$(screen_digest)
click_at 570 245 # OK: finds the station, shows its summary
settle "$before"
picture summary
echo "wizard: summary shown"

before=$(screen_digest)
click_next # Next: the installation page
settle "$before"
echo "wizard: installation page shown"

click_next # Next: installs
for _ in $(seq 1 300); do
    [ "$(grep -c 'run end:' "$log" 2>/dev/null || true)" -gt "$ends_before" ] && break
    kill -0 "$wizard" 2>/dev/null || break
    sleep 1
done
grep 'run end:' "$log" | tail -1 | sed 's/^/wizard: /'
settle "" || true
picture installed
echo "wizard: final window shown"
# The final window closes the wizard.
press Return
for _ in $(seq 1 30); do
    kill -0 "$wizard" 2>/dev/null || break
    sleep 1
done
