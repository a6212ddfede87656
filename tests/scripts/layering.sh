#!/usr/bin/env bash
# The tree's layering, checked on the sources: the component layer and the engine include nothing of
# the kits or the game, kits include no game code, and each game subsystem includes only itself and
# the layers below it (calls upwards go through the registry by name).
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
status=0

# allowed <folder> <prefixes it may include...>
allowed() {
  local folder="$1"; shift
  [ -d "$root/src/$folder" ] || return 0
  local pattern
  pattern="^($(IFS='|'; echo "$*"))/"
  # Bash's own matching, not a sed and a grep per line: the tree has thousands of includes.
  local include_re='#[[:space:]]*include[[:space:]]+"([^"]+)"'
  while IFS= read -r line; do
    local file="${line%%:*}" inc
    [[ $line =~ $include_re ]] || continue
    inc=${BASH_REMATCH[1]}
    case "$inc" in */*) ;; *) continue ;; esac  # a sibling header by bare name
    if ! [[ $inc =~ $pattern ]]; then
      echo "FAIL: ${file#"$root"/} includes \"$inc\" (src/$folder may include: $*)"
      status=1
    fi
  done < <(grep -rHE '^\s*#\s*include\s+"' "$root/src/$folder" --include='*.h' --include='*.cpp')
}

lower="platform engine kits"
allowed platform platform
allowed engine platform engine
allowed kits platform engine kits
allowed audio $lower audio
allowed foundation $lower audio foundation
for tier1 in menu weapons mission; do
  allowed $tier1 $lower audio foundation $tier1
done
for tier2 in results teammatch ranking ads props; do
  allowed $tier2 $lower audio foundation menu weapons mission $tier2
done

[ $status -eq 0 ] && echo "layering ok"
exit $status
