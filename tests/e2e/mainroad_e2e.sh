#!/usr/bin/env bash
# The program as a user lives with it, end to end under a virtual X server at 96 pixels per inch, against
# the stand-in service, with the keyboard and the mouse:
#   1. an empty data folder: the update notice of start-up is confirmed; sign in as demo / demo with the
#      sign-in remembered; the first refresh fills the list; a row's page is written; the row goes to the
#      clipboard and gets a note in the note window; everything visible is marked read; the settings window
#      from the menu changes the refresh interval; the frame's close button ends the program;
#   2. a second start on the same folders finds the account signed in without a new sign-in, the same
#      documents, read marks, note and setting. Then the service's faults, one after another in this run:
#      a stalled refresh past the read time-out while the window keeps answering clicks; refreshes answered
#      with the other faults, logged without a message box, the list left as it was; and every error
#      code, a body that is not JSON, HTML, an empty body, status 500 and a dropped connection for a
#      clipboard change: each shows the message box and writes its line to "Logs/protocol.log", and the
#      clipboard entry stays. After closing, the archive holds what it held before and the setting stands;
#   3. a third start: the service rejects the token; the sign-in window comes, the user signs in again and
#      the change goes through; then the user signs out.
# Archives are read back with tavrino_archive_dump. Screenshots are kept for review.
# Usage: mainroad_e2e.sh <program folder> <folder for the screenshots>
# Environment: E2E_SERVICE (the stand-in's program), E2E_SERVICE_HOST (host:port the program was built
# against), E2E_SERVICE_CERTS (the certificate folder whose CA the program trusts).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2elib.sh
. "$here/e2elib.sh"
begin_script "$1" "$2"
require_service_certs
require_tools Xvfb xdotool import convert python3 mkfifo

dpi=96
data=""
note="Notatka e2e 42"

# Sends a fault command to the stand-in and waits until it has been carried out.
service_command() {
    local served
    served=$(count_lines "$service_log" 'command ok')
    echo "$*" >&7
    wait_for_more_lines "$service_log" 'command ok' "$served" || fail "the stand-in did not take: $*"
}

# Starts the program on the current folders, waits for its main window and confirms the update notice
# the stand-in has for every start.
start_program() {
    local name=$1
    "$bin/tavrino" >"$work/$name.log" 2>&1 &
    program_pid=$!
    wid=$(wait_for_window '^tavrino [0-9]') || { cat "$work/$name.log"; fail "no main window ($name)"; }
    local notice
    notice=$(wait_for_window '^Aktualizacja$') || { cat "$work/$name.log"; fail "no update notice ($name)"; }
    sleep 0.5
    focus_window "$notice"
    xdotool key Return
    wait_for_window_gone '^Aktualizacja$' || fail "Enter did not close the update notice ($name)"
    focus_window "$wid"
    sleep 0.3
    # Where the main window puts things (lengths at 96 pixels per inch): the content below the caption;
    # the menu bar 34 high, its buttons 90 wide and one apart; the tree 160 wide and the splitter's 6; the
    # list frame right of them above the status line (36 high): its top bar 39 high, the list's border and
    # header, rows 25 high; its bottom bar's buttons 39 wide, 4 apart, 8 in from the left and the bottom,
    # with 12 more after the third.
    content_origin "$dpi"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    fx=$((content_x + $(scaled 166 "$dpi"))) fy=$((content_y + $(scaled 34 "$dpi")))
    rows_top=$((fy + $(scaled 40 "$dpi") + $(scaled 24 "$dpi"))) row=$((dpi * 25 / 96))
    bottom_y=$((HEIGHT - border - $(scaled 36 "$dpi") - $(scaled 8 "$dpi") - $(scaled 39 "$dpi") / 2))
}

# The Index-th button of the menu bar (signed in, the sign-up button is not there).
click_menu_button() {
    click_at $((content_x + $(scaled $((1 + $1 * 91 + 45)) "$dpi"))) $((content_y + $(scaled 17 "$dpi")))
}

