#!/usr/bin/env bash
# Synthesizes every sound of the game with sox (and lame for MP3): short effects from tones,
# noise and envelopes, and looping music and ambiences whose end is cross-faded into their start
# so they loop without a click.
#
#   make_sounds.sh OUT_DIR     writes OUT_DIR/sounds/... (the asset paths) and OUT_DIR/sounds/.stamp
set -euo pipefail
out="$1/sounds"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
R=44100
S() { sox -q -V1 "$@"; }

# ---- helpers ----------------------------------------------------------------------------------
# mp3 NAME WAV: encodes to OUT/sounds/NAME.mp3 (constant 128 kbit/s keeps the gapless header right)
mp3() { mkdir -p "$(dirname "$out/$1")"; lame --quiet -b 128 --resample 44.1 "$2" "$out/$1.mp3"; }
# wav NAME WAV: copies as 16-bit PCM
wav() { mkdir -p "$(dirname "$out/$1")"; S "$2" -b 16 "$out/$1.wav"; }
# tone FILE SECONDS SYNTH-ARGS...: a tone with a short attack and a release, normalised
tone() { local f="$1" d="$2"; shift 2; S -n -r $R -c 2 "$f" synth "$d" "$@" fade q 0.005 "$d" 0.05 norm -3; }
# loopable FILE SECONDS: makes FILE loop seamlessly by cross-fading its last second into its start
loopable() {
    local f="$1" len="$2" x=1
    S "$f" "$tmp/body.wav" trim 0 "$len"
    S "$f" "$tmp/tail.wav" trim "$len" "$x"
    S "$tmp/body.wav" "$tmp/head.wav" trim 0 "$x"
    S "$tmp/body.wav" "$tmp/rest.wav" trim "$x"
    S "$tmp/head.wav" "$tmp/headin.wav" fade t "$x" 0 0
    S "$tmp/tail.wav" "$tmp/tailout.wav" fade t 0 "$x" "$x"
    S -m "$tmp/headin.wav" "$tmp/tailout.wav" "$tmp/joined.wav"
    S "$tmp/joined.wav" "$tmp/rest.wav" "$tmp/whole.wav"
    # MP3 frames add a little silence at both ends that players do not all trim; 15 ms fades to
    # silence keep that seam from clicking (a soft breath at the loop point instead).
    S "$tmp/whole.wav" "$f.loop.wav" fade t 0.015 0 0.015
    mv "$f.loop.wav" "$f"
}
# notes FILE NOTE-LENGTH INSTRUMENT NOTES...: a melody (note "r" is a rest)
notes() {
    local f="$1" len="$2" inst="$3"; shift 3
    local parts=() i=0
    for n in "$@"; do
        if [ "$n" = r ]; then
            S -n -r $R -c 2 "$tmp/n$i.wav" trim 0 "$len"
        else
            S -n -r $R -c 2 "$tmp/n$i.wav" synth "$len" "$inst" "$n" fade q 0.004 "$len" "$(awk "BEGIN{print $len*0.8}")"
        fi
        parts+=("$tmp/n$i.wav"); i=$((i + 1))
    done
    S "${parts[@]}" "$f"
}

# ---- music and ambiences (looping) ------------------------------------------------------------
# An island tune: plucked melody over plucked chords, 32 s.
melody=(E4 G4 A4 C5 A4 G4 E4 r D4 E4 G4 A4 G4 E4 D4 r C4 D4 E4 G4 E4 D4 C4 r D4 E4 G4 E4 D4 C4 D4 r)
notes "$tmp/mel.wav" 0.5 pluck "${melody[@]}" "${melody[@]}"
chords=()
for c in C3 C3 A2 A2 F2 F2 G2 G2; do chords+=("$c" "$c" "$c" "$c"); done
notes "$tmp/bass.wav" 0.5 pluck "${chords[@]}" "${chords[@]}"
S -n -r $R -c 2 "$tmp/shaker.wav" synth 0.25 whitenoise fade q 0.002 0.25 0.2 vol 0.08 repeat 127
S -m -v 1 "$tmp/mel.wav" -v 0.8 "$tmp/bass.wav" -v 1 "$tmp/shaker.wav" "$tmp/hawaii.wav" norm -6 pad 0 1
loopable "$tmp/hawaii.wav" 32
mp3 hawaii "$tmp/hawaii.wav"

