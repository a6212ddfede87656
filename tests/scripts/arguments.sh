#!/usr/bin/env bash
# Command-line values are read whole: junk after a number, NaN, infinities, negative or too large
# numbers are refused with status 2 and a message naming the option; sound values still run.
set -u
game="$1"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# option|value
refused=(
  "--window|1280x720junk" "--window|1280x720 " "--window| 1280x720" "--window|1280x+720" "--window|1280X720"
  "--window|x720" "--window|1280x" "--window|99999999999x720" "--window|100x720" "--window|1280x-720"
  "--dt|nan" "--dt|inf" "--dt|-0.01" "--dt|0" "--dt|0.01junk" "--dt|0x1p-6" "--dt|1"
  "--seed|-1" "--seed|12junk" "--seed|1.5" "--seed|nan" "--seed|18446744073709551616" "--seed|+5"
  "--frames|-1" "--frames|nan" "--frames|3junk" "--frames|1e3" "--frames|99999999999"
  "--minutes|nan" "--minutes|inf" "--minutes|-1" "--minutes|0" "--minutes|1junk" "--minutes|-inf"
)
for c in "${refused[@]}"; do
  option="${c%%|*}"; value="${c#*|}"
  timeout 10 "$game" --headless --store :memory: "$option" "$value" >"$out" 2>&1
  rc=$?
  [ "$rc" = 2 ] || fail "$option '$value': status $rc, expected 2: $(head -3 "$out")"
  grep -qF -- "$option" "$out" || fail "$option '$value': the message does not name the option: $(cat "$out")"
  grep -qF -- "'$value'" "$out" || fail "$option '$value': the message does not quote the value: $(cat "$out")"
done

# Any other refusal of the command line is a bad argument too; --help and --version are not.
for args in "--bogus" "--frames" "--frames 1 --frames 2" "--script /nonexistent/file.fps"; do
  # shellcheck disable=SC2086
  "$game" --headless --store :memory: $args >"$out" 2>&1
  rc=$?
  [ "$rc" = 2 ] || fail "'$args': status $rc, expected 2: $(head -3 "$out")"
done
"$game" --help >/dev/null 2>&1 || fail "--help: status $?"
"$game" --version >/dev/null 2>&1 || fail "--version: status $?"

"$game" --headless --store :memory: --window 640x360 --dt 1e-2 --seed 18446744073709551615 --frames 2 >"$out" 2>&1 \
  || fail "sound values refused: $(head -3 "$out")"
"$game" --headless --store :memory: --autoplay --minutes .01 --dt 0.3333 --seed 0 >"$out" 2>&1 \
  || fail "sound autoplay values refused: $(head -3 "$out")"
echo "1 passed, 0 failed"