# The Index-th visible button of the list's bottom bar: details, add to or remove from the clipboard, note;
# profile, mark all read, refresh.
click_bottom_button() {
    local index=$1 left
    left=$(($(scaled 8 "$dpi") + index * ($(scaled 39 "$dpi") + $(scaled 4 "$dpi")) + $(scaled 19 "$dpi")))
    [ "$index" -ge 3 ] && left=$((left + $(scaled 12 "$dpi") + $(scaled 4 "$dpi")))
    click_at $((fx + left)) "$bottom_y"
}

# The refresh button. The program takes a run for finished at its next tick, up to a second after the
# worker ended: a click before that is refused with "Odświeżanie listy w toku.", confirmed here, and
# the click is repeated.
click_refresh() {
    local box
    for _ in $(seq 1 10); do
        focus_window "$wid"
        click_bottom_button 5
        sleep 0.7
        box=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^tavrino$' 2>/dev/null | head -n 1 || true)
        [ -n "$box" ] || return 0
        focus_window "$box"
        xdotool key Return
        wait_for_window_gone '^tavrino$' || fail "Enter did not close the refusal of a refresh"
        sleep 1
    done
    fail "the refresh was refused again and again"
}

click_row() {
    click_at $((fx + $(scaled 200 "$dpi"))) $((rows_top + $1 * row + row / 2))
}

# Clicks a row and waits for its page; prints the page's title.
open_row() {
    local old=${2:-}
    focus_window "$wid"
    click_row "$1"
    wait_for_page "$data/HTML/offer.html" "$old" || { cat "$work/"*.log >&2; fail "no page for row $1"; }
}

close_program() {
    local name=$1
    focus_window "$wid"
    sleep 0.3
    click_close_button "$wid" "$dpi"
    wait_for_exit || fail "the program did not end after its close button was clicked ($name)"
    [ "$exit_code" -eq 0 ] || { cat "$work/$name.log"; fail "exit code $exit_code ($name)"; }
}

dump_archive() {
    "$bin/tavrino_archive_dump" "$bin" "$data/tavrino.dat" >"$1" || fail "the archive does not load ($1)"
}

# Waits for the program's message box (the product name alone as its caption), photographs it and
# confirms it with Enter.
confirm_message_box() {
    local what=$1 box
    box=$(wait_for_window '^tavrino$') || { import -window root "$shots/mainroad_no_box_$what.png"; fail "no message box ($what)"; }
    sleep 0.4
    import -window "$box" "$shots/mainroad_box_$what.png"
    focus_window "$box"
    xdotool key Return
    wait_for_window_gone '^tavrino$' || fail "Enter did not close the message box ($what)"
    focus_window "$wid"
}