# Beach: slow waves (brown noise swelling every 6 s), a soft melody.
S -n -r $R -c 2 "$tmp/waves.wav" synth 37 brownnoise tremolo 0.166 90 lowpass 900 norm -8
notes "$tmp/beachmel.wav" 1 sine G4 r E4 r C5 r r r A4 r G4 r E4 r r r G4 r E4 r D5 r r r C5 r A4 r G4 r r r r r r r r
S -m "$tmp/waves.wav" -v 0.25 "$tmp/beachmel.wav" "$tmp/beach.wav" norm -6
loopable "$tmp/beach.wav" 36
mp3 cabralechuga/beach "$tmp/beach.wav"

# Jungle: insects (high noise band), bird chirps and a light hand drum.
S -n -r $R -c 2 "$tmp/insects.wav" synth 33 pinknoise bandpass 5000 1500h tremolo 9 40 norm -20
S -n -r $R -c 2 "$tmp/chirp.wav" synth 0.12 sine 2600-3600 fade q 0.01 0.12 0.05 pad 0 1.9
S "$tmp/chirp.wav" "$tmp/chirps.wav" repeat 16 trim 0 33
S -n -r $R -c 2 "$tmp/drum.wav" synth 0.2 sine 110-70 fade q 0.002 0.2 0.18 pad 0 0.3 repeat 65 trim 0 33
S -m -v 1 "$tmp/insects.wav" -v 0.25 "$tmp/chirps.wav" -v 0.35 "$tmp/drum.wav" "$tmp/jungle.wav" norm -8
loopable "$tmp/jungle.wav" 32
mp3 fivefrogs/jungle "$tmp/jungle.wav"

# River: steady flowing water.
S -n -r $R -c 2 "$tmp/river.wav" synth 31 brownnoise mix pinknoise lowpass 2500 tremolo 0.5 15 norm -8
loopable "$tmp/river.wav" 30
mp3 riversound "$tmp/river.wav"

# Night wind in a gorge: band-passed noise that swells.
S -n -r $R -c 2 "$tmp/wind.wav" synth 31 pinknoise bandpass 500 400h tremolo 0.12 70 norm -9
loopable "$tmp/wind.wav" 30
mp3 bridge/windy "$tmp/wind.wav"

# Forest: soft leaves, a distant bird now and then.
S -n -r $R -c 2 "$tmp/leaves.wav" synth 31 pinknoise lowpass 1200 tremolo 0.3 30 norm -14
S -n -r $R -c 2 "$tmp/bird.wav" synth 0.18 sine 1800-2400 fade q 0.02 0.18 0.08 pad 0 2.8 repeat 10 trim 0 31
S -m "$tmp/leaves.wav" -v 0.2 "$tmp/bird.wav" "$tmp/forest.wav" norm -8
loopable "$tmp/forest.wav" 30
mp3 volcan/forest "$tmp/forest.wav"

# Crickets at night: pulsed high tones over a quiet night.
S -n -r $R -c 2 "$tmp/cricket.wav" synth 31 sine 4400 tremolo 30 100 tremolo 1.1 100 norm -14
S -n -r $R -c 2 "$tmp/night.wav" synth 31 brownnoise lowpass 400 norm -24
S -m "$tmp/cricket.wav" "$tmp/night.wav" "$tmp/grillos.wav" norm -8
loopable "$tmp/grillos.wav" 30
mp3 hanoi/grillos "$tmp/grillos.wav"

