#!/usr/bin/env bash
# Tests of the real executable, on a display of their own with a window manager and a real pointer.
# Usage: executable.sh GAME_FOLDER CASE
set -euo pipefail

game=$1
scratch=$(mktemp -d)
export XDG_DATA_HOME=$scratch/data ALSOFT_DRIVERS=null
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

readonly TEAL=2FA39A WHITE=FFFFFF GREEN=6DBB63

fail() {
    echo "FAILED: $*" >&2
    cat "$scratch"/stderr >&2
    exit 1
}

# until_true WHAT COMMAND...
until_true() {
    local what=$1 deadline=$((SECONDS + 180))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || fail "waited in vain for $what"
        sleep 0.2
    done
}

screen_size=1024x768

start_display() {
    rm -f "$scratch/display"
    Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -noreset "$@" 3>"$scratch/display" 2>/dev/null &
    until_true "the display" test -s "$scratch/display"
    DISPLAY=:$(<"$scratch/display")
    export DISPLAY
}

# A window that opens while it starts may never be shown or given the focus.
start_window_manager() {
    openbox --startup "touch $scratch/managed" >/dev/null 2>&1 &
    until_true "the window manager" test -e "$scratch/managed"
}

find_window() {
    xdotool search --onlyvisible --name '^Morsella' >/dev/null 2>&1
}

start_game() {
    (cd "$game" && exec ./morsella) 2>"$scratch/stderr" &
    process=$!
    until_true "the window" find_window
}

# Positions are pixels of the display, which the game fills.
colour_at() {
    import -silent -window root -crop "1x1+$1+$2" -depth 8 -format '%[hex:u]' info: | cut -c1-6
}

shows() {
    [[ $(colour_at "$1" "$2") == "$3" ]]
}

differs() {
    ! shows "$@"
}

click() {
    xdotool mousemove "$1" "$2" sleep 0.2 click 1
}

# click_until X Y COMMAND...
click_until() {
    "${@:3}" || { click "$1" "$2" && sleep 1 && false; }
}

# press_until KEY COMMAND...
press_until() {
    "${@:2}" || { xdotool key "$1" && sleep 1 && false; }
}

# numbers_of TEXT: the numbers in it, one a line.
numbers_of() {
    grep -oE -- '-?[0-9]+' <<<"$1"
}

