#!/usr/bin/env bash
# Opens scenes headless at every window shape and checks each screen with layout_check: every
# button and text on the screen, no two buttons overlapping, no text under a button, no text
# whose capitals are under about 12 pixels of that window. --lang opens the game in a language.
#
#   bash tools/layout_tour.sh [--binary B] [--shots DIR] [--shapes "WxH ..."] [--lang L] [ENTRY ...]
#
# An ENTRY is a --scene name (README, "Headless runs and scripts"), optionally followed by
# @STATE: @start (default: the scene 2.5 s after it opened, popups included, from a returning
# player's stores, every help board already seen), @later (the same 6 s after it opened: the
# comic's first bubble), @help (a Logic level's first visit, its help board open), @answers (the
# quiz's solve button tapped, its answers open) @hint (the hint button tapped: "use one hint?") or
# @settings (the title's gear tapped: the settings screen). Without entries every scene is toured. --shots keeps each screen's
# screenshot and dump there. Prints one line a screen, the failures under it; exits 1 when a
# screen fails.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/default/quandrix"
shots=""
shapes="960x640 1136x640 1280x720 2340x1080 1024x768"
entries=()
lang=()
while [ $# -gt 0 ]; do
    case "$1" in
        --binary) bin="$2"; shift 2 ;;
        --shots) shots="$2"; shift 2 ;;
        --shapes) shapes="$2"; shift 2 ;;
        --lang) lang=(--lang "$2"); shift 2 ;;
        *) entries+=("$1"); shift ;;
    esac
done
if [ ${#entries[@]} -eq 0 ]; then
    entries=(Inicio Levels Levelsv2 TutorialScene TutorialScene@later LayerGanarItem
             SeriesScene:1 FrutasScene:2 PsicoScene:3 FrutasScene:2@answers PsicoScene:3@answers
             TwoFrogs GoatLettuceWolf VolcanScene CanibalsScene ElevatorsScene BotellasScene FiveFrogs
             SandClockScene BridgeScene DisksScene HardBridgeScene SacksScene BalanzasScene LightsOut
             TwoFrogs@help BridgeScene@help SeriesScene:1@hint TwoFrogs@hint Inicio@settings)
fi
check="$(dirname "$bin")/layout_check"
[ -x "$bin" ] || { echo "layout_tour: $bin is not built"; exit 2; }
[ -x "$check" ] || { echo "layout_tour: $check is not built"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$shots" ] && mkdir -p "$shots"

# A returning player: past the comic, today's bonus taken, every Logic level's help seen once.
stores() {  # stores [first-visit]
    rm -rf "$work/data"; mkdir -p "$work/data"
    {
        echo "# quandrix settings 1"
        echo "TUTORIAL_SUPERADO=true"
        echo "elixires_disponibles=200"
        echo "NUMERO_PISTAS=3"
        echo "DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT=$(date +%s)"
        echo "DAILYPRIZES_ULTIMO_PREMIO_OBTENIDO=1"
        for n in $(seq 1 14); do
            echo "NUMERO_PISTAS$n=1"
            [ "${1:-}" = first-visit ] || echo "LEVEL_JUGADO_$n=true"
        done
        echo "# end"
    } > "$work/data/settings.txt"
}

failed=0
for shape in $shapes; do
    w=${shape%x*}; h=${shape#*x}
    # The visible area in points: 640 high, the width following the window down to 4:3.
    vw=$(awk -v w="$w" -v h="$h" 'BEGIN { v = 640 * w / h; if (v < 853.333) v = 853.333; printf "%.1f", v }')
    for entry in "${entries[@]}"; do
        scene=${entry%@*}; state=start
        [ "$scene" != "$entry" ] && state=${entry#*@}
        name="$(echo "$entry" | tr ':@' '--')-$shape"
        {
            echo "wait 2.5"
            case "$state" in
                later) echo "wait 3.5" ;;
                answers) awk -v vw="$vw" 'BEGIN { printf "tap %.1f 160\nwait 1\n", vw / 2 }' ;;
                hint) awk -v vw="$vw" 'BEGIN { printf "tap %.1f 576\nwait 1\n", 0.9 * vw }' ;;
                settings) awk -v vw="$vw" 'BEGIN { printf "tap %.1f %.1f\nwait 1.5\n", vw - 67.2 * vw / 960, 640 - 67.2 * vw / 960 }' ;;
            esac
            echo "dump $work/$name.txt"
            [ -n "$shots" ] && echo "screenshot $shots/$name.png"
        } > "$work/script.txt"
        if [ "$state" = help ]; then stores first-visit; else stores; fi
        if ! "$bin" --headless "${lang[@]}" --size "$shape" --data-dir "$work/data" --scene "$scene" --script "$work/script.txt" \
            > "$work/out.txt" 2>&1; then
            echo "FAIL $name: the run stopped"; cat "$work/out.txt"; failed=1; continue
        fi
        [ -n "$shots" ] && cp "$work/$name.txt" "$shots/$name.txt"
        if "$check" "$work/$name.txt" --window "$shape" > "$work/check.txt"; then
            echo "ok   $name: $(tail -1 "$work/check.txt")"
        else
            echo "FAIL $name: $(tail -1 "$work/check.txt")"
            grep '^FAIL' "$work/check.txt" | sed 's/^/     /'
            failed=1
        fi
    done
done
exit $failed
