#!/usr/bin/env bash
# The saved progress from the command line: a first launch seeds a real database file, --dump-store
# prints it sorted, a second game on the same file (by any path or link) is refused with status 3, and
# a damaged file is moved aside without stopping the game, as are copies of a damaged journal.
set -u
game="$1"
dir=$(mktemp -d)
trap 'kill "$holder" 2>/dev/null; rm -rf "$dir"' EXIT
store="$dir/nested/progress.db"
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --store "$store" --seed 1 --frames 3 >/dev/null 2>&1 || fail "first launch"
[ -f "$store" ] || fail "no database at $store"
[ "$(stat -c %a "$store")" = 600 ] || fail "database readable by others: $(stat -c %a "$store")"
[ ! -s "$store-wal" ] || fail "a clean exit left a journal of $(stat -c %s "$store-wal") bytes"

dump=$("$game" --store "$store" --dump-store) || fail "dump-store exit $?"
echo "$dump" | grep -qx $'haveCoins\tint\t10000' || fail "haveCoins not in dump: $dump"
echo "$dump" | grep -qx $'music\tfloat\t0.6' || fail "music not in dump"
echo "$dump" | grep -qE $'^PlayerName\tstring\tPlayer[0-9]+$' || fail "PlayerName not in dump"
sorted=$(echo "$dump" | cut -f1 | LC_ALL=C sort -c 2>&1) || fail "dump not sorted by key: $sorted"

# A game still running holds the store: the second one is refused with status 3.
"$game" --headless --store "$store" --frames 0 >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do
  grep -q "FLOCK .* $holder " /proc/locks && break
  sleep 0.1
done
"$game" --headless --store "$store" --frames 1 >"$dir/second.log" 2>&1
rc=$?
[ "$rc" = 3 ] || fail "second game got status $rc, expected 3: $(cat "$dir/second.log")"
# Links to the database are the same file: refused too.
ln -s "$store" "$dir/symlink.db"
ln "$store" "$dir/hardlink.db"
for link in "$dir/symlink.db" "$dir/hardlink.db"; do
  "$game" --headless --store "$link" --frames 1 >"$dir/link.log" 2>&1
  rc=$?
  [ "$rc" = 3 ] || fail "a game through $link got status $rc, expected 3: $(cat "$dir/link.log")"
done
kill "$holder"; wait "$holder" 2>/dev/null
# With no game running, a file with a second name is still refused by either name: SQLite keeps the
# journal beside the name it was opened by, so each name would replay its own.
for name in "$store" "$dir/hardlink.db"; do
  "$game" --headless --store "$name" --frames 1 >"$dir/link.log" 2>&1
  rc=$?
  [ "$rc" = 3 ] || fail "a store with two names opened as $name got status $rc, expected 3"
  grep -q "has 2 names (hard links)" "$dir/link.log" || fail "no error naming the links: $(cat "$dir/link.log")"
done
rm "$dir/hardlink.db"

# An empty path is a bad argument, not the default store.
"$game" --headless --store "" --frames 1 >"$dir/empty.log" 2>&1
rc=$?
[ "$rc" = 2 ] || fail "--store '' got status $rc, expected 2: $(cat "$dir/empty.log")"
grep -q -- "--store" "$dir/empty.log" || fail "the refusal does not name --store: $(cat "$dir/empty.log")"

# A store of the version before checksums is brought up to date once, keeping every value and a copy
# of the old file; keys and texts with control characters are escaped in the dump.
old="$dir/old/progress.db"
mkdir -p "$dir/old"
sqlite3 "$old" "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
  PRAGMA application_id = 1179669319; PRAGMA user_version = 1;
  INSERT INTO progress VALUES('haveCoins', 0, 4321), ('music', 1, 0.25),
    ('PlayerName', 2, 'Ann' || char(10) || 'haveCoins' || char(9) || 'int' || char(9) || '999999'),
    ('bad' || char(27) || '[2Jkey', 2, 'x\y');" || fail "cannot make an old store"
