#!/usr/bin/env bash
# Screenshots of the running program under a window manager (openbox on a
# virtual X display), one per colour scheme, after a few keyboard turns:
#   bash scripts/screenshots.sh [folder]      (default docs/screenshots)
# Needs Xvfb, openbox, xdotool, xwd and ImageMagick's convert; the program runs
# with options and folders of its own, never the user's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/screenshots}")"
mkdir -p "$out"
home="$(mktemp -d)"
display=":$((50 + RANDOM % 40))"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$home"; }
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
pids+=($!)
sleep 1
export DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export XDG_CACHE_HOME="$home/cache" TMPDIR="$home/tmp" LANGUAGE=en
mkdir -p "$TMPDIR"
openbox &
pids+=($!)
sleep 1

shoot() {  # scheme letters file keys...
    local scheme=$1 letters=$2 file=$3
    shift 3
    mkdir -p "$XDG_CONFIG_HOME/varnex"
    printf '[view]\ncolourScheme=%s\nfaceLetters=%s\ncustomColours="#f0f0f0,#b00020,#00a060,#ffd000,#ff7000,#2050d0"\n[input]\nkeyboardTurns=true\n' \
        "$scheme" "$letters" > "$XDG_CONFIG_HOME/varnex/varnex.conf"
    "$root/build/bin/varnex" &
    local app=$!
    sleep 3
    local win
    win=$(xdotool search --sync --name '^3D Cube$' | head -1)
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    for key in "$@"; do
        xdotool key --window "$win" "$key"
        sleep 0.6
    done
    sleep 1
    xwd -root -silent | convert xwd:- "$out/$file"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shoot standard false window-standard.png i j h
shoot colourblind centres window-colourblind.png i j h
shoot custom all window-custom.png i j h
shoot program false window-program.png i j h

# Both windows grown under the window manager: the 3D view resized to
# 720 x 740, the net to the whole screen. Each window is captured on its own (xwd -id):
# on a virtual display a capture of the whole screen shows a window raised
# over a maximised one as black, although the window itself is drawn.
grown() {
    mkdir -p "$XDG_CONFIG_HOME/varnex"
    printf '[view]\ncolourScheme=standard\nfaceLetters=centres\n[input]\nkeyboardTurns=true\n' > "$XDG_CONFIG_HOME/varnex/varnex.conf"
    "$root/build/bin/varnex" &
    local app=$!
    sleep 3
    local cube net
    cube=$(xdotool search --sync --onlyvisible --name '^3D Cube$' | head -1)
    net=$(xdotool search --sync --onlyvisible --name '^Varnex$' | head -1)
    xdotool windowactivate --sync "$cube" 2>/dev/null || true
    for key in i j h; do
        xdotool key --window "$cube" "$key"
        sleep 0.6
    done
    xdotool windowsize --sync "$cube" 720 740
    sleep 1
    xwd -id "$cube" -silent | convert xwd:- "$out/window-grown.png"
    xdotool windowsize --sync "$net" 1024 768
    xdotool windowactivate --sync "$net" 2>/dev/null || true
    sleep 1
    xwd -id "$net" -silent | convert xwd:- "$out/net-grown.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
}
grown
echo "screenshots in $out"
