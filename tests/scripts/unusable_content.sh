#!/usr/bin/env bash
# Content that leaves nothing to play ends every kind of run with status 4 and says why, instead of
# running an empty world: a boot scene cut short, missing or empty, an empty or missing build order.
set -u
game="$1"
src="$(cd "$(dirname "$0")/../../content" && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen

# A copy of the content with its own scenes folder, which each case then spoils.
content() {
  local name="$1"
  mkdir -p "$dir/$name"
  for part in "$src"/*; do [ "$(basename "$part")" = scenes ] || ln -s "$part" "$dir/$name/"; done
  cp -r "$src/scenes" "$dir/$name/scenes"
  echo "$dir/$name"
}

truncated=$(content truncated); head -c 200 "$src/scenes/Boot.json" >"$truncated/scenes/Boot.json"
missing=$(content missing); rm "$missing/scenes/Boot.json"
blank=$(content blank); : >"$blank/scenes/Boot.json"
noscenes=$(content noscenes); echo '{ "scenes": [] }' >"$noscenes/scenes/build.json"
nobuild=$(content nobuild); rm "$nobuild/scenes/build.json"

# content | what the log must say
cases=(
  "$truncated|Boot.json:"
  "$missing|no such scene"
  "$blank|Boot.json"
  "$noscenes|the build order is empty"
  "$nobuild|build.json: cannot be read"
)
modes=(
  "--headless --frames 3"
  "--headless --autoplay --minutes 0.1"
  "--frames 3 --screenshot $dir/shot.png"
)
for c in "${cases[@]}"; do
  data="${c%%|*}"; said="${c#*|}"
  for mode in "${modes[@]}"; do
    # shellcheck disable=SC2086
    timeout 60 "$game" --data "$data" --store :memory: --seed 1 $mode >"$dir/run.log" 2>&1
    rc=$?
    [ "$rc" = 4 ] || fail "$(basename "$data"), $mode: status $rc, expected 4: $(tail -3 "$dir/run.log")"
    grep -qF "$said" "$dir/run.log" || fail "$(basename "$data"), $mode: no '$said' in: $(cat "$dir/run.log")"
  done
done
[ ! -e "$dir/shot.png" ] || fail "a screenshot of nothing was written"

# The same runs on the intact content succeed.
for mode in "${modes[@]}"; do
  # shellcheck disable=SC2086
  "$game" --store :memory: --seed 1 $mode >"$dir/run.log" 2>&1 || fail "intact content, $mode: status $?"
done
echo "1 passed, 0 failed"
