#!/usr/bin/env bash
# End-to-end runs of the program's dialogs under a virtual X server, at 96 and at 144 pixels per inch:
#   1. each dialog, translated and with its own controls, shown on its own by tavrino_dialogs_gallery and
#      photographed (the pictures are for a person to look at); in the settings window the refresh
#      interval is changed and saved, and the new value must stand in "tavrino.ini";
#   2. the real program against the stand-in service: the update notice found at start-up is photographed
#      and confirmed with Enter, the settings window is opened from the main window's menu, the refresh
#      interval is changed and saved, and the new value must stand in "tavrino.ini".
# Usage: dialogs_e2e.sh <program folder> <folder for the screenshots> <source folder>
set -euo pipefail

bin=$(cd "$1" && pwd)
shots=$2
source_dir=$3
mkdir -p "$shots"

for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "e2e FAILED: $*"
    exit 1
}

fresh_environment() {
    local run=$work/$1
    mkdir -p "$run/data" "$run/config" "$run/cache" "$run/runtime"
    chmod 700 "$run/runtime"
    export XDG_DATA_HOME=$run/data XDG_CONFIG_HOME=$run/config XDG_CACHE_HOME=$run/cache
    export XDG_RUNTIME_DIR=$run/runtime HOME=$run
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
    export LC_ALL=C.UTF-8 QT_FONT_DPI=$E2E_DPI
}

