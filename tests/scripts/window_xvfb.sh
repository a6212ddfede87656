#!/usr/bin/env bash
# The same frame under a virtual X display (Xvfb, Mesa's software renderer) as with SDL's offscreen
# driver: a real X11 window, pixel for pixel the picture the offscreen tests check.
set -u
game="$1"
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed (scripts/deps.sh installs it)"
  exit 0
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --store :memory: --seed 7 --frames 20 --screenshot "$dir/x11.png" >"$dir/x11.log" 2>&1 \
  || fail "under Xvfb: $(tail -3 "$dir/x11.log")"
SDL_VIDEODRIVER=offscreen "$game" --store :memory: --seed 7 --frames 20 --screenshot "$dir/offscreen.png" >/dev/null 2>&1 \
  || fail "offscreen run"
cmp -s "$dir/x11.png" "$dir/offscreen.png" || fail "the X11 and offscreen pictures differ"
echo "1 passed, 0 failed"