# Whether the game's window is one that is not full screen, and lies inside the desktop's work area with its frame.
windowed_inside_work_area() {
    local id client frame area
    id=$(xdotool search --onlyvisible --name '^Morsella' | head -1) || return 1
    mapfile -t client < <(xwininfo -id "$id" | grep -E 'Absolute upper-left|Width|Height' | grep -oE -- '-?[0-9]+$')
    mapfile -t frame < <(numbers_of "$(xprop -id "$id" _NET_FRAME_EXTENTS | cut -s -d= -f2)")
    mapfile -t area < <(numbers_of "$(xprop -root _NET_WORKAREA | cut -s -d= -f2)")
    ((${#client[@]} == 4 && ${#frame[@]} == 4 && ${#area[@]} >= 4)) || return 1
    local x=${client[0]} y=${client[1]} width=${client[2]} height=${client[3]}
    local left=${frame[0]} right=${frame[1]} top=${frame[2]} bottom=${frame[3]}
    ((top > 0 && width < ${area[2]})) &&
        ((x - left >= area[0] && y - top >= area[1])) &&
        ((x + width + right <= area[0] + area[2] && y + height + bottom <= area[1] + area[3]))
}

has_ended() {
    ! kill -0 "$process" 2>/dev/null
}

saved_files() {
    find "$XDG_DATA_HOME" -type f ! -name '*.log' ! -name 'log*' -exec cksum {} + | sort
}

play() {
    start_display
    start_window_manager
    start_game

    until_true "the café's wall after the splash screen" shows 1000 235 "$TEAL"
    until_true "the coach's first words, after clicking through the story" click_until 500 30 shows 1000 120 "$WHITE"
    local empty_slot
    empty_slot=$(colour_at 258 738)
    click 73 185
    until_true "coffee on the tray" differs 258 738 "$empty_slot"

    local before
    before=$(saved_files)
    (cd "$game" && timeout 60 ./morsella) || fail "a second instance did not leave with 0"
    [[ $(saved_files) == "$before" ]] || fail "a second instance touched the saved files"

    xdotool key alt+F4
    until_true "the quit question" shows 335 470 "$GREEN"
    click 335 470
    until_true "the end" has_ended
    wait "$process" || fail "exit code $?"
    [[ ! -s $scratch/stderr ]] || fail "something was written to stderr"
}

# expect_refusal FOLDER WORD
expect_refusal() {
    local status=0
    (cd "$1" && timeout 60 ./morsella) 2>"$scratch/stderr" || status=$?
    ((status == 1 || status == 2)) || fail "exit code $status without $2"
    [[ $(wc -l <"$scratch/stderr") == 1 ]] || fail "too many lines without $2"
    grep -qi "$2" "$scratch/stderr" || fail "the line does not name $2"
}

refuse() {
    DISPLAY='' expect_refusal "$game" display

    start_display -extension GLX
    expect_refusal "$game" OpenGL

    start_display
    mkdir "$scratch/bare"
    cp "$game/morsella" "$scratch/bare"
    expect_refusal "$scratch/bare" main.dat

    cp -r "$game"/{engine,script} "$scratch/bare"
    expect_refusal "$scratch/bare" branding

    cp -r "$game/branding" "$scratch/bare"
    echo 'return {' >"$scratch/bare/script/Application.lua"
    expect_refusal "$scratch/bare" Application.lua:2

    echo 'return 7' >"$scratch/bare/script/Application.lua"
    expect_refusal "$scratch/bare" Application.lua
}

# A small screen: the window, which would not fit at its usual size, stays whole on it after a switch from full screen
# in the settings, and at a start in a window, which follows a run that did not end by itself.
small_screen() {
    screen_size=1366x768
    start_display
    start_window_manager
    start_game

    until_true "the café's wall in full screen" shows 1171 200 "$TEAL"
    until_true "the menu" press_until Escape shows 560 440 "$TEAL"
    until_true "the settings" click_until 560 440 differs 560 440 "$TEAL"
    until_true "a window after the full-screen switch" click_until 683 389 windowed_inside_work_area

    kill -KILL "$process"
    wait "$process" 2>/dev/null || true
    start_game
    until_true "a whole window at the start" windowed_inside_work_area
    kill -KILL "$process"
    wait "$process" 2>/dev/null || true
}

# copy_game_with HELPER: a copy of the game that also runs support/HELPER.lua. A small window and no splash pictures
# make its many starts quick.
copy_game_with() {
    cp -r "$game" "$scratch/game"
    game=$scratch/game
    cp "$(dirname "$0")/support/$1.lua" "$game/script"
    echo 'splashScreenOrder = {}' >>"$game/branding/branding.lua"
    mv "$game/script/Application.lua" "$game/script/Components.lua"
    cat >"$game/script/Application.lua" <<LUA
local components = dofile("script/Components.lua")
for _, component in ipairs(components) do
    if component.name == "Lua" then
        table.insert(component.files, {file = "script/$1.lua"})
    elseif component.name == "GameWindow" then
        component.width, component.height = 320, 240
    end
end
return components
LUA
}

# has_noted WORD: whether the running game has written such a line to the journal.
has_noted() {
    ! has_ended || fail "the game ended by itself"
    grep -q "^$1" "$SAVE_JOURNAL"
}

start_saving_game() {
    : >"$SAVE_JOURNAL"
    (cd "$game" && exec ./morsella) 2>"$scratch/stderr" &
    process=$!
}

kill_game() {
    local status=0 what number
    kill -KILL "$process" || true
    wait "$process" 2>/dev/null || status=$?
    ((status == 128 + 9)) || fail "the game ended by itself with $status"
    [[ ! -s $scratch/stderr ]] || fail "something was written to stderr"
    [[ -z $(find "$XDG_DATA_HOME" -name 'players_damaged*') ]] || fail "a start found a damaged players file"

    while read -r what number; do
        [[ $what != torn ]] || fail "the profile of save $number is not whole"
        ((number >= last_save)) || fail "a start found save $number, although save $last_save had finished"
        last_save=$number
    done <"$SAVE_JOURNAL"
}

# MORSELLA_KILLS says how often. The kills take turns at the start-up, the first frames and, twice, a level.
killed() {
    local kills=${MORSELLA_KILLS:-4} moments=(played found played start) last_save=0 interrupted=0 round moment
    export SAVE_JOURNAL=$scratch/journal
    mkdir -p "$XDG_DATA_HOME"
    copy_game_with saver
    start_display
    start_window_manager

    for ((round = 0; round < kills; ++round)); do
        moment=${moments[round % ${#moments[@]}]}
        start_saving_game
        [[ $moment == start ]] || until_true "a profile that is $moment" has_noted "$moment"
        [[ $moment != played ]] || xdotool mousemove 512 384 click 1
        sleep "$((RANDOM % 2)).$((RANDOM % 10))$RANDOM"
        kill_game
        [[ $moment == start || -z $(find "$XDG_DATA_HOME" -name 'players.dtt.tmp') ]] || ((++interrupted))
        echo "kill $((round + 1)) ($moment): $last_save saves so far, $interrupted kills while the file was written"
    done

    start_saving_game
    until_true "the last start" has_noted found
    kill_game
}

# ended_within SECONDS: whether the game has ended by then. The quit itself takes a small fraction of a second.
ended_within() {
    local tenths
    for ((tenths = 0; tenths < $1 * 10; ++tenths)); do
        has_ended && return 0
        sleep 0.1
    done
    has_ended
}

# The window of the copy of the game is small unless it is in full screen.
is_full_screen() {
    local id
    id=$(xdotool search --onlyvisible --name '^Morsella' | head -1) || return 1
    [[ $(xwininfo -id "$id" | grep -E '^ *Width' | grep -oE '[0-9]+$') == 1024 ]]
}

# What the last start found: "playing" with whether the game is in full screen, and the profile's count.
last_start() {
    grep '^playing' "$SAVE_JOURNAL" | tail -1
}

# SIGTERM and SIGINT, as from a logout, `kill` or Ctrl+C in the terminal, end the game as its own quit does: the next
# start opens in full screen as before, and finds the profile as the end of the run saved it. SIGKILL stays a crash.
signalled() {
    export SAVE_JOURNAL=$scratch/journal
    copy_game_with quitter
    start_display
    start_window_manager

    local signal expected status round
    for signal in TERM INT KILL; do
        [[ $signal == KILL ]] && expected="playing false 0" || expected="playing true 1"
        rm -rf "$XDG_DATA_HOME"
        mkdir -p "$XDG_DATA_HOME"
        : >"$SAVE_JOURNAL"
        for round in first next; do
            # With SIGINT caught, as a terminal starts it; a background job of a script ignores it.
            (cd "$game" && exec env --default-signal=INT ./morsella) 2>"$scratch/stderr" &
            process=$!
            until_true "the $round start's first frame of play" grep -q '^playing' "$SAVE_JOURNAL"
            [[ $round == first ]] || break
            [[ $(last_start) == "playing true 0" ]] || fail "the first start found $(last_start)"
            until_true "the full screen" is_full_screen

            kill -"$signal" "$process"
            ended_within 5 || fail "SIG$signal did not end the game within 5 s"
            status=0
            wait "$process" 2>/dev/null || status=$?
            if [[ $signal == KILL ]]; then
                ((status == 128 + 9)) || fail "exit code $status after SIG$signal"
            else
                ((status == 0)) || fail "exit code $status after SIG$signal"
                [[ ! -s $scratch/stderr ]] || fail "something was written to stderr after SIG$signal"
            fi
            : >"$SAVE_JOURNAL"
        done

        [[ $(last_start) == "$expected" ]] || fail "after SIG$signal the next start found $(last_start)"
        if [[ $signal == KILL ]]; then
            until_true "a window after SIGKILL" windowed_inside_work_area
        else
            until_true "the full screen after SIG$signal" is_full_screen
        fi
        kill -KILL "$process"
        wait "$process" 2>/dev/null || true
        echo "SIG$signal: the next start found \"$(last_start)\""
    done
}

"$2"
