#!/usr/bin/env bash
# End-to-end runs of the desktop ending the real program: for each of SIGTERM (logout, a service manager),
# SIGHUP (the terminal went) and SIGINT (Ctrl+C) the program is started with fresh data folders under a
# virtual X server, and once its main window shows it gets the signal. It must save and end as after a
# close: exit code 0, the settings file and the archive written, no temporary file of the save left.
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
require_tools xvfb-run xdotool env

# Run inside the X server: one start and one signal.
run_signal() {
    local signal=$1
    fresh_environment "signal_$signal"
    # No update notice: only the main window may be up when the signal comes.
    mkdir -p "$XDG_DATA_HOME/Tavrino"
    printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$XDG_DATA_HOME/Tavrino/tavrino.ini"
    # A background job of a script starts with SIGINT ignored, and the program keeps an ignored
    # interrupt ignored; a terminal's foreground program has the default action, as given here.
    env --default-signal=INT,HUP "$bin/tavrino" >"$work/signal_$signal.log" 2>&1 &
    program_pid=$!

    wait_for_window '^tavrino [0-9]' >/dev/null || { cat "$work/signal_$signal.log"; fail "no main window before SIG$signal"; }
    # Let the event loop settle, as a desktop would long after the start.
    sleep 0.3
    kill -s "$signal" "$program_pid"

    wait_for_exit || fail "the program did not end after SIG$signal"
    [ "$exit_code" -eq 0 ] || { cat "$work/signal_$signal.log"; fail "exit code $exit_code after SIG$signal"; }
    local data=$XDG_DATA_HOME/Tavrino
    grep -q '^VersionSign=' "$data/tavrino.ini" 2>/dev/null || fail "no settings file written after SIG$signal"
    [ -f "$data/tavrino.dat" ] || fail "no archive written after SIG$signal"
    local left
    left=$(find "$data" -maxdepth 1 -name 'tavrino.*.??????' | wc -l)
    [ "$left" -eq 0 ] || fail "$left temporary files of the save left after SIG$signal"
    echo "e2e: SIG$signal saved the settings and the archive, exit code 0"
}

if [ -n "${E2E_SIGNAL:-}" ]; then
    run_signal "$E2E_SIGNAL"
    exit 0
fi

for signal in TERM HUP INT; do
    E2E_SIGNAL=$signal xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
done
echo "e2e: passed"
