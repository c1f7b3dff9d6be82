# Helpers of the end-to-end scripts (sourced): a work folder removed at the end with the program still
# running there, fresh data folders per run, waiting for a window and for the program's end.
# The sourcing script sets program_pid when it starts the program.

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
program_pid=""
cleanup() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "e2e FAILED: $*"
    exit 1
}

require_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup installs it)"; exit 1; }
    done
}

# Each run gets folders of its own; the real home is never touched.
fresh_environment() {
    local run=$work/$1
    mkdir -p "$run/data" "$run/config" "$run/cache" "$run/runtime"
    chmod 700 "$run/runtime"
    export XDG_DATA_HOME=$run/data XDG_CONFIG_HOME=$run/config XDG_CACHE_HOME=$run/cache
    export XDG_RUNTIME_DIR=$run/runtime HOME=$run
    # The program sizes itself by the screen's density; the tests' offscreen platform and any scaling of
    # the caller's session must not reach it.
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
    export LC_ALL=C.UTF-8
    # Only a sanitizer build reads this: the desktop libraries' own leaks are not the program's.
    export LSAN_OPTIONS=suppressions=$e2e_here/lsan.supp
}

# The update check at start-up may only ask a service on this machine; with any other host compiled in,
# the settings turn it off before the first start.
keep_update_check_local() {
    if [ "${E2E_LOCAL_SERVICE:-0}" != 1 ]; then
        mkdir -p "$XDG_DATA_HOME/Tavrino"
        printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$XDG_DATA_HOME/Tavrino/tavrino.ini"
    fi
}

# Waits for a visible window whose title matches the pattern; prints its id.
wait_for_window() {
    local pattern=$1 id=""
    for _ in $(seq 1 200); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$program_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits for the program to end; sets exit_code.
wait_for_exit() {
    for _ in $(seq 1 200); do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            set +e
            wait "$program_pid"
            exit_code=$?
            set -e
            program_pid=""
            return 0
        fi
        sleep 0.1
    done
    return 1
}
