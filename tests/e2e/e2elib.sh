# Helpers shared by the end-to-end scripts: each run's own folders, waiting for windows and for the
# program's end, and the failure exit. Source it after setting `work` (a temporary folder) and `here`.

program_pid=""

cleanup_program() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
}

fail() {
    echo "e2e FAILED: $*"
    exit 1
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup installs it)"; exit 1; }
    done
}

# Each run gets folders of its own; the real home is never touched.
fresh_environment() {
    local run=$work/$1
    mkdir -p "$run/data" "$run/config" "$run/cache" "$run/runtime"
    chmod 700 "$run/runtime"
    use_environment "$1"
}

# The folders of an earlier run again (a second start on the same data).
use_environment() {
    local run=$work/$1
    export XDG_DATA_HOME=$run/data XDG_CONFIG_HOME=$run/config XDG_CACHE_HOME=$run/cache
    export XDG_RUNTIME_DIR=$run/runtime HOME=$run
    # The program sizes itself by the screen's density; the tests' offscreen platform and any scaling of
    # the caller's session must not reach it.
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
    export LC_ALL=C.UTF-8
    # Only a sanitizer build reads this: the desktop libraries' own leaks are not the program's.
    export LSAN_OPTIONS=suppressions=$here/lsan.supp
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

# Frame sizes by density class: a sizeable window's border and the caption buttons' side.
frame_sizes() {
    local dpi=$1
    if [ "$dpi" -lt 108 ]; then border=8 side=22; elif [ "$dpi" -lt 132 ]; then border=10 side=27; else border=12 side=33; fi
}

# Gives the window the focus (without a window manager a click alone does not).
focus_window() {
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# Clicks the close button the frame draws at the right end of the caption bar of a sizeable window.
click_close_button() {
    local wid=$1 dpi=$2
    frame_sizes "$dpi"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove --window "$wid" $((WIDTH - border - side / 2)) $((border + side / 2))
    sleep 0.2
    xdotool click 1
}
