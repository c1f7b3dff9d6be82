#!/usr/bin/env bash
# End-to-end run of the offers list against the stand-in service, under a virtual X server at 96 and at
# 144 pixels per inch, each with fresh data and config folders: sign in as demo / demo through the
# sign-in window; the default profile's list fills by the refresh that follows; clicking its first row
# writes "offer.html" whose title is that document's subject, escaped; the row is added to the clipboard
# and found in the clipboard view. Screenshots of the list, the selected row and the clipboard view are
# kept for review.
# Usage: list_e2e.sh <program folder> <folder for the screenshots>
# Environment: E2E_SERVICE (the stand-in's program), E2E_SERVICE_HOST (host:port the program was built
# against), E2E_SERVICE_CERTS (the certificate folder whose CA the program trusts).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2elib.sh
. "$here/e2elib.sh"
begin_script "$1" "$2"
require_service_certs
require_tools Xvfb xdotool import convert python3

# The title holds the subject escaped: no markup character stands in it bare, and every "&" starts an
# entity.
check_escaped() {
    python3 - "$1" <<'PY' || fail "the page title is not escaped: $1"
import re, sys
title = sys.argv[1]
assert title.strip()
assert not re.search(r'[<>"]', title)
assert not re.search(r'&(?!(amp|lt|gt|quot|apos|#\d+|#x[0-9a-fA-F]+);)', title)
PY
}

# Run inside the X server.
run_list() {
    local dpi=$1
    fresh_environment "list_$dpi"
    export QT_FONT_DPI=$dpi
    local data=$XDG_DATA_HOME/Tavrino
    mkdir -p "$data"
    printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$data/tavrino.ini"

    "$bin/tavrino" >"$work/list_$dpi.log" 2>&1 &
    program_pid=$!
    wid=$(wait_for_window '^tavrino [0-9]') || { cat "$work/list_$dpi.log"; fail "no main window at $dpi dpi"; }
    focus_window "$wid"
    sleep 1

    # Where the main window puts things: the content below the caption; the menu bar 34 high with the
    # sign-in button first; the tree 160 wide and the splitter's 6; the list frame to the right of them
    # above the status line (36 high). Lengths at 96 pixels per inch.
    frame_sizes "$dpi"
    local cx=$border cy=$((2 * border + side))
    local fx=$((cx + $(scaled 166 "$dpi"))) fy=$((cy + $(scaled 34 "$dpi")))
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    local fbottom=$((HEIGHT - border - $(scaled 36 "$dpi")))

    click_at $((cx + $(scaled 46 "$dpi"))) $((cy + $(scaled 17 "$dpi")))
    local login
    login=$(wait_for_window '^Logowanie$') || { cat "$work/list_$dpi.log"; fail "no sign-in window at $dpi dpi"; }
    type_demo_sign_in "$login"
    xdotool key Return
    wid=$(wait_for_window '^tavrino .*\[ONLINE\]') || { cat "$work/list_$dpi.log"; fail "not signed in at $dpi dpi"; }
    focus_window "$wid"

    # The refresh after the sign-in: the documents come, the merge follows a second later.
    wait_for_line "$service_log" '/api/1.0/get_documents ok' || fail "no documents requested at $dpi dpi"
    sleep 3
    import -window "$wid" "$shots/list_${dpi}dpi.png"

    # The first row: below the top bar (39), the list's border (1) and its header; a row is 25 high.
    local header=$(scaled 24 "$dpi") row=$((dpi * 25 / 96))
    local rows_top=$((fy + $(scaled 40 "$dpi") + header))
    click_at $((fx + $(scaled 200 "$dpi"))) $((rows_top + row / 2))
    local page=$data/HTML/offer.html title
    title=$(wait_for_page "$page") || { cat "$work/list_$dpi.log"; fail "no offer.html after a row was clicked at $dpi dpi"; }
    check_escaped "$title"
    echo "e2e: $dpi dpi: the first row's page: $title"
    sleep 0.5
    import -window "$wid" "$shots/list_selected_${dpi}dpi.png"

    # "Dodaj do schowka", the second button of the bottom bar (84 high; buttons 39 wide, 4 apart, 8 in
    # from the left and the bottom). A document the demo clipboard holds already shows "Usuń ze schowka"
    # there instead: that click takes it out, and the next one adds it again.
    local side39=$(scaled 39 "$dpi")
    local bx=$((fx + $(scaled 8 "$dpi") + side39 + $(scaled 4 "$dpi") + side39 / 2))
    local by=$((fbottom - $(scaled 8 "$dpi") - side39 / 2))
    local attempt
    for attempt in 1 2; do
        click_at "$bx" "$by"
        wait_for_line "$service_log" '/api/1.0/(save|delete)_clipboard_items ok' || true
        grep -q '/api/1.0/save_clipboard_items ok' "$service_log" && break
        grep -q '/api/1.0/delete_clipboard_items ok' "$service_log" || break
        sleep 0.5
    done
    grep -q '/api/1.0/save_clipboard_items ok' "$service_log" || fail "the row was not added to the clipboard at $dpi dpi"
    sleep 0.5
    import -window "$wid" "$shots/list_added_${dpi}dpi.png"

    # "SCHOWEK", the third view button (116 wide, 2 apart) of the top bar.
    click_at $((fx + 2 * ($(scaled 116 "$dpi") + $(scaled 2 "$dpi")) + $(scaled 58 "$dpi"))) $((fy + $(scaled 19 "$dpi")))
    sleep 1
    import -window "$wid" "$shots/list_clipboard_${dpi}dpi.png"
    # The demo clipboard holds four entries; the new one is among the first five rows.
    local found="" shown="$title" i
    for i in 0 1 2 3 4; do
        rm -f "$data/HTML/offer.html"
        click_at $((fx + $(scaled 200 "$dpi"))) $((rows_top + i * row + row / 2))
        shown=$(wait_for_page "$page") || continue
        [ "$shown" = "$title" ] && { found=1; break; }
    done
    [ -n "$found" ] || fail "the added document is not in the clipboard view at $dpi dpi"
    import -window "$wid" "$shots/list_clipboard_selected_${dpi}dpi.png"
    echo "e2e: $dpi dpi: the added document is listed in the clipboard view"

    focus_window "$wid"
    click_close_button "$wid" "$dpi"
    wait_for_exit || fail "the program did not end after its close button was clicked at $dpi dpi"
    [ "$exit_code" -eq 0 ] || { cat "$work/list_$dpi.log"; fail "exit code $exit_code at $dpi dpi"; }
}

case "${E2E_PHASE:-}" in
list) start_service; run_list "$E2E_DPI"; exit 0 ;;
esac

E2E_PHASE=list E2E_DPI=96 run_in_xvfb "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
E2E_PHASE=list E2E_DPI=144 run_in_xvfb "-screen 0 1920x1200x24 -dpi 144" "$0" "$@"
echo "e2e: passed"
