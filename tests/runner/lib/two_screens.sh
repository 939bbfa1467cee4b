# Shared by the tests that check a copy of the game (moved, installed, packaged) against the build
# tree's program. Sourced, not run.

# two_screens BIN OUT [OPTION...]: a new player who has passed the tutorial starts BIN from /,
# headless with a fixed seed, and takes OUT/title.png and OUT/logic.png (the Logic selector after a
# tap on the title's sign). Returns the program's exit status.
two_screens() {
    local bin_="$1" out="$2"
    shift 2
    rm -rf "$out" && mkdir -p "$out/data"
    printf '# quandrix settings 1\nTUTORIAL_SUPERADO=true\n# end\n' > "$out/data/settings.txt"
    printf 'wait 2\nscreenshot %s/title.png\ntap 852 256\nwait 3\nscreenshot %s/logic.png\nquit\n' "$out" "$out" > "$out/script.txt"
    (cd / && "$bin_" --headless --seed 7 --data-dir "$out/data" --script "$out/script.txt" "$@")
}

# same_screens A B: true when the folders' title.png and logic.png are the same pictures.
same_screens() {
    local shot ok=0
    for shot in title logic; do
        cmp -s "$1/$shot.png" "$2/$shot.png" || { echo "FAIL: $shot.png differs: $1 and $2"; ok=1; }
    done
    return $ok
}