first_run() {
    start_program first
    import -window "$wid" "$shots/mainroad_signed_out.png"

    click_menu_button 0
    local login
    login=$(wait_for_window '^Logowanie$') || fail "no sign-in window"
    type_demo_sign_in "$login"
    # Tab to "Zapamiętaj mnie", ticked with the space bar (the next start is signed in), Tab to OK, Enter.
    xdotool key Tab space
    sleep 0.3
    import -window "$login" "$shots/mainroad_signin.png"
    xdotool key Tab Return
    wid=$(wait_for_window '^tavrino .*\[ONLINE\]') || { cat "$work/first.log"; fail "not signed in"; }
    wait_for_line "$service_log" '/api/1.0/get_documents ok' || fail "no documents requested after the sign-in"
    # The merge follows the documents a second later.
    sleep 2
    import -window "$wid" "$shots/mainroad_list.png"

    title=$(open_row 0)
    echo "e2e: the first row's page: $title"

    # To the clipboard; a document the demo clipboard holds already shows "Usuń ze schowka" there
    # instead: that click takes it out, and the next one adds it again.
    for _ in 1 2; do
        click_bottom_button 1
        wait_for_line "$service_log" '/api/1.0/(save|delete)_clipboard_items ok' || true
        grep -q '/api/1.0/save_clipboard_items ok' "$service_log" && break
        sleep 0.5
    done
    grep -q '/api/1.0/save_clipboard_items ok' "$service_log" || fail "the row was not added to the clipboard"

    # The note window from the bottom bar: the note typed and saved with "Zapisz".
    local saves note_wnd
    saves=$(count_lines "$service_log" '/api/1.0/save_clipboard_items ok')
    sleep 0.3
    click_bottom_button 2
    note_wnd=$(wait_for_window '^Notatka do og') || { import -window root "$shots/mainroad_no_note.png"; fail "no note window"; }
    focus_window "$note_wnd"
    sleep 0.3
    xdotool type --delay 30 "$note"
    import -window "$note_wnd" "$shots/mainroad_note.png"
    eval "$(xdotool getwindowgeometry --shell "$note_wnd")"
    local nw=$((WIDTH - 2 * border)) nh=$((HEIGHT - content_y - border))
    xdotool mousemove --window "$note_wnd" $((border + nw - $(scaled 206 "$dpi") + $(scaled 97 "$dpi") / 2)) \
        $((content_y + nh - $(scaled 40 "$dpi") + $(scaled 13 "$dpi")))
    sleep 0.2
    xdotool click 1
    wait_for_more_lines "$service_log" '/api/1.0/save_clipboard_items ok' "$saves" || fail "the note was not saved"
    wait_for_window_gone '^Notatka do og' || fail "the note window stayed open"
    eval "$(xdotool getwindowgeometry --shell "$wid")"

    # Everything visible marked read, after the question.
    focus_window "$wid"
    click_bottom_button 4
    confirm_message_box mark_all_read
    sleep 0.5
    import -window "$wid" "$shots/mainroad_all_read.png"

    # The settings window from the menu (second button when signed in).
    click_menu_button 1
    local settings
    settings=$(wait_for_window '^Ustawienia$') || fail "the menu did not open the settings window"
    focus_window "$settings"
    sleep 0.3
    change_refresh_interval "$settings" "$dpi" 45 "opened from the menu"
    wait_for_window_gone '^Ustawienia$' || fail "the settings window stayed open"

    close_program first
    local ini=$data/tavrino.ini
    grep -q '^ListAutoRefreshInterval=45' "$ini" || fail "the refresh interval is not in tavrino.ini"
    grep -q '^AuthenticationToken=..*' "$ini" || fail "the remembered sign-in is not in tavrino.ini"
    dump_archive "$work/first.dump"
    cat "$work/first.dump"
    grep -q '^account demo$' "$work/first.dump" || fail "the archive holds no account demo"
    grep -q "^clipboard .* read 1 note $note\$" "$work/first.dump" || fail "the archive holds no clipboard entry with the note"
    grep -q -E '^profile [0-9]+ offers [1-9][0-9]* read [1-9]' "$work/first.dump" || fail "the archive holds no read documents"
    echo "e2e: first run: signed in, page read, clipboard entry with a note, all read, setting changed"
}

