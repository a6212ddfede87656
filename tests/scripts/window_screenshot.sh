#!/usr/bin/env bash
# The window front end from the command line, with SDL's offscreen driver (no display server):
# a window run writes its last frame as a PNG of the window's size, a headless script draws its
# `screenshot` offscreen, and failures say why and set the exit status.
set -u
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
is_png() { [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ]; }
# Width x height from the IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
# A flat picture deflates to a few kilobytes; the first screen with its text and buttons does not.
not_blank() { [ "$(stat -c %s "$1")" -gt 20000 ]; }

export SDL_VIDEODRIVER=offscreen
"$game" --store :memory: --seed 7 --frames 20 --screenshot "$dir/boot.png" >"$dir/boot.log" 2>&1 || fail "window run: $(tail -3 "$dir/boot.log")"
is_png "$dir/boot.png" || fail "not a PNG"
[ "$(png_size "$dir/boot.png")" = 1280x720 ] || fail "size $(png_size "$dir/boot.png"), expected 1280x720"
not_blank "$dir/boot.png" || fail "the first screen came out blank"
grep -q "median frame" "$dir/boot.log" || fail "no frame-time line in the log"

"$game" --store :memory: --seed 7 --frames 3 --window 640x360 --screenshot "$dir/nested/small.png" >/dev/null 2>&1 || fail "--window run"
[ "$(png_size "$dir/nested/small.png")" = 640x360 ] || fail "--window 640x360 gave $(png_size "$dir/nested/small.png")"

printf 'frames 20\nscreenshot "%s"\nexpect @Scene.name == "Boot"\n' "$dir/script.png" >"$dir/shot.fps"
"$game" --headless --store :memory: --seed 7 --script "$dir/shot.fps" >"$dir/script.log" 2>&1 || fail "script: $(tail -3 "$dir/script.log")"
grep -qx "1 passed, 0 failed" "$dir/script.log" || fail "script result: $(tail -1 "$dir/script.log")"
[ "$(png_size "$dir/script.png")" = 1280x720 ] && not_blank "$dir/script.png" || fail "scripted screenshot"

# A path that cannot be written fails the run and says where.
"$game" --store :memory: --frames 1 --screenshot /proc/none/shot.png >"$dir/bad.log" 2>&1 && fail "unwritable path accepted"
grep -q "screenshot failed.*/proc/none" "$dir/bad.log" || fail "no reason for the failed screenshot: $(cat "$dir/bad.log")"
printf 'screenshot "/proc/none/shot.png"\n' >"$dir/bad.fps"
"$game" --headless --store :memory: --script "$dir/bad.fps" >"$dir/badscript.log" 2>&1
[ $? = 1 ] || fail "a failed scripted screenshot must fail the script"
grep -q "FAIL line 1: screenshot: .*/proc/none" "$dir/badscript.log" || fail "$(cat "$dir/badscript.log")"

# A player's window without any display is refused with the way out, not run invisibly.
unset SDL_VIDEODRIVER
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --store :memory: --frames 1 >"$dir/nodisplay.log" 2>&1 && fail "ran without a display"
grep -q "no display" "$dir/nodisplay.log" || fail "no reason given: $(cat "$dir/nodisplay.log")"

echo "1 passed, 0 failed"
