#!/usr/bin/env bash
# End-to-end runs of the real program under a virtual X server, each with fresh data and config folders:
#   1. start it, wait for the main window, close it with the close button its frame draws, and check
#      that the settings file and the archive were written (at 96, 120 and 144 pixels per inch, with a
#      screenshot of the main window each time);
#   2. start a copy of the program's folder without libwordhall.so: only the error box may appear, and
#      after it is confirmed the program ends with exit code 1.
# Usage: program_e2e.sh <program folder> <folder for the screenshots> <folder of the drawn bitmaps>
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2elib.sh
. "$here/e2elib.sh"
begin_script "$1" "$2"
bitmaps=$3
require_tools Xvfb xdotool import compare

# Run inside the X server: start, close with the frame's close button, check the saved files.
run_close_and_save() {
    local dpi=$1
    fresh_environment "close_$dpi"
    # The desktop's font resolution is what the program takes as the screen's density.
    export QT_FONT_DPI=$dpi
    # The update check at start-up may only ask a service on this machine; with any other host compiled
    # in, the settings turn it off before the first start.
    if [ "${E2E_LOCAL_SERVICE:-0}" != 1 ]; then
        mkdir -p "$XDG_DATA_HOME/Tavrino"
        printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$XDG_DATA_HOME/Tavrino/tavrino.ini"
    fi
    "$bin/tavrino" >"$work/close_$dpi.log" 2>&1 &
    program_pid=$!

    local wid
    wid=$(wait_for_window '^tavrino [0-9]') || { cat "$work/close_$dpi.log"; fail "no main window at $dpi dpi"; }
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    # The frame closes only an active window; without a window manager the click alone does not give focus.
    focus_window "$wid"
    # Let the repaint in the active colours finish before the picture is taken.
    sleep 0.5
    import -window "$wid" "$shots/main_window_${dpi}dpi.png"

    # Where the frame puts the close button: at the right end of the caption bar, one border width in
    # from the edges; sizes by density class (a sizeable window's border, the caption button's side).
    local border side
    frame_sizes "$dpi"
    # The active window's close button shows the enabled bitmap of the screen's density, pixel for pixel.
    local left=$((WIDTH - border - side + 1)) differing
    convert "$shots/main_window_${dpi}dpi.png" -crop "${side}x${side}+${left}+${border}" +repage "$work/close_$dpi.png"
    local suffix=96
    if [ "$dpi" -ge 132 ]; then suffix=144; elif [ "$dpi" -ge 108 ]; then suffix=120; fi
    differing=$(compare -metric AE "$work/close_$dpi.png" "$bitmaps/CLOSE_ENABLED_$suffix.png" null: 2>&1 || true)
    [ "$differing" = "0" ] || fail "the close button at $dpi dpi is not CLOSE_ENABLED_$suffix ($differing pixels differ)"

    click_close_button "$wid" "$dpi"

    wait_for_exit || fail "the program did not end after its close button was clicked at $dpi dpi"
    [ "$exit_code" -eq 0 ] || { cat "$work/close_$dpi.log"; fail "exit code $exit_code after closing at $dpi dpi"; }
    grep -q '^VersionSign=' "$XDG_DATA_HOME/Tavrino/tavrino.ini" 2>/dev/null || fail "no settings file written at $dpi dpi"
    [ -f "$XDG_DATA_HOME/Tavrino/tavrino.dat" ] || fail "no archive written at $dpi dpi"
    echo "e2e: closed at $dpi dpi, settings and archive written"
}

# Run inside the X server: a program folder without the translation library.
run_without_wordhall() {
    fresh_environment without_wordhall
    local copy=$work/without_wordhall/bin
    mkdir -p "$copy"
    cp "$bin/tavrino" "$bin/libtextmill.so" "$bin/libpixmill.so" "$copy/"
    "$copy/tavrino" >"$work/without_wordhall.log" 2>&1 &
    program_pid=$!

    # The error box carries the product name alone as its caption.
    local wid
    wid=$(wait_for_window '^tavrino$') || { cat "$work/without_wordhall.log"; fail "no error box without libwordhall.so"; }
    sleep 0.3
    import -window "$wid" "$shots/error_without_wordhall.png"
    local windows
    windows=$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)
    [ "$windows" -eq 1 ] || fail "$windows windows visible without libwordhall.so, expected only the error box"
    xdotool windowfocus "$wid"
    sleep 0.2
    xdotool key Return

    wait_for_exit || fail "the program did not end after its error box without libwordhall.so"
    [ "$exit_code" -eq 1 ] || fail "exit code $exit_code without libwordhall.so, expected 1"
    [ ! -e "$XDG_DATA_HOME/Tavrino/tavrino.ini" ] || fail "settings written although the start failed"
    echo "e2e: without libwordhall.so only the error box appeared, exit code 1"
}

case "${E2E_PHASE:-}" in
close) run_close_and_save "$E2E_DPI"; exit 0 ;;
without-wordhall) run_without_wordhall; exit 0 ;;
esac

# Each phase gets an X server of its own, at its density.
E2E_PHASE=close E2E_DPI=96 run_in_xvfb "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
E2E_PHASE=close E2E_DPI=120 run_in_xvfb "-screen 0 1600x1000x24 -dpi 120" "$0" "$@"
E2E_PHASE=close E2E_DPI=144 run_in_xvfb "-screen 0 1920x1200x24 -dpi 144" "$0" "$@"
E2E_PHASE=without-wordhall run_in_xvfb "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
echo "e2e: passed"
