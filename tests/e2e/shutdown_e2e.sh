#!/usr/bin/env bash
# End-to-end runs of the desktop ending the real program: for each of SIGTERM (logout, a service manager),
# SIGHUP (the terminal went) and SIGINT (Ctrl+C) the program is started with fresh data folders under a
# virtual X server, and once its main window shows it gets the signal; SIGTERM once more while the modal
# sign-in window is open. It must save and end as after a close: exit code 0, the settings file and the
# archive written, no temporary file of the save left.
# Usage: shutdown_e2e.sh <program folder>
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)

work=$(mktemp -d)
# shellcheck source=e2elib.sh
. "$here/e2elib.sh"
cleanup() {
    cleanup_program
    rm -rf "$work"
}
trap cleanup EXIT
require_tools Xvfb xdotool env

# Run inside the X server: one start and one signal.
run_signal() {
    local signal=$1 modal=${2:-}
    fresh_environment "signal_$signal"
    # No update notice: only the main window may be up when the signal comes.
    mkdir -p "$XDG_DATA_HOME/Tavrino"
    printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$XDG_DATA_HOME/Tavrino/tavrino.ini"
    # A background job of a script starts with SIGINT ignored, and the program keeps an ignored
    # interrupt ignored; a terminal's foreground program has the default action, as given here.
    env --default-signal=INT,HUP "$bin/tavrino" >"$work/signal_$signal.log" 2>&1 &
    program_pid=$!

    local wid
    wid=$(wait_for_window '^tavrino [0-9]') || { cat "$work/signal_$signal.log"; fail "no main window before SIG$signal"; }
    focus_window "$wid"
    # Let the event loop settle, as a desktop would long after the start.
    sleep 0.5
    if [ -n "$modal" ]; then
        # The menu bar's first button (90 x 26 from left 1 and top 4 of the content) opens the sign-in window.
        frame_sizes 96
        xdotool mousemove --window "$wid" $((border + 46)) $((2 * border + side + 17))
        sleep 0.2
        xdotool click 1
        wait_for_window '^Logowanie$' >/dev/null || fail "no sign-in window before SIG$signal"
        sleep 0.3
    fi
    kill -s "$signal" "$program_pid"

    wait_for_exit || fail "the program did not end after SIG$signal"
    [ "$exit_code" -eq 0 ] || { cat "$work/signal_$signal.log"; fail "exit code $exit_code after SIG$signal"; }
    local data=$XDG_DATA_HOME/Tavrino
    grep -q '^VersionSign=' "$data/tavrino.ini" 2>/dev/null || fail "no settings file written after SIG$signal"
    [ -f "$data/tavrino.dat" ] || fail "no archive written after SIG$signal"
    local left
    left=$(find "$data" -maxdepth 1 -name '.tavrino.*.??????.partial' | wc -l)
    [ "$left" -eq 0 ] || fail "$left temporary files of the save left after SIG$signal"
    echo "e2e: SIG$signal${modal:+ with the sign-in window open} saved the settings and the archive, exit code 0"
}

if [ -n "${E2E_SIGNAL:-}" ]; then
    run_signal "$E2E_SIGNAL" "${E2E_MODAL:-}"
    exit 0
fi

for signal in TERM HUP INT; do
    E2E_SIGNAL=$signal run_in_xvfb "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
done
E2E_SIGNAL=TERM E2E_MODAL=1 run_in_xvfb "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
echo "e2e: passed"