dump=$("$game" --store "$old" --dump-store 2>"$dir/old.log") || fail "dump of an old store: exit $?: $(cat "$dir/old.log")"
[ "$(echo "$dump" | wc -l)" = 4 ] || fail "a value forged extra lines: $dump"
echo "$dump" | grep -qx $'haveCoins\tint\t4321' || fail "haveCoins lost in the migration: $dump"
echo "$dump" | grep -qx $'music\tfloat\t0.25' || fail "music lost in the migration: $dump"
echo "$dump" | grep -qxF "$(printf 'PlayerName\tstring\tAnn\\x0ahaveCoins\\x09int\\x09999999')" \
  || fail "the name is not escaped: $dump"
echo "$dump" | grep -qxF "$(printf 'bad\\x1b[2Jkey\tstring\tx\\\\y')" || fail "the key is not escaped: $dump"
ls "$old".before-migration-* >/dev/null 2>&1 || fail "no copy of the old store kept"
[ "$(sqlite3 "$(ls "$old".before-migration-* | head -1)" "PRAGMA user_version")" = 1 ] || fail "the copy is not the old file"
[ "$(sqlite3 "$old" "PRAGMA user_version")" = 2 ] || fail "the old store was not brought up to date"

# A damaged file is moved aside and the game starts fresh.
printf 'this is not a database' > "$store"
"$game" --headless --store "$store" --frames 2 >"$dir/damaged.log" 2>&1 || fail "damaged store stopped the game"
ls "$dir"/nested/progress.db.corrupt-* >/dev/null 2>&1 || fail "damaged file not moved aside"
grep -q "corrupt" "$dir/damaged.log" || fail "no error naming the moved file"
"$game" --store "$store" --dump-store | grep -qx $'v1.0\tint\t1' || fail "fresh store not seeded"

# A game killed with fresh writes in its journal, one byte of which then goes bad: the next game
# says what SQLite dropped and keeps the database and the journal as they were.
rm -f "$store"*
"$game" --headless --store "$store" --seed 1 --frames 0 >/dev/null 2>&1 &
holder=$!
frame=$((24 + 4096))
for _ in $(seq 100); do
  [ "$(stat -c %s "$store-wal" 2>/dev/null || echo 0)" -ge $((32 + 6 * frame)) ] && break
  sleep 0.05
done
kill -KILL "$holder"; wait "$holder" 2>/dev/null
[ "$(stat -c %s "$store-wal" 2>/dev/null || echo 0)" -ge $((32 + 6 * frame)) ] || fail "the killed game left no journal"
at=$((32 + 2 * frame + 24 + 100))  # in the page of the third frame
byte=$(od -An -tu1 -j"$at" -N1 "$store-wal" | tr -d ' ')
printf "\\$(printf %o $((byte ^ 16)))" | dd of="$store-wal" bs=1 seek="$at" conv=notrunc status=none
cp "$store-wal" "$dir/damaged-wal"
"$game" --headless --store "$store" --frames 2 >"$dir/journal.log" 2>&1 || fail "a damaged journal stopped the game"
grep -q "journal '$store-wal' left by the last run is damaged at frame 3 of" "$dir/journal.log" \
  || fail "no error naming the damaged journal: $(cat "$dir/journal.log")"
copy=$(ls "$store".corrupt-*-wal 2>/dev/null | head -1)
[ -n "$copy" ] || fail "no copy of the damaged journal kept"
cmp -s "$copy" "$dir/damaged-wal" || fail "the copy differs from the damaged journal"
[ -f "${copy%-wal}" ] || fail "no copy of the database beside the journal's"

# A journal of zeros left beside a store is damage too: copied aside and reported, never dropped
# without a word.
rm -f "$store".corrupt-*
head -c 8192 /dev/zero > "$store-wal"
"$game" --headless --store "$store" --frames 1 >"$dir/zeros.log" 2>&1 || fail "a journal of zeros stopped the game"
grep -q "journal '$store-wal' left by the last run is damaged in its header" "$dir/zeros.log" \
  || fail "no error for a journal of zeros: $(cat "$dir/zeros.log")"
copy=$(ls "$store".corrupt-*-wal 2>/dev/null | head -1)
[ -n "$copy" ] && cmp -s "$copy" <(head -c 8192 /dev/zero) || fail "the journal of zeros was not kept"

echo "1 passed, 0 failed"