second_run() {
    local signins documents
    signins=$(count_lines "$service_log" '/api/1.0/authenticate')
    documents=$(count_lines "$service_log" '/api/1.0/get_documents ok')
    start_program second
    wid=$(wait_for_window '^tavrino .*\[ONLINE\]') || { cat "$work/second.log"; fail "not online after the restart"; }
    wait_for_more_lines "$service_log" '/api/1.0/get_documents ok' "$documents" || fail "no refresh after the restart"
    sleep 2
    [ "$(count_lines "$service_log" '/api/1.0/authenticate')" = "$signins" ] || fail "the restart signed in again"
    import -window "$wid" "$shots/mainroad_restored.png"
    rm -f "$data/HTML/offer.html"
    local restored
    restored=$(open_row 0)
    [ "$restored" = "$title" ] || fail "the first row after the restart is \"$restored\", not \"$title\""
    echo "e2e: second run: signed in without a sign-in, the same first document"

    # A refresh that stalls past the read time-out runs in the background: meanwhile another row opens.
    local log=$data/Logs/protocol.log lines
    lines=$(count_lines "$log" '.')
    service_command fault /api/1.0/get_documents stall
    click_refresh
    local other
    other=$(open_row 1 "$title") || fail "the window did not answer during the stalled refresh"
    echo "e2e: during the stalled refresh the second row opened: $other"
    open_row 0 "$other" >/dev/null || fail "the window did not answer during the stalled refresh"
    # The read time-out is 30 seconds from the request.
    wait_steps=$((wait_steps > 450 ? wait_steps : 450)) wait_for_more_lines "$log" 'Read timed out' 0 ||
        { tail -n 5 "$log" >&2; fail "no time-out in the event log"; }
    ! xdotool search --all --onlyvisible --pid "$program_pid" --name '^tavrino$' >/dev/null 2>&1 ||
        fail "a failed background refresh showed a message box"
    service_command clear
    documents=$(count_lines "$service_log" '/api/1.0/get_documents ok')
    click_refresh
    wait_for_more_lines "$service_log" '/api/1.0/get_documents ok' "$documents" || fail "no refresh after the stall"
    sleep 2
    echo "e2e: the stalled refresh timed out, the next one went through"

    # The other faults of a refresh: each is written to the event log without a message box, and the list
    # keeps its documents.
    local fault
    for fault in "error fatal_error Awaria odświeżania" "notjson" "html" "empty" "500" "close"; do
        lines=$(count_lines "$log" '.')
        # shellcheck disable=SC2086 # the fault's words
        service_command fault /api/1.0/get_documents $fault
        click_refresh
        wait_for_more_lines "$log" '.' "$lines" ||
            { tail -n 8 "$service_log" >&2; fail "a refresh answered with $fault wrote no event log line"; }
        sleep 0.5
        ! xdotool search --all --onlyvisible --pid "$program_pid" --name '^tavrino$' >/dev/null 2>&1 ||
            fail "a refresh answered with $fault showed a message box"
        [ "$(open_row 1 "$title")" = "$other" ] && [ "$(open_row 0 "$other")" = "$title" ] ||
            fail "the list lost its documents after a refresh answered with $fault"
    done
    service_command clear
    echo "e2e: refreshes answered with faults were logged and left the list as it was"

    # Faults of a clipboard change (the first row is in the clipboard: the button removes it): each shows
    # its message and writes its line; the entry stays.
    local path=/api/1.0/delete_clipboard_items entry
    for entry in \
        "fatal|error fatal_error Awaria usługi|Code: 1; User message: Awaria usługi" \
        "fatal_upper|error FATAL_ERROR Awaria wielkimi|Code: 1; User message: Awaria wielkimi" \
        "credentials|error invalid_credentials Złe dane|Code: 2; User message: Złe dane" \
        "parse|error parse_error Błąd składni|Code: 4; User message: Błąd składni" \
        "bad_request|error bad_request Złe żądanie|Code: 5; User message: Złe żądanie" \
        "profile|error invalid_profile Zły profil|Code: 6; User message: Zły profil" \
        "signature|error invalid_signature Zły podpis|Code: 8; User message: Zły podpis" \
        "unknown|error something_else Coś innego|\\[error\\] Coś innego" \
        "not_json|notjson|Code: 7; User message: Nieprawidłowa odpowiedź serwera" \
        "html|html|Code: 7; User message: Nieprawidłowa odpowiedź serwera" \
        "empty|empty|Code: 7; User message: Nieprawidłowa odpowiedź serwera" \
        "http_500|500|500" \
        "closed|close|\\[error\\] .*[a-z]"; do
        local name=${entry%%|*} rest=${entry#*|}
        local fault=${rest%%|*} expected=${rest#*|}
        lines=$(count_lines "$log" '.')
        # shellcheck disable=SC2086 # the fault's words
        service_command fault "$path" $fault
        focus_window "$wid"
        click_bottom_button 1
        confirm_message_box "$name"
        [ "$(count_lines "$log" '.')" -gt "$lines" ] || fail "no event log line for the fault $name"
        tail -n +$((lines + 1)) "$log" | grep -q -E -- "$expected" ||
            { tail -n 3 "$log"; fail "the event log line for the fault $name does not say $expected"; }
        echo "e2e: fault $name: message shown, logged: $(tail -n 1 "$log")"
    done
    service_command clear
    import -window "$wid" "$shots/mainroad_after_faults.png"
    open_row 1 >/dev/null
    open_row 0 >/dev/null

    close_program second
    grep -q '^ListAutoRefreshInterval=45' "$data/tavrino.ini" || fail "the refresh interval is gone after the faults"
    dump_archive "$work/second.dump"
    # The rows opened in this run are read now as well; nothing else may differ.
    python3 - "$work/first.dump" "$work/second.dump" <<'PY' || fail "the archive after the faults lost what it held"
import sys
def facts(path):
    other, profiles = [], {}
    for line in open(path, encoding="utf-8").read().splitlines():
        words = line.split(" ")
        if words[0] == "profile":
            profiles[words[1]] = (int(words[3]), int(words[5]))
        else:
            other.append(line)
    return other, profiles
(before, before_profiles), (after, after_profiles) = facts(sys.argv[1]), facts(sys.argv[2])
assert before == after, (before, after)
assert before_profiles.keys() == after_profiles.keys(), (before_profiles, after_profiles)
for key, (offers, read) in before_profiles.items():
    assert after_profiles[key][0] == offers and after_profiles[key][1] >= read, (key, after_profiles[key])
PY
    echo "e2e: after the faults the archive and the settings hold what they held"
}

third_run() {
    start_program third
    wid=$(wait_for_window '^tavrino .*\[ONLINE\]') || { cat "$work/third.log"; fail "not online at the third start"; }
    sleep 2
    open_row 0 >/dev/null

    # The service rejects the token: the sign-in window comes; signed in again, the change goes through.
    local deletes
    deletes=$(count_lines "$service_log" '/api/1.0/delete_clipboard_items ok')
    service_command fault /api/1.0/delete_clipboard_items error invalid_token Sesja wygasła
    focus_window "$wid"
    click_bottom_button 1
    local login
    login=$(wait_for_window '^Logowanie$') || fail "no sign-in window after the token was rejected"
    service_command clear
    type_demo_sign_in "$login"
    xdotool key Return
    wait_for_more_lines "$service_log" '/api/1.0/delete_clipboard_items ok' "$deletes" ||
        fail "the change did not go through after signing in again"
    sleep 0.5
    ! xdotool search --all --onlyvisible --pid "$program_pid" --name '^tavrino$' >/dev/null 2>&1 ||
        fail "a message box after signing in again"
    grep -q 'Code: 3; User message: Sesja wygasła' "$data/Logs/protocol.log" || fail "the rejected token is not logged"
    echo "e2e: third run: the token rejected, signed in again, the change went through"

    # Sign out from the menu, after the question.
    focus_window "$wid"
    click_menu_button 0
    confirm_message_box sign_out
    wait_for_line "$service_log" '/api/1.0/deauthenticate ok' || fail "the sign-out did not reach the service"
    wait_for_line "$data/tavrino.ini" $'^AuthenticationToken=\r?$' ||
        { grep -a 'Authentication' "$data/tavrino.ini" | od -c | head >&2; fail "the token stays in tavrino.ini after signing out"; }
    sleep 0.5
    import -window "$wid" "$shots/mainroad_signed_out_again.png"
    close_program third
    dump_archive "$work/third.dump"
    grep -q '^account demo$' "$work/third.dump" || fail "the account is gone after signing out"
    echo "e2e: signed out"
}

run_mainroad() {
    # The stand-in reads fault commands from a pipe this shell keeps open; a stall outlasts the program's
    # read time-out of 30 seconds and the whole run (its late answer would pass for a new refresh's).
    mkfifo "$work/commands"
    exec 7<>"$work/commands"
    service_input=$work/commands start_service --commands --stall-ms 300000
    fresh_environment mainroad
    export QT_FONT_DPI=$dpi
    data=$XDG_DATA_HOME/Tavrino
    first_run
    use_environment mainroad
    export QT_FONT_DPI=$dpi
    second_run
    use_environment mainroad
    export QT_FONT_DPI=$dpi
    third_run
}

case "${E2E_PHASE:-}" in
mainroad) run_mainroad; exit 0 ;;
esac

E2E_PHASE=mainroad run_in_xvfb "-screen 0 1280x800x24 -dpi $dpi" "$0" "$@"
echo "e2e: passed"