# Countryside birdsong.
S -n -r $R -c 2 "$tmp/song1.wav" synth 0.1 sine 3000-4200 fade q 0.01 0.1 0.04 pad 0 0.15 repeat 3 pad 0 2
S "$tmp/song1.wav" "$tmp/songs.wav" repeat 12 trim 0 31
S -n -r $R -c 2 "$tmp/breeze.wav" synth 31 pinknoise lowpass 800 norm -18
S -m -v 0.3 "$tmp/songs.wav" "$tmp/breeze.wav" "$tmp/pajaros.wav" norm -8
loopable "$tmp/pajaros.wav" 30
mp3 botellas/fondo_pajaros "$tmp/pajaros.wav"

# ---- looping effects --------------------------------------------------------------------------
# Ratchet ticks of the spinning wheel: 12 ticks a second, exactly 1 s so it loops on a tick.
S -n -r $R -c 2 "$tmp/tick.wav" synth 0.012 square 1800 fade q 0.001 0.012 0.008 pad 0 0.0713
S "$tmp/tick.wav" "$tmp/spin.wav" repeat 11 trim 0 1 norm -6
mp3 ui/loopspin "$tmp/spin.wav"
# Boiling water: bubbles over a low rumble.
S -n -r $R -c 2 "$tmp/boil.wav" synth 5 brownnoise lowpass 700 tremolo 13 60 norm -8
loopable "$tmp/boil.wav" 4
mp3 boiling "$tmp/boil.wav"