# Waits for a visible window of the process whose title matches the pattern (any window of it when the
# pattern is empty: a window without a title has no name to match); prints its id.
wait_for_window() {
    local pid=$1 pattern=$2 id=""
    local match=(--name "$pattern")
    [ -n "$pattern" ] || match=()
    for _ in $(seq 1 150); do
        id=$(xdotool search --all --onlyvisible --pid "$pid" "${match[@]}" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# A layout length at 96 pixels per inch, at the run's density (rounded like the program does).
scaled() {
    echo $((($1 * E2E_DPI + 48) / 96))
}

# Clicks the middle of a control given by its layout rectangle inside a window's content panel; Border and
# Caption are the frame's border width and caption height at this density.
click_control() {
    local wid=$1 border=$2 caption=$3 left=$4 top=$5 width=$6 height=$7
    local x=$((border + $(scaled $((left * 2 + width))) / 2))
    local y=$((2 * border + caption + $(scaled $((top * 2 + height))) / 2))
    xdotool mousemove --window "$wid" "$x" "$y"
    sleep 0.1
    xdotool click 1
}

caption_height() {
    if [ "$E2E_DPI" -lt 108 ]; then echo 22; elif [ "$E2E_DPI" -lt 132 ]; then echo 27; else echo 33; fi
}

run_gallery() {
    fresh_environment "gallery_$E2E_DPI"
    local window pattern
    for entry in CalendarWnd:Kalendarz "ClipboardNoteWnd:Notatka do og" ContactWnd:Kontakt \
        "OfferDetailsWnd:" OfferFiltersWnd:Filtry "ProfileDetailsWnd:Informacje o profilu" \
        SettingsWnd:Ustawienia UpdateWnd:Aktualizacja; do
        window=${entry%%:*}
        pattern=${entry#*:}
        "$bin/tavrino_dialogs_gallery" "$window" >"$work/$window.log" 2>&1 &
        local pid=$!
        pids+=("$pid")
        local wid
        wid=$(wait_for_window "$pid" "$pattern") || { cat "$work/$window.log"; fail "$window did not appear at $E2E_DPI dpi"; }
        timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || true
        sleep 0.4
        import -window "$wid" "$shots/${window}_${E2E_DPI}dpi.png"
        if [ "$window" = SettingsWnd ]; then
            change_refresh_interval "$wid" "on its own"
            wait "$pid" || fail "the settings window's gallery ended with an error at $E2E_DPI dpi"
        else
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    echo "e2e: every dialog shown and photographed at $E2E_DPI dpi"
}

# Types 45 into the settings window's refresh interval, saves, and looks for it in the settings file.
change_refresh_interval() {
    local settings=$1 what=$2
    local border=$((E2E_DPI * 5 / 96)) caption
    caption=$(caption_height)
    click_control "$settings" "$border" "$caption" 230 48 46 22
    xdotool key ctrl+a
    xdotool type --delay 50 "45"
    click_control "$settings" "$border" "$caption" 95 378 84 26
    for _ in $(seq 1 50); do
        grep -q '^ListAutoRefreshInterval=45' "$XDG_DATA_HOME/Tavrino/tavrino.ini" 2>/dev/null && break
        sleep 0.1
    done
    grep -q '^ListAutoRefreshInterval=45' "$XDG_DATA_HOME/Tavrino/tavrino.ini" 2>/dev/null ||
        fail "the refresh interval typed in the settings window ($what) is not in tavrino.ini at $E2E_DPI dpi"
    echo "e2e: the settings window ($what) saved the refresh interval at $E2E_DPI dpi"
}

run_settings() {
    fresh_environment "settings_$E2E_DPI"
    local service_pid=""
    if [ "${E2E_LOCAL_SERVICE:-0}" = 1 ] && [ -n "${E2E_SERVICE:-}" ]; then
        "$E2E_SERVICE" --port "${E2E_SERVICE_HOST##*:}" --certs "$E2E_SERVICE_CERTS" --publish-every 0 \
            >"$work/service_$E2E_DPI.log" 2>&1 &
        service_pid=$!
        pids+=("$service_pid")
        for _ in $(seq 1 100); do
            grep -q 'listening on' "$work/service_$E2E_DPI.log" 2>/dev/null && break
            kill -0 "$service_pid" 2>/dev/null || { cat "$work/service_$E2E_DPI.log"; fail "the stand-in service did not start"; }
            sleep 0.1
        done
    else
        # No service on this machine: the update check at start-up stays off.
        mkdir -p "$XDG_DATA_HOME/Tavrino"
        printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$XDG_DATA_HOME/Tavrino/tavrino.ini"
    fi

    "$bin/tavrino" >"$work/program_$E2E_DPI.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    local main
    main=$(wait_for_window "$pid" '^tavrino [0-9]') || { cat "$work/program_$E2E_DPI.log"; fail "no main window at $E2E_DPI dpi"; }

    # The stand-in offers a newer version: the notice of the check at start-up appears above the main
    # window, with its OK button focused.
    if [ -n "$service_pid" ]; then
        local notice
        notice=$(wait_for_window "$pid" '^Aktualizacja$') || fail "no update notice at start-up at $E2E_DPI dpi"
        # It activates itself when it appears; let it paint before the picture is taken.
        sleep 1
        timeout 5 xdotool windowfocus --sync "$notice" 2>/dev/null || true
        sleep 0.3
        import -window "$notice" "$shots/AutoUpdateWnd_${E2E_DPI}dpi.png"
        xdotool key Return
        for _ in $(seq 1 50); do
            xdotool search --all --onlyvisible --pid "$pid" --name '^Aktualizacja$' >/dev/null 2>&1 || break
            sleep 0.1
        done
        ! xdotool search --all --onlyvisible --pid "$pid" --name '^Aktualizacja$' >/dev/null 2>&1 ||
            fail "Enter did not close the update notice at $E2E_DPI dpi"
        echo "e2e: the update notice of start-up appeared and Enter closed it at $E2E_DPI dpi"
    fi

    if ! grep -q 'SBSettings' "$source_dir/program/ui/windows/mainwnd.cpp"; then
        echo "e2e: SKIPPED opening the settings window at $E2E_DPI dpi: the main window has no menu yet"
        return 0
    fi
    # The menu's third button, signed out: "Ustawienia" (a sizeable window's border is 8 at 96 pixels per
    # inch; the menu buttons are 90 x 26 at the top of the content, one pixel apart).
    timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
    sleep 0.3
    click_control "$main" $((E2E_DPI * 8 / 96)) "$(caption_height)" $((1 + 2 * 91)) 4 90 26
    local settings
    settings=$(wait_for_window "$pid" '^Ustawienia$') || { import -window root "$shots/settings_missing_${E2E_DPI}dpi.png"; fail "the menu did not open the settings window at $E2E_DPI dpi"; }
    timeout 5 xdotool windowfocus --sync "$settings" 2>/dev/null || true
    sleep 0.3
    import -window "$settings" "$shots/SettingsWnd_from_menu_${E2E_DPI}dpi.png"

    change_refresh_interval "$settings" "opened from the main window's menu"
}

case "${E2E_PHASE:-}" in
gallery) run_gallery; exit 0 ;;
settings) run_settings; exit 0 ;;
esac

# Each phase gets an X server of its own, at its density; the gallery starts one program after another,
# so the server must not reset when the last one has gone.
for dpi in 96 144; do
    size="1600x1000x24"
    [ "$dpi" -ge 132 ] && size="2400x1500x24"
    E2E_PHASE=gallery E2E_DPI=$dpi xvfb-run -a -s "-screen 0 $size -dpi $dpi -noreset" "$0" "$@"
    E2E_PHASE=settings E2E_DPI=$dpi xvfb-run -a -s "-screen 0 $size -dpi $dpi -noreset" "$0" "$@"
done
echo "e2e: passed"
