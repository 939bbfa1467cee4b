# Shared by the scripts that play a new player's first minutes headless at 960x640 (design
# points, y up). Sourced, not run.

# Script lines: the tutorial through to the title (nine accepted taps on its next button, which
# enables itself on each page), then the title's right-hand sign to the Logic selector, whose
# first daily bonus is collected and closed with a second press. Dumps logic.txt while the bonus
# is up and writes the settings to after-bonus.txt.
tutorial_title_and_first_bonus() {
    echo "wait 1"
    for _ in 1 2 3 4 5 6 7 8 9; do printf 'wait 4\ntap 768 128\n'; done
    cat <<'SCRIPT'
wait 1.5
dump title.txt
tap 720 256
wait 1.5
dump logic.txt
tap 480 219
wait 1
tap 480 219
wait 1
settings after-bonus.txt
SCRIPT
}

# expect_scene FILE CLASS: the dump's scene holds CLASS first; sets fail=1 otherwise.
expect_scene() {
    sed -n 2p "$1" | grep -Eq "^  $2 " || { echo "FAIL: $1 shows $(sed -n 2p "$1" | awk '{print $1}'), not $2"; fail=1; }
}
