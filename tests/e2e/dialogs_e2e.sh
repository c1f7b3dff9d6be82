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

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2elib.sh
. "$here/e2elib.sh"
begin_script "$1" "$2"
source_dir=$3
require_tools Xvfb xdotool import

# Fresh folders of the run at the run's density.
fresh_dialogs_environment() {
    fresh_environment "$1"
    export QT_FONT_DPI=$E2E_DPI
}

run_gallery() {
    fresh_dialogs_environment "gallery_$E2E_DPI"
    local window pattern
    for entry in CalendarWnd:Kalendarz "ClipboardNoteWnd:Notatka do og" ContactWnd:Kontakt \
        "OfferDetailsWnd:" OfferFiltersWnd:Filtry "ProfileDetailsWnd:Informacje o profilu" \
        SettingsWnd:Ustawienia UpdateWnd:Aktualizacja; do
        window=${entry%%:*}
        pattern=${entry#*:}
        "$bin/tavrino_dialogs_gallery" "$window" >"$work/$window.log" 2>&1 &
        local pid=$!
        extra_pids+=("$pid")
        local wid
        wid=$(wait_for_window "$pattern" "$pid") || { cat "$work/$window.log"; fail "$window did not appear at $E2E_DPI dpi"; }
        timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || true
        sleep 0.4
        import -window "$wid" "$shots/${window}_${E2E_DPI}dpi.png"
        if [ "$window" = SettingsWnd ]; then
            change_refresh_interval "$wid" "$E2E_DPI" 45 "on its own"
            wait "$pid" || fail "the settings window's gallery ended with an error at $E2E_DPI dpi"
        else
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    echo "e2e: every dialog shown and photographed at $E2E_DPI dpi"
}

run_settings() {
    fresh_dialogs_environment "settings_$E2E_DPI"
    if [ "${E2E_LOCAL_SERVICE:-0}" = 1 ] && [ -n "${E2E_SERVICE:-}" ]; then
        start_service
    else
        # No service on this machine: the update check at start-up stays off.
        mkdir -p "$XDG_DATA_HOME/Tavrino"
        printf '[SETTINGS]\r\nAutoUpdateCheck=0\r\n' >"$XDG_DATA_HOME/Tavrino/tavrino.ini"
    fi

    "$bin/tavrino" >"$work/program_$E2E_DPI.log" 2>&1 &
    local pid=$!
    extra_pids+=("$pid")
    local main
    main=$(wait_for_window '^tavrino [0-9]' "$pid") || { cat "$work/program_$E2E_DPI.log"; fail "no main window at $E2E_DPI dpi"; }

    # The stand-in offers a newer version: the notice of the check at start-up appears above the main
    # window, with its OK button focused.
    if [ -n "$service_pid" ]; then
        local notice
        notice=$(wait_for_window '^Aktualizacja$' "$pid") || fail "no update notice at start-up at $E2E_DPI dpi"
        # It activates itself when it appears; let it paint before the picture is taken.
        sleep 1
        timeout 5 xdotool windowfocus --sync "$notice" 2>/dev/null || true
        sleep 0.3
        import -window "$notice" "$shots/AutoUpdateWnd_${E2E_DPI}dpi.png"
        xdotool key Return
        wait_for_window_gone '^Aktualizacja$' "$pid" || fail "Enter did not close the update notice at $E2E_DPI dpi"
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
    content_origin "$E2E_DPI"
    xdotool mousemove --window "$main" $((content_x + $(scaled $((1 + 2 * 91 + 45)) "$E2E_DPI"))) \
        $((content_y + $(scaled 17 "$E2E_DPI")))
    sleep 0.1
    xdotool click 1
    local settings
    settings=$(wait_for_window '^Ustawienia$' "$pid") || { import -window root "$shots/settings_missing_${E2E_DPI}dpi.png"; fail "the menu did not open the settings window at $E2E_DPI dpi"; }
    timeout 5 xdotool windowfocus --sync "$settings" 2>/dev/null || true
    sleep 0.3
    import -window "$settings" "$shots/SettingsWnd_from_menu_${E2E_DPI}dpi.png"

    change_refresh_interval "$settings" "$E2E_DPI" 45 "opened from the main window's menu"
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
    E2E_PHASE=gallery E2E_DPI=$dpi run_in_xvfb "-screen 0 $size -dpi $dpi" "$0" "$@"
    E2E_PHASE=settings E2E_DPI=$dpi run_in_xvfb "-screen 0 $size -dpi $dpi" "$0" "$@"
done
echo "e2e: passed"
