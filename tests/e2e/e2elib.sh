# shellcheck shell=bash
# Helpers shared by the end-to-end scripts: each run's own folders, the stand-in service, waiting for
# windows, files and the program's end, clicking by layout lengths, and the failure exit. Source it after
# setting `here` (the scripts' folder) and call `begin_script` with the program folder and the folder for
# the screenshots.

program_pid=""
service_pid=""
work=""
# Further processes a script starts on its own (they are ended with the rest).
extra_pids=()

# How long a wait for a window, a file or the program's end may take, in tenths of a second. The suite runs
# many of these at once next to the compiler and the other tests, so a start may take much longer than
# it does alone; the waits end as soon as the awaited thing is there.
wait_steps=${E2E_WAIT_STEPS:-600}

# Sets bin (the program folder), shots (made when missing) and work (a temporary folder of this run), and
# has cleanup_all end what the helpers started when the script ends.
begin_script() {
    bin=$(cd "$1" && pwd)
    shots=$2
    mkdir -p "$shots"
    work=$(mktemp -d)
    trap cleanup_all EXIT
}

stop_process() {
    if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
        kill -TERM "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}

cleanup_program() {
    stop_process "$program_pid"
}

cleanup_all() {
    local pid
    stop_process "$program_pid"
    for pid in "${extra_pids[@]}"; do
        stop_process "$pid"
    done
    stop_process "$service_pid"
    [ -z "$work" ] || rm -rf "$work"
}

# To the error output as well, so that a failure inside $(...) is not swallowed with the output.
fail() {
    echo "e2e FAILED: $*" >&2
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

# Waits for a visible window whose title matches the pattern (any window when the pattern is empty: a
# window without a title has no name to match) of the process Pid (default: the program); prints its id.
wait_for_window() {
    local pattern=$1 pid=${2:-$program_pid} id=""
    local match=(--name "$pattern")
    [ -n "$pattern" ] || match=()
    for _ in $(seq 1 "$wait_steps"); do
        id=$(xdotool search --all --onlyvisible --pid "$pid" "${match[@]}" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits until no visible window of the program has a title matching the pattern.
wait_for_window_gone() {
    for _ in $(seq 1 "$wait_steps"); do
        xdotool search --all --onlyvisible --pid "${2:-$program_pid}" --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Waits until the file has a line matching the pattern (grep -E).
wait_for_line() {
    local file=$1 pattern=$2
    for _ in $(seq 1 "$wait_steps"); do
        grep -q -E -- "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# How many lines of the file match the pattern (grep -E); 0 when there is no such file.
count_lines() {
    local count
    count=$(grep -c -E -- "$2" "$1" 2>/dev/null || true)
    echo "${count:-0}"
}

# Waits until the file has more than Count lines matching the pattern.
wait_for_more_lines() {
    local file=$1 pattern=$2 count=$3
    for _ in $(seq 1 "$wait_steps"); do
        [ "$(count_lines "$file" "$pattern")" -gt "$count" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits for the program to end; sets exit_code.
wait_for_exit() {
    for _ in $(seq 1 "$wait_steps"); do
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

# A layout length at 96 pixels per inch, at a density (rounded like the program does).
scaled() { echo $((($1 * $2 + 48) / 96)); }

# Where FormContent starts inside a sizeable window (border, caption, border); sets content_x, content_y.
content_origin() {
    frame_sizes "$1"
    content_x=$border content_y=$((2 * border + side))
}

# Clicks at a point of the window `wid`.
click_at() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.2
    xdotool click 1
}

# The caption's height of a dialog window at the density.
caption_height() {
    if [ "$1" -lt 108 ]; then echo 22; elif [ "$1" -lt 132 ]; then echo 27; else echo 33; fi
}

# Clicks the middle of a control given by its layout rectangle inside a dialog's content panel (a dialog's
# border is 5 at 96 pixels per inch).
click_control() {
    local window=$1 dpi=$2 left=$3 top=$4 width=$5 height=$6
    local border=$((dpi * 5 / 96)) caption
    caption=$(caption_height "$dpi")
    local x=$((border + $(scaled $((left * 2 + width)) "$dpi") / 2))
    local y=$((2 * border + caption + $(scaled $((top * 2 + height)) "$dpi") / 2))
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.1
    xdotool click 1
}

# Types Minutes into the settings window's refresh interval, saves, and looks for it in the settings file.
change_refresh_interval() {
    local settings=$1 dpi=$2 minutes=$3 what=$4
    click_control "$settings" "$dpi" 230 48 46 22
    xdotool key ctrl+a
    xdotool type --delay 50 "$minutes"
    click_control "$settings" "$dpi" 95 378 84 26
    wait_for_line "$XDG_DATA_HOME/Tavrino/tavrino.ini" "^ListAutoRefreshInterval=$minutes" ||
        fail "the refresh interval typed in the settings window ($what) is not in tavrino.ini at $dpi dpi"
    echo "e2e: the settings window ($what) saved the refresh interval at $dpi dpi"
}

# A run that signs in needs the stand-in service with the certificates whose CA the program was built to
# trust (scripts/build makes both). A build configured without them ends such a run here, reported as
# skipped: exit code 77, the SKIP_RETURN_CODE of its CTest registration.
require_service_certs() {
    if [ -z "${E2E_SERVICE_CERTS:-}" ]; then
        echo "e2e: skipped: the build trusts no stand-in service (configure with TAVRINO_SERVICE_CA, as scripts/build does)"
        exit 77
    fi
}

# Starts the stand-in service on the port the program was built against, with the CA it trusts, and
# waits until it listens; further arguments go to the service, its input is `service_input` (default
# /dev/null). Sets service_pid and service_log. A program
# built against another host has no stand-in here: the script ends, skipped.
start_service() {
    local host=${E2E_SERVICE_HOST:?} port
    case "$host" in
    127.* | localhost:*) ;;
    *) echo "e2e: the program is built against $host, not a stand-in on this machine: skipped"; exit 0 ;;
    esac
    port=${host##*:}
    service_log=$work/service.log
    "${E2E_SERVICE:?}" --port "$port" --certs "${E2E_SERVICE_CERTS:?}" --publish-every 0 "$@" \
        <"${service_input:-/dev/null}" >"$service_log" 2>&1 &
    service_pid=$!
    for _ in $(seq 1 "$wait_steps"); do
        grep -q 'listening on' "$service_log" 2>/dev/null && return 0
        kill -0 "$service_pid" 2>/dev/null || { cat "$service_log"; fail "the stand-in service did not start"; }
        sleep 0.1
    done
    fail "the stand-in service did not start listening"
}

# Waits until the page file exists and its title differs from the given one; prints the title.
wait_for_page() {
    local page=$1 old=${2:-} title
    for _ in $(seq 1 "$wait_steps"); do
        if [ -f "$page" ]; then
            title=$(python3 -c 'import re,sys; m=re.search(r"<title>(.*?)</title>", open(sys.argv[1], encoding="utf-8").read(), re.S); print(m.group(1) if m else "")' "$page" 2>/dev/null || true)
            [ -n "$title" ] && [ "$title" != "$old" ] && { echo "$title"; return 0; }
        fi
        sleep 0.1
    done
    return 1
}

# Runs a command with DISPLAY set to an X server of its own: Xvfb with the given server arguments picks a
# free display number itself and tells it (-displayfd), so runs started at the same moment never race for
# one, as xvfb-run -a's guess by lock files can. The scripts start the program several times on one server:
# -noreset keeps it from resetting when its last client leaves, which refuses a program that connects in
# that moment ("could not connect to display"). Answers the command's exit code.
run_in_xvfb() {
    local server_args=$1
    shift
    local number_file
    number_file=$(mktemp -p "$work" display.XXXXXX)
    # shellcheck disable=SC2086 # the server arguments are words
    Xvfb -displayfd 3 -nolisten tcp -noreset $server_args 3>"$number_file" >"$number_file.log" 2>&1 &
    local xvfb=$! display=""
    for _ in $(seq 1 "$wait_steps"); do
        display=$(tr -dc '0-9' <"$number_file")
        [ -n "$display" ] && break
        kill -0 "$xvfb" 2>/dev/null || { cat "$number_file.log"; fail "the X server did not start"; }
        sleep 0.1
    done
    [ -n "$display" ] || fail "the X server gave no display number"
    local rc=0
    DISPLAY=":$display" "$@" || rc=$?
    stop_process "$xvfb"
    return "$rc"
}

# Types demo / demo into the sign-in window (focused, with the login field's focus), leaving the focus in
# the password field.
type_demo_sign_in() {
    focus_window "$1"
    sleep 0.3
    xdotool type --delay 30 demo
    xdotool key Tab
    xdotool type --delay 30 demo
}
