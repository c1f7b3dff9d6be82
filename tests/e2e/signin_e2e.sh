#!/usr/bin/env bash
# End-to-end sign-in of the real program against the stand-in service, under a virtual X server at 96
# and at 144 pixels per inch, each with fresh data and config folders:
#   1. start with no data, click the sign-in menu button, type demo / demo into the sign-in window and
#      press Enter; the tree shows the demo account's profiles; close with the frame's close button: the
#      settings name the default profile and the archive holds the account;
#   2. start again on the same folders: the account and its profiles come back from the archive (the
#      tree looks as it did), and the service saw no second sign-in.
# Screenshots of the main window signed out and in and of the sign-in window are kept for review.
# Usage: signin_e2e.sh <program folder> <folder for the screenshots>
# Environment: E2E_SERVICE (the stand-in's program), E2E_SERVICE_HOST (host:port the program was built
# against), E2E_SERVICE_CERTS (the certificate folder whose CA the program trusts).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2elib.sh
. "$here/e2elib.sh"
begin_script "$1" "$2"
require_service_certs
require_tools Xvfb xdotool import compare convert

start_program() {
    local name=$1
    "$bin/tavrino" >"$work/$name.log" 2>&1 &
    program_pid=$!
    wid=$(wait_for_window '^tavrino [0-9]') || { cat "$work/$name.log"; fail "no main window ($name)"; }
    focus_window "$wid"
    # The first update runs 100 ms after the window is shown; let it and the repaint finish.
    sleep 1
}

close_program() {
    local name=$1 dpi=$2
    focus_window "$wid"
    sleep 0.3
    click_close_button "$wid" "$dpi"
    wait_for_exit || fail "the program did not end after its close button was clicked ($name)"
    [ "$exit_code" -eq 0 ] || { cat "$work/$name.log"; fail "exit code $exit_code ($name)"; }
}

# The tree's part of a screenshot of the main window.
crop_tree() {
    local dpi=$1 from=$2 to=$3
    content_origin "$dpi"
    # Inside the one-pixel line along the tree, whose colour follows the window's state.
    local top=$((content_y + $(scaled 34 "$dpi") + 2)) width height
    width=$(scaled 150 "$dpi") height=$(scaled 150 "$dpi")
    convert "$from" -crop "${width}x${height}+${content_x}+${top}" +repage "$to"
}

# Clicks the menu button at Index (buttons 90 x 26 at 96 pixels per inch, one pixel apart from left 1,
# top 4), waits for the window it opens, gives it the focus and photographs it as Shot.
open_from_menu() {
    local index=$1 title=$2 dpi=$3 shot=$4
    content_origin "$dpi"
    xdotool mousemove --window "$wid" $((content_x + $(scaled $((1 + index * 91 + 45)) "$dpi"))) \
        $((content_y + $(scaled 17 "$dpi")))
    sleep 0.2
    xdotool click 1
    opened=$(wait_for_window "$title") || { cat "$work/first_$dpi.log"; fail "no window $title at $dpi dpi"; }
    focus_window "$opened"
    sleep 0.5
    import -window "$opened" "$shots/${shot}_${dpi}dpi.png"
}

# Run inside the X server.
run_signin() {
    local dpi=$1
    fresh_environment "signin_$dpi"
    # The desktop's font resolution is what the program takes as the screen's density.
    export QT_FONT_DPI=$dpi
    local settings=$XDG_DATA_HOME/Tavrino/tavrino.ini
    mkdir -p "$XDG_DATA_HOME/Tavrino"
    printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$settings"

    start_program "first_$dpi"
    import -window "$wid" "$shots/signin_signed_out_${dpi}dpi.png"

    # The sign-up form (second menu button) is looked at and left with Esc.
    open_from_menu 1 '^Rejestracja$' "$dpi" signup_window
    xdotool key Escape
    wait_for_window_gone '^Rejestracja$' || fail "Esc did not close the sign-up window at $dpi dpi"
    focus_window "$wid"
    sleep 0.3

    open_from_menu 0 '^Logowanie$' "$dpi" signin_window
    type_demo_sign_in "$opened"
    xdotool key Return

    # Signed in: the caption turns to ONLINE once the profiles have come.
    wid=$(wait_for_window '^tavrino .*\[ONLINE\]') || { cat "$work/first_$dpi.log"; fail "not signed in at $dpi dpi"; }
    focus_window "$wid"
    sleep 1
    import -window "$wid" "$shots/signin_signed_in_${dpi}dpi.png"
    crop_tree "$dpi" "$shots/signin_signed_in_${dpi}dpi.png" "$work/tree_signed_in.png"
    grep -q '/api/1.0/authenticate ok' "$service_log" || fail "no sign-in reached the service at $dpi dpi"
    grep -q '/api/1.0/get_profiles ok' "$service_log" || fail "no profiles request at $dpi dpi"

    close_program "first_$dpi" "$dpi"
    grep -q '^DefaultSearchProfile=..*' "$settings" || fail "no default profile in the settings at $dpi dpi"
    [ -s "$XDG_DATA_HOME/Tavrino/tavrino.dat" ] || fail "no archive written at $dpi dpi"
    local signins
    signins=$(grep -c '/api/1.0/authenticate' "$service_log")

    # Second start on the same folders.
    use_environment "signin_$dpi"
    export QT_FONT_DPI=$dpi
    start_program "second_$dpi"
    import -window "$wid" "$shots/signin_restored_${dpi}dpi.png"
    crop_tree "$dpi" "$shots/signin_restored_${dpi}dpi.png" "$work/tree_restored.png"
    local differing
    differing=$(compare -metric AE "$work/tree_signed_in.png" "$work/tree_restored.png" null: 2>&1 || true)
    [ "$differing" = "0" ] || fail "the tree after the restart differs from the signed-in one at $dpi dpi ($differing pixels)"
    # An empty tree would compare equal only to another empty one: the signed-in tree has text in it.
    local colours
    colours=$(convert "$work/tree_restored.png" -format '%k' info:)
    [ "$colours" -gt 2 ] || fail "the restored tree at $dpi dpi is empty"
    close_program "second_$dpi" "$dpi"
    [ "$(grep -c '/api/1.0/authenticate' "$service_log")" = "$signins" ] || fail "the second start signed in again at $dpi dpi"
    echo "e2e: signed in as demo at $dpi dpi, account and profiles restored from the archive"
}

case "${E2E_PHASE:-}" in
signin)
    service_log=$E2E_SERVICE_LOG
    run_signin "$E2E_DPI"
    exit 0
    ;;
esac

start_service
export E2E_SERVICE_LOG=$service_log
E2E_PHASE=signin E2E_DPI=96 run_in_xvfb "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
E2E_PHASE=signin E2E_DPI=144 run_in_xvfb "-screen 0 1920x1200x24 -dpi 144" "$0" "$@"
echo "e2e: passed"
