#!/usr/bin/env bash
# End-to-end runs of starting the real program while it already runs on the same data folder, under a
# virtual X server: the second start ends by itself with exit code 0, shows no window of its own, touches
# neither file of the data folder, and the running program's main window comes to the front and gets the
# focus; where the running program does not answer, the later start says so in a message and ends. Then
# the running program is killed with SIGKILL: the next start on the folder starts normally.
# Last, a program on another data folder (another user's) starts beside it.
# Usage: instance_e2e.sh <program folder>
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
# shellcheck source=e2elib.sh
. "$here/e2elib.sh"
# A program stopped by the run would never end on the helpers' SIGTERM: it is continued first.
trap 'kill -CONT "$program_pid" 2>/dev/null || true; cleanup_all' EXIT
require_tools Xvfb xdotool xmessage sha256sum

main_title='^tavrino [0-9]'

# Data folder with settings that keep the start quiet: no update notice may take the focus.
prepare_environment() {
    fresh_environment "$1"
    mkdir -p "$XDG_DATA_HOME/Tavrino"
    printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$XDG_DATA_HOME/Tavrino/tavrino.ini"
}

# Starts the program on the current environment in the background; sets started to its process id (a
# child of this shell, so that its exit code can be waited for).
start_program() {
    "$bin/tavrino" >>"$work/$1.log" 2>&1 &
    started=$!
}

# Ends a program as the desktop would and checks it saved and ended well.
end_program() {
    local pid=$1 what=$2
    kill -TERM "$pid"
    program_pid=$pid
    wait_for_exit || fail "$what did not end after SIGTERM"
    [ "$exit_code" -eq 0 ] || fail "$what ended with exit code $exit_code"
}

# Size, modification time to the nanosecond and checksum of each file of the data folder.
files_state() {
    local data=$XDG_DATA_HOME/Tavrino file
    for file in "$data/tavrino.ini" "$data/tavrino.dat"; do
        [ -f "$file" ] || fail "no $file to compare"
        echo "$(stat -c '%s %y' "$file") $(sha256sum <"$file")"
    done
}

# The window that has the input focus (the top-level window that holds it).
focused_window() {
    xdotool getwindowfocus 2>/dev/null || true
}

run_all() {
    # A first run makes both files, so that the second start has both to leave alone.
    prepare_environment same
    local first
    start_program first
    first=$started
    wait_for_window "$main_title" "$first" >/dev/null || { cat "$work/first.log"; fail "no main window at the first start"; }
    end_program "$first" "the first start"
    [ -f "$XDG_DATA_HOME/Tavrino/tavrino.dat" ] || fail "the first start wrote no archive"

    local running wid
    start_program running
    running=$started
    program_pid=$running
    wid=$(wait_for_window "$main_title" "$running") || { cat "$work/running.log"; fail "no main window at the restart"; }
    sleep 0.5

    # Another program's window has the focus when the second start comes.
    xmessage -name other "another program" &
    local other=$!
    extra_pids+=("$other")
    local other_wid
    # xmessage does not tell its process id; its window is found by its instance name.
    for _ in $(seq 1 "$wait_steps"); do
        other_wid=$(xdotool search --onlyvisible --classname '^other$' 2>/dev/null | head -n 1 || true)
        [ -n "$other_wid" ] && break
        sleep 0.1
    done
    [ -n "$other_wid" ] || fail "the other program showed no window"
    focus_window "$other_wid"
    sleep 0.3
    [ "$(focused_window)" = "$other_wid" ] || fail "the focus could not be given to another window"

    local before after second second_exit
    before=$(files_state)
    start_program second
    second=$started
    # Ends by itself; meanwhile no window of its own ever shows.
    for _ in $(seq 1 "$wait_steps"); do
        kill -0 "$second" 2>/dev/null || break
        if xdotool search --all --onlyvisible --pid "$second" --name '' >/dev/null 2>&1; then
            fail "the second start showed a window"
        fi
        sleep 0.05
    done
    kill -0 "$second" 2>/dev/null && fail "the second start did not end by itself"
    set +e
    wait "$second"
    second_exit=$?
    set -e
    [ "$second_exit" -eq 0 ] || { cat "$work/second.log"; fail "the second start ended with exit code $second_exit"; }
    after=$(files_state)
    [ "$before" = "$after" ] || fail "the second start touched the data folder's files: $before / $after"
    local count
    count=$(xdotool search --all --onlyvisible --name "$main_title" 2>/dev/null | wc -l)
    [ "$count" -eq 1 ] || fail "$count main windows after the second start"
    kill -0 "$running" 2>/dev/null || fail "the running program ended"
    for _ in $(seq 1 50); do
        [ "$(focused_window)" = "$wid" ] && break
        sleep 0.1
    done
    [ "$(focused_window)" = "$wid" ] || fail "the running program's main window did not get the focus"
    echo "e2e: the second start on the same data folder ended with exit code 0, the running window came forward"

    # A running program that does not answer (stopped here): the later start says the program runs, and
    # ends once the message is closed.
    kill -STOP "$running"
    start_program hung
    local hung=$started box hung_exit
    extra_pids+=("$hung")
    box=$(wait_for_window '^tavrino$' "$hung") || { cat "$work/hung.log"; fail "no message when the running program does not answer"; }
    focus_window "$box"
    xdotool key Return
    for _ in $(seq 1 "$wait_steps"); do
        kill -0 "$hung" 2>/dev/null || break
        sleep 0.1
    done
    set +e
    wait "$hung"
    hung_exit=$?
    set -e
    [ "$hung_exit" -eq 0 ] || fail "the start that found no answer ended with exit code $hung_exit"
    [ "$before" = "$(files_state)" ] || fail "the start that found no answer touched the data folder's files"
    kill -CONT "$running"
    echo "e2e: a start that found the running program not answering said so and ended with exit code 0"

    # A killed program leaves its lock behind; the next start takes it over.
    kill -KILL "$running"
    wait "$running" 2>/dev/null || true
    program_pid=""
    [ -f "$XDG_DATA_HOME/Tavrino/tavrino.lock" ] || fail "the killed program left no lock to take over"
    local restarted
    start_program restarted
    restarted=$started
    program_pid=$restarted
    wait_for_window "$main_title" "$restarted" >/dev/null ||
        { cat "$work/restarted.log"; fail "no main window after the running program was killed"; }
    echo "e2e: the start after SIGKILL started normally"

    # Another user's data folder: a program of its own, side by side.
    prepare_environment another
    local beside
    start_program beside
    beside=$started
    extra_pids+=("$beside")
    wait_for_window "$main_title" "$beside" >/dev/null || { cat "$work/beside.log"; fail "no main window on another data folder"; }
    kill -0 "$restarted" 2>/dev/null || fail "the program on the first folder ended"
    end_program "$beside" "the program on another data folder"
    end_program "$restarted" "the program after SIGKILL"
    echo "e2e: two data folders ran side by side"
}

if [ -n "${E2E_INSIDE:-}" ]; then
    run_all
    exit 0
fi
E2E_INSIDE=1 run_in_xvfb "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
echo "e2e: passed"
