#!/usr/bin/env bash
# --scene NAME opens every named scene after start-up, with the stores as the data directory has
# them; a name it does not know, or a quiz level of another kind, stops the run with the list of
# names and exit code 2.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
cd "$work"

# NAME, then what the second line of the dump (the scene's own layer) must start with.
cases=(
  "TwoFrogs|TwoFrogs" "GoatLettuceWolf|GoatLettuceWolf" "VolcanScene|VolcanScene" "CanibalsScene|CanibalsScene"
  "ElevatorsScene|ElevatorsScene" "BotellasScene|BotellasScene" "FiveFrogs|FiveFrogs" "SandClockScene|SandClockScene"
  "BridgeScene|BridgeScene" "DisksScene|DisksScene" "HardBridgeScene|HardBridgeScene" "SacksScene|SacksScene"
  "BalanzasScene|BalanzasScene" "LightsOut|LightsOut" "SeriesScene:1|SeriesScene" "FrutasScene:2|FrutasScene" "PsicoScene:150|PsicoScene"
  "Inicio|Inicio" "Levels|Levels" "Levelsv2|Levelsv2" "TutorialScene|TutorialScene" "LayerGanarItem|SeriesScene"
  "LayerGanarItem:2|FrutasScene"
)
printf 'wait 0.6\ndump tree.txt\nsettings settings.txt\n' > s.txt
for c in "${cases[@]}"; do
  name="${c%%|*}"
  layer="${c#*|}"
  rm -f tree.txt settings.txt
  "$bin" --headless --data-dir "$work/data" --scene "$name" --script s.txt > out.txt 2>&1 \
      || { echo "FAIL: --scene $name exit $?"; cat out.txt; fail=1; continue; }
  [ -s tree.txt ] || { echo "FAIL: --scene $name: no dump"; fail=1; continue; }
  second=$(sed -n 2p tree.txt | sed 's/^ *//')
  if [ -n "$layer" ]; then
    case "$second" in "$layer "*) ;; *) echo "FAIL: --scene $name opened '$second'"; fail=1 ;; esac
  fi
  case "$name" in LayerGanarItem*) ;; *) continue ;; esac
  grep -q 'LayerGanarItem tag=259313' tree.txt \
      || { echo "FAIL: the wheel is not open"; fail=1; }
done

# The stores are the data directory's: progress written before is there.
printf '# quandrix settings 1\nTUTORIAL_SUPERADO=true\nelixires_disponibles=33\n# end\n' > data/settings.txt
"$bin" --headless --data-dir "$work/data" --scene Levels --script s.txt > /dev/null 2>&1
grep -qx 'elixires_disponibles=33' settings.txt || { echo "FAIL: the stores were not the data directory's"; fail=1; }

# Refused names: exit 2 and every name listed.
for bad in Nope SeriesScene SeriesScene:2 SeriesScene:x FrutasScene:999 "SeriesScene:-1"; do
  "$bin" --headless --data-dir "$work/data" --scene "$bad" --script s.txt > out.txt 2> err.txt
  rc=$?
  [ $rc -eq 2 ] || { echo "FAIL: --scene $bad exit $rc"; fail=1; }
  for listed in TwoFrogs LightsOut SeriesScene:ID PsicoScene:ID FrutasScene:ID Inicio Levels Levelsv2 TutorialScene 'LayerGanarItem\[:ID\]'; do
    grep -qx "  $listed" err.txt || { echo "FAIL: --scene $bad does not list $listed"; cat err.txt; fail=1; break; }
  done
done
# The wheel opens only over a level not solved yet (it would pay a solved one twice); without an
# id it takes the first one not solved. (The random player found a wheel forced over a solved
# level paying it again.)
sqlite3 data/mundiales.pngs.sqlite 'UPDATE niveles SET superado=1, estrellas=2 WHERE idnivel IN (1, 2)'
"$bin" --headless --data-dir "$work/data" --scene LayerGanarItem:1 --script s.txt > /dev/null 2> err.txt
[ $? -eq 2 ] && grep -q "level 1 is solved" err.txt || { echo "FAIL: a wheel over a solved level"; cat err.txt; fail=1; }
"$bin" --headless --data-dir "$work/data" --scene LayerGanarItem --script s.txt > /dev/null 2>&1 \
    || { echo "FAIL: LayerGanarItem without an id"; fail=1; }
sed -n 2p tree.txt | grep -q '^  PsicoScene ' || { echo "FAIL: the wheel is not over level 3 (the first not solved)"; sed -n 2p tree.txt; fail=1; }
grep -q 'LayerGanarItem tag=259313' tree.txt || { echo "FAIL: no wheel over level 3"; fail=1; }
grep -q "level 2 is a FrutasScene level" <("$bin" --headless --data-dir "$work/data" --scene SeriesScene:2 2>&1) \
    || { echo "FAIL: a level of another kind is not explained"; fail=1; }
exit $fail
