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

start_display() {
    rm -f "$scratch/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset "$@" 3>"$scratch/display" 2>/dev/null &
    until_true "the display" test -s "$scratch/display"
    DISPLAY=:$(<"$scratch/display")
    export DISPLAY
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

has_ended() {
    ! kill -0 "$process" 2>/dev/null
}

saved_files() {
    find "$XDG_DATA_HOME" -type f ! -name '*.log' ! -name 'log*' -exec cksum {} + | sort
}

play() {
    start_display
    openbox >/dev/null 2>&1 &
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

# expect_refusal FOLDER WORD [LINES]
expect_refusal() {
    local status=0
    (cd "$1" && timeout 60 ./morsella) 2>"$scratch/stderr" || status=$?
    ((status == 1 || status == 2)) || fail "exit code $status without $2"
    [[ $(wc -l <"$scratch/stderr") == "${3:-1}" ]] || fail "too many lines without $2"
    tail -n 1 "$scratch/stderr" | grep -qi "$2" || fail "the line does not name $2"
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
    # Lua's own report of the syntax error comes first.
    expect_refusal "$scratch/bare" Application.lua 3
}

"$2"
