#!/usr/bin/env bash
# Takes every picture in docs/screenshots/ from the real game, the way a player reaches each screen:
# one scenario script per picture set (scripts/screenshots/NAME.fps, listed below), each run from a
# fresh game with a throwaway store, drawn offscreen (no display needed). A scenario writes its
# pictures with `screenshot "$OUT/NAME.png"`. To add a set: write its scenario, add its name to
# SCENARIOS. `scripts/screenshots.sh NAME...` runs only those. FPSGAME=path/to/fpsgame skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."

# The picture sets, in the order a player meets them.
SCENARIOS=(boot menu focus hub-german lobby squad-match squad-result leaderboards ads training mission mission_shop firing firefight cutscenes items zones squad-respawn arenas)

if [ -z "${FPSGAME:-}" ]; then
  bash scripts/deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target fpsgame -j"$(nproc 2>/dev/null || echo 2)"
  FPSGAME=./build/default/bin/fpsgame
fi
out=docs/screenshots
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

[ $# -gt 0 ] && SCENARIOS=("$@")
failed=()
for name in "${SCENARIOS[@]}"; do
  scenario=scripts/screenshots/$name.fps
  if [ ! -f "$scenario" ]; then
    echo "screenshots: no scenario $scenario" >&2
    exit 2
  fi
  sed "s|\$OUT|$out|g" "$scenario" >"$tmp/$name.fps"
  echo "== $name"
  if ! SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$FPSGAME" --headless --store :memory: --seed 7 \
      --script "$tmp/$name.fps" >"$tmp/$name.log" 2>&1; then
    failed+=("$name")
    tail -20 "$tmp/$name.log" >&2
  fi
  grep -o 'screenshot written to .*' "$tmp/$name.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "screenshots: scenarios failed: ${failed[*]}" >&2
  exit 1
fi