# ---- one-shot effects -------------------------------------------------------------------------
S -n -r $R -c 2 "$tmp/click.wav" synth 0.03 sine 1200 fade q 0.001 0.03 0.025 norm -4
mp3 ui/click1 "$tmp/click.wav"
S -n -r $R -c 2 "$tmp/popup.wav" synth 0.15 sine 400-900 fade q 0.005 0.15 0.08 norm -4
mp3 ui/popup_open "$tmp/popup.wav"
S -n -r $R -c 2 "$tmp/close.wav" synth 0.15 sine 900-400 fade q 0.005 0.15 0.08 norm -4
mp3 ui/popup_close "$tmp/close.wav"
S -n -r $R -c 2 "$tmp/whoosh.wav" synth 0.45 pinknoise bandpass 1500 1200h fade h 0.15 0.45 0.25 norm -6
mp3 ui/help "$tmp/whoosh.wav"
tone "$tmp/chime.wav" 0.8 sine 1320 sine 1980
mp3 ui/info "$tmp/chime.wav"
notes "$tmp/win.wav" 0.16 pluck C5 E5 G5 C6 r
S "$tmp/win.wav" "$tmp/win2.wav" norm -3 pad 0 0.3
mp3 ui/success1 "$tmp/win2.wav"
notes "$tmp/lose.wav" 0.3 triangle G4 F4 D4 B3
S "$tmp/lose.wav" "$tmp/lose2.wav" norm -4
mp3 ui/gameover1 "$tmp/lose2.wav"
S -n -r $R -c 2 "$tmp/ding.wav" synth 0.5 sine 1568 fade q 0.002 0.5 0.45 norm -4
S "$tmp/whoosh.wav" "$tmp/ding.wav" "$tmp/elegir.wav"
mp3 ui/elegirnivel "$tmp/elegir.wav"
S -n -r $R -c 2 "$tmp/blip.wav" synth 0.09 square 880-1320 fade q 0.003 0.09 0.05 norm -8
mp3 ui/elegirrespuesta "$tmp/blip.wav"
notes "$tmp/coins.wav" 0.07 sine B5 E6 B5 E6 G6
S "$tmp/coins.wav" "$tmp/coins2.wav" norm -4 pad 0 0.2
mp3 ui/conseguir_item "$tmp/coins2.wav"
S -n -r $R -c 2 "$tmp/sparkle.wav" synth 0.6 sine 2000-5000 tremolo 25 80 fade q 0.01 0.6 0.4 norm -8
S -m "$tmp/whoosh.wav" "$tmp/sparkle.wav" "$tmp/ruleta.wav"
mp3 ui/mostrar_ruleta "$tmp/ruleta.wav"
S -n -r $R -c 2 "$tmp/brake.wav" synth 0.08 square 300-150 fade q 0.002 0.08 0.05 norm -6
mp3 ui/ruleta_stop "$tmp/brake.wav"
notes "$tmp/fanfare.wav" 0.12 pluck G5 C6 E6 G6 G6 r
S "$tmp/fanfare.wav" "$tmp/fanfare2.wav" norm -3 pad 0 0.3
mp3 ui/ruleta_elegido "$tmp/fanfare2.wav"
S -n -r $R -c 2 "$tmp/shimmer.wav" synth 1.0 sine 1200-3000 sine 1800-4000 tremolo 18 60 fade q 0.05 1.0 0.6 norm -6
mp3 hint "$tmp/shimmer.wav"
S -n -r $R -c 2 "$tmp/reveal.wav" synth 1.2 sine 600-2400 sine 900-3600 tremolo 12 50 fade q 0.02 1.2 0.7 norm -5
mp3 revelation "$tmp/reveal.wav"
wav revelation "$tmp/reveal.wav"
S -n -r $R -c 2 "$tmp/bubble.wav" synth 0.18 sine 500-1400 tremolo 30 60 fade q 0.005 0.18 0.1 norm -5
mp3 elixircomun/select "$tmp/bubble.wav"
notes "$tmp/clear.wav" 0.1 sine E6 G6 B6 E7
S -m "$tmp/clear.wav" -v 0.5 "$tmp/sparkle.wav" "$tmp/clear2.wav" norm -4
mp3 elixircomun/level_clear "$tmp/clear2.wav"
notes "$tmp/unlock.wav" 0.18 pluck C5 C5 G5 r E5 G5 C6 r
S "$tmp/unlock.wav" "$tmp/unlock2.wav" norm -3 pad 0 0.4
mp3 elixircomun/level_unlock "$tmp/unlock2.wav"
S -n -r $R -c 2 "$tmp/plus.wav" synth 0.08 sine 1760-2640 fade q 0.002 0.08 0.05 norm -5
wav elixircomun/itemplus "$tmp/plus.wav"
S -n -r $R -c 2 "$tmp/key.wav" synth 0.025 whitenoise highpass 2000 fade q 0.001 0.025 0.02 norm -5
mp3 serieslogic/insert_letter "$tmp/key.wav"
S -n -r $R -c 2 "$tmp/key1.wav" synth 0.05 sine 700 fade q 0.002 0.05 0.04 norm -8
mp3 serieslogic/insert_letter1 "$tmp/key1.wav"
S -n -r $R -c 2 "$tmp/del.wav" synth 0.06 square 500-300 fade q 0.002 0.06 0.04 norm -8
mp3 serieslogic/delete "$tmp/del.wav"
S -n -r $R -c 2 "$tmp/bad.wav" synth 0.35 sawtooth 140 sawtooth 147 fade q 0.005 0.35 0.1 norm -6
mp3 serieslogic/bad "$tmp/bad.wav"
S -n -r $R -c 2 "$tmp/zoom.wav" synth 0.3 pinknoise bandpass 2500 2000h fade h 0.1 0.3 0.15 norm -6
mp3 serieslogic/zoom "$tmp/zoom.wav"
S -n -r $R -c 2 "$tmp/nope.wav" synth 0.25 square 160 fade q 0.005 0.25 0.08 lowpass 1200 norm -6
mp3 elevators/elevator_badselected "$tmp/nope.wav"
tone "$tmp/eding.wav" 0.4 sine 1760 sine 2637
mp3 elevators/elavator_select "$tmp/eding.wav"
S -n -r $R -c 2 "$tmp/hum.wav" synth 1.0 sawtooth 60-90 lowpass 400 tremolo 8 30 fade q 0.05 1.0 0.3 norm -5
mp3 elevators/elevatorup "$tmp/hum.wav"
S -n -r $R -c 2 "$tmp/etick.wav" synth 0.05 sine 2000 fade q 0.001 0.05 0.045 norm -8 pad 0 0.1
mp3 elevators/elevatormove "$tmp/etick.wav"
S -n -r $R -c 2 "$tmp/croak.wav" synth 0.22 sawtooth 180-120 tremolo 40 70 lowpass 1500 fade q 0.01 0.22 0.08 norm -5
mp3 fivefrogs/jump_water "$tmp/croak.wav"
S -n -r $R -c 2 "$tmp/splash.wav" synth 0.4 whitenoise lowpass 3000 fade q 0.005 0.4 0.35 norm -5
mp3 TwoFrogs/water_noise "$tmp/splash.wav"
S -n -r $R -c 2 "$tmp/splash2.wav" synth 0.45 pinknoise lowpass 2400 fade q 0.005 0.45 0.4 norm -5
mp3 fivefrogs/water_noise "$tmp/splash2.wav"
S -n -r $R -c 2 "$tmp/hop.wav" synth 0.15 sine 300-700 fade q 0.005 0.15 0.1 norm -5
mp3 jump_animal "$tmp/hop.wav"
mp3 hardbridge/jump "$tmp/hop.wav"
S -n -r $R -c 2 "$tmp/hop2.wav" synth 0.13 triangle 350-800 fade q 0.005 0.13 0.08 norm -5
mp3 canibals/jump "$tmp/hop2.wav"
S -n -r $R -c 2 "$tmp/motor.wav" synth 2.0 sawtooth 55 sawtooth 58 tremolo 22 60 lowpass 900 fade q 0.1 2.0 0.4 norm -5
mp3 hardbridge/boat "$tmp/motor.wav"
S -n -r $R -c 2 "$tmp/paddle.wav" synth 0.25 pinknoise lowpass 1800 fade q 0.01 0.25 0.2 pad 0 0.25 repeat 1 norm -5
mp3 canibals/boat "$tmp/paddle.wav"
S -n -r $R -c 2 "$tmp/boing.wav" synth 0.3 sine 200-120 tremolo 15 40 fade q 0.01 0.3 0.15 norm -5
mp3 volcan/montar "$tmp/boing.wav"
S -n -r $R -c 2 "$tmp/burner.wav" synth 1.0 brownnoise highpass 200 fade q 0.1 1.0 0.4 norm -5
mp3 volcan/baloon "$tmp/burner.wav"
S -n -r $R -c 2 "$tmp/pop.wav" synth 0.06 sine 900-1600 fade q 0.002 0.06 0.04 norm -4
mp3 pop "$tmp/pop.wav"
S -n -r $R -c 2 "$tmp/popg.wav" synth 0.09 sine 300-180 fade q 0.002 0.09 0.06 norm -4
mp3 pop_grave "$tmp/popg.wav"
S -n -r $R -c 2 "$tmp/lpop.wav" synth 0.07 sine 1200-2200 fade q 0.002 0.07 0.05 norm -4
mp3 lightsout/pop "$tmp/lpop.wav"
S -n -r $R -c 2 "$tmp/lpop2.wav" synth 0.08 sine 600-400 fade q 0.002 0.08 0.06 norm -5
mp3 lightsout/pop2 "$tmp/lpop2.wav"
S -n -r $R -c 2 "$tmp/rustle.wav" synth 0.5 pinknoise highpass 1500 tremolo 20 80 fade q 0.02 0.5 0.3 norm -6
mp3 opensack "$tmp/rustle.wav"
S -n -r $R -c 2 "$tmp/sand.wav" synth 0.7 whitenoise bandpass 4000 3000h fade h 0.2 0.7 0.4 norm -6
mp3 sandclock/balanza "$tmp/sand.wav"
S -n -r $R -c 2 "$tmp/glug.wav" synth 0.12 sine 250-450 fade q 0.005 0.12 0.06 pad 0 0.05 repeat 4 lowpass 1500 norm -5
mp3 botellas/volcaragua "$tmp/glug.wav"

touch "$out/.stamp"
