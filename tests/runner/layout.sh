#!/usr/bin/env bash
# Every button and text on the screen, clear of the others and large enough to read (capitals of
# at least about 12 window pixels), at the five window shapes, on the
# scenes listed below (tools/layout_tour.sh plays each, tools/layout_check judges its dump). The
# layout check itself is first shown failing and passing on small dumps (tests/fixtures/layout).
#
# The first-visit help board is one board for every Logic level: two levels stand for it. The
# prize wheel is left out: it has no button or text to judge (the whole screen is its brake).
set -u
bin="$1"
root="$(cd "$2/../.." && pwd)"
check="$(dirname "$bin")/layout_check"
[ -x "$check" ] || { echo "FAIL: $check is not built"; exit 1; }
fixtures="$root/tests/fixtures/layout"
fail=0

out=$("$check" "$fixtures/crowded.txt"); rc=$?
[ $rc -eq 1 ] || { echo "FAIL: crowded.txt passed (exit $rc)"; fail=1; }
for want in 'outside the screen: Label "3"' 'buttons overlap: LabelButton' 'text under a button: Label "x3"'; do
    grep -qF "$want" <<<"$out" || { echo "FAIL: crowded.txt: no '$want'"; echo "$out"; fail=1; }
done
[ "$(grep -c '^FAIL' <<<"$out")" -eq 3 ] || { echo "FAIL: crowded.txt: things put away were judged"; echo "$out"; fail=1; }
"$check" "$fixtures/tidy.txt" > /dev/null || { echo "FAIL: tidy.txt failed"; "$check" "$fixtures/tidy.txt"; fail=1; }
"$check" "$fixtures/popup.txt" > /dev/null || { echo "FAIL: popup.txt failed"; "$check" "$fixtures/popup.txt"; fail=1; }
# Texts too small to read at 960x640, named; the same dump read on a denser window passes.
out=$("$check" "$fixtures/small_text.txt" --window 960x640); rc=$?
[ $rc -eq 1 ] || { echo "FAIL: small_text.txt passed at 960x640 (exit $rc)"; fail=1; }
for want in 'small text: Label "Tap to row"' 'small text: Label "7"'; do
    grep -qF "$want" <<<"$out" || { echo "FAIL: small_text.txt: no '$want'"; echo "$out"; fail=1; }
done
[ "$(grep -c '^FAIL' <<<"$out")" -eq 2 ] || { echo "FAIL: small_text.txt: decoration, passing or hidden text judged"; echo "$out"; fail=1; }
"$check" "$fixtures/small_text.txt" --window 2340x1080 > /dev/null ||
    { echo "FAIL: small_text.txt failed at 2340x1080"; "$check" "$fixtures/small_text.txt" --window 2340x1080; fail=1; }
"$check" "$fixtures/small_text.txt" > /dev/null || { echo "FAIL: small_text.txt judged for size without a window"; fail=1; }

scenes=(Inicio Levels Levelsv2 TutorialScene TutorialScene@later
        SeriesScene:1 FrutasScene:2 PsicoScene:3 FrutasScene:2@answers PsicoScene:3@answers
        SeriesScene:1@hint TwoFrogs@hint Inicio@settings
        TwoFrogs GoatLettuceWolf VolcanScene CanibalsScene ElevatorsScene FiveFrogs SandClockScene
        BridgeScene DisksScene HardBridgeScene SacksScene BalanzasScene LightsOut BotellasScene
        DisksScene@help SacksScene@help)
report=$(bash "$root/tools/layout_tour.sh" --binary "$bin" "${scenes[@]}"); rc=$?
if [ $rc -ne 0 ]; then
    echo "FAIL: the layout tour"; grep -v '^ok' <<<"$report"; fail=1
fi
# Every screen was judged, and each showed something to judge.
screens=$(grep -c '^ok ' <<<"$report")
[ "$screens" -eq $(( ${#scenes[@]} * 5 )) ] || { echo "FAIL: $screens screens passed of $(( ${#scenes[@]} * 5 ))"; fail=1; }
if grep '^ok ' <<<"$report" | grep -q ': 0 button(s), 0 text(s)'; then
    echo "FAIL: a screen with nothing to judge"; grep ': 0 button(s), 0 text(s)' <<<"$report"; fail=1
fi
exit $fail
