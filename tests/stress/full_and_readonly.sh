#!/usr/bin/env bash
# A data directory that is read-only, or on a full disk: the game says it cannot save, keeps
# running (the screens still change, the map and the bonus still open), and nothing already
# stored is lost or damaged. Needs a small file system of its own: as root a private tmpfs (in a
# mount namespace of its own), otherwise a folder made read-only; the full disk needs the tmpfs.
# Exit 77 (skipped) when neither is possible.
set -u
bin="$(readlink -f "$1")"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUANDRIX_TEST_NOW=1767000000

if [ "${QUANDRIX_IN_NAMESPACE:-}" != 1 ] && [ "$(id -u)" = 0 ] && command -v unshare > /dev/null; then
  if unshare -m true 2> /dev/null; then
    QUANDRIX_IN_NAMESPACE=1 exec unshare -m bash "$0" "$@"
  fi
fi
work=$(mktemp -d)
trap 'umount "$work/fs" 2>/dev/null; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail=0
cd "$work"
mkdir fs
tmpfs=0
if [ "${QUANDRIX_IN_NAMESPACE:-}" = 1 ] && mount -t tmpfs -o size=2m tmpfs fs 2> /dev/null; then tmpfs=1; fi
if [ $tmpfs = 0 ] && [ "$(id -u)" = 0 ]; then echo "SKIP: cannot make a read-only folder as root without a mount"; exit 77; fi
data="$work/fs/data"

# A player with some progress: tutorial, first bonus, then a quiz won (its wheel, the success
# panel) and paid on the map.
{
  echo "wait 1"
  for _ in 1 2 3 4 5 6 7 8 9; do printf 'wait 4\ntap 768 128\n'; done
  printf 'wait 1.5\ntap 720 256\nwait 1.5\ntap 480 219\nwait 1\ntap 480 219\nwait 1\n'
} > first.txt
printf 'wait 0.6\ntap 480 64\nwait 8\ntap 587 192\nwait 6\n' > quiz.txt
"$bin" --headless --size 960x640 --seed 7 --data-dir "$data" --script first.txt > /dev/null 2>&1 || { echo "FAIL: first run"; exit 1; }
"$bin" --headless --size 960x640 --seed 7 --data-dir "$data" --scene LayerGanarItem:1 --script quiz.txt > /dev/null 2>&1 \
    || { echo "FAIL: the quiz run"; exit 1; }
grep -q '^elixires_disponibles=' "$data/settings.txt" || { echo "FAIL: no progress to keep"; exit 1; }

# The next day: the bonus is collected (a save), the map opens (a query) and a quiz is chosen
# (the visit is counted on its row: a database write).
cat > next.txt <<'SCRIPT'
wait 1.5
tap 480 219
wait 1
tap 480 219
wait 1
settings bonus.txt
back
wait 1
tap 240 256
wait 1.5
dump map.txt
tap 410 437
wait 1.5
dump quiz-tree.txt
SCRIPT

snapshot() {
  cp "$data/settings.txt" "$1.settings"
  sqlite3 "$data/mundiales.pngs.sqlite" 'SELECT * FROM niveles ORDER BY idnivel' > "$1.rows"
}
same_as() {
  cmp -s "$1.settings" "$data/settings.txt" || { echo "FAIL ($2): the settings file changed"; diff "$1.settings" "$data/settings.txt"; fail=1; }
  [ "$(sqlite3 "$data/mundiales.pngs.sqlite" 'PRAGMA integrity_check')" = ok ] || { echo "FAIL ($2): the database is damaged"; fail=1; }
  sqlite3 "$data/mundiales.pngs.sqlite" 'SELECT * FROM niveles ORDER BY idnivel' | cmp -s - "$1.rows" \
      || { echo "FAIL ($2): the database rows changed"; fail=1; }
  ls "$data" | grep -q corrupt && { echo "FAIL ($2): a store was set aside"; ls "$data"; fail=1; }
}
play_next_day() {  # $1: label
  rm -f bonus.txt map.txt quiz-tree.txt
  QUANDRIX_TEST_NOW=1767090000 "$bin" --headless --size 960x640 --seed 7 --data-dir "$data" --scene Levels \
      --script next.txt > out.txt 2> err.txt
  local rc=$?
  [ $rc = 0 ] || { echo "FAIL ($1): exit $rc"; tail -5 err.txt; fail=1; }
  grep -q 'settings: could not save' err.txt || { echo "FAIL ($1): no message that progress cannot be saved"; tail -5 err.txt; fail=1; }
  # The player is told on screen, once, however many saves fail.
  [ "$(grep -c '^message box: \[Your progress\] Your progress cannot be saved' err.txt)" = 1 ] \
      || { echo "FAIL ($1): the player is not told once that progress cannot be saved"; grep 'message box' err.txt; fail=1; }
  # It went on: the bonus was paid in memory, the map and a quiz opened.
  grep -q '^elixires_disponibles=' bonus.txt || { echo "FAIL ($1): no settings after the bonus"; fail=1; }
  sed -n 2p map.txt | grep -q '^  Levelsv2 ' || { echo "FAIL ($1): the map did not open"; fail=1; }
  sed -n 2p quiz-tree.txt | grep -Eq '^  (SeriesScene|PsicoScene|FrutasScene) ' || { echo "FAIL ($1): the quiz did not open"; fail=1; }
}

# A data directory that is not a directory at all: the game runs and says so once.
touch "$work/not-a-folder"
"$bin" --headless --size 960x640 --seed 7 --data-dir "$work/not-a-folder" --scene Levels --script next.txt > /dev/null 2> err.txt \
    || { echo "FAIL (not a folder): exit $?"; tail -5 err.txt; fail=1; }
[ "$(grep -c '^message box: \[Your progress\] Your progress cannot be saved' err.txt)" = 1 ] \
    || { echo "FAIL (not a folder): the player is not told once that progress cannot be saved"; fail=1; }

# Read-only.
snapshot before
if [ $tmpfs = 1 ]; then mount -o remount,ro "$work/fs"; else chmod -R a-w "$data"; fi
play_next_day read-only
if [ $tmpfs = 1 ]; then mount -o remount,rw "$work/fs"; else chmod -R u+w "$data"; fi
same_as before read-only

# A full disk.
if [ $tmpfs = 1 ]; then
  dd if=/dev/zero of="$work/fs/filler" bs=4k 2> /dev/null
  play_next_day full
  rm -f "$work/fs/filler"
  same_as before full
  # Space again: the next run saves as usual.
  QUANDRIX_TEST_NOW=1767090000 "$bin" --headless --size 960x640 --seed 7 --data-dir "$data" --scene Levels \
      --script next.txt > /dev/null 2> err.txt || fail=1
  grep -q 'could not save' err.txt && { echo "FAIL: still cannot save with space"; fail=1; }
  cmp -s before.settings "$data/settings.txt" && { echo "FAIL: the bonus was not saved once there was space"; fail=1; }
else
  echo "note: the full disk needs a tmpfs (run as root); only the read-only folder was tried"
fi
exit $fail
