#!/usr/bin/env bash
# Synthesizes every sound of the game with sox into resources/Sounds/:
# 22050 Hz, mono, 16-bit PCM WAV, short. Run again after changing a recipe
# and commit the WAV files; the game never runs sox itself.
#
# sox runs with -R (the same random numbers every run) and -D (no dither),
# so the files come out the same on every machine with the same sox.
set -euo pipefail
cd "$(dirname "$0")/.."

out=resources/Sounds
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fmt=(-r 22050 -c 1 -b 16 -e signed-integer)
sx() { sox -R -D "$@"; }

# A tone: tone FILE SECONDS WAVE FREQ [more effects...]
tone() {
  local file=$1 seconds=$2 wave=$3 freq=$4
  shift 4
  sx -n "${fmt[@]}" "$file" synth "$seconds" "$wave" "$freq" "$@"
}

# A note with a quick attack and a decay, for melodies: note FILE SECONDS WAVE FREQ GAIN_DB
note() {
  tone "$1" "$2" "$3" "$4" fade q 0.005 "$2" "$(awk -v s="$2" 'BEGIN { print s * 0.7 }')" gain "$5"
}

# Silence of SECONDS.
rest() { sx -n "${fmt[@]}" "$1" trim 0 "$2"; }

# Joins files end to end: join OUT IN...
join() { local dest=$1; shift; sx "$@" "${fmt[@]}" "$dest"; }

# Mixes files on top of each other: mix OUT IN...
mix() { local dest=$1; shift; sx -m "$@" "${fmt[@]}" "$dest"; }

# --- interface and gameplay moments -------------------------------------

# A short, bright tick.
tone "$out/ButtonClick.wav" 0.045 sine 1900 fade q 0.001 0.045 0.04 gain -4

# A bubbly pop rising in pitch; the feedback raises its pitch further.
tone "$out/GoodCollected.wav" 0.13 sine 520-1250 fade q 0.004 0.13 0.09 gain -3

# A soft cardboard thump for a pack leaving the cart.
tone "$work/thump.wav" 0.16 sine 190-80 fade q 0.002 0.16 0.13 gain -2
sx -n "${fmt[@]}" "$work/rustle.wav" synth 0.16 pinknoise lowpass 1800 fade q 0.002 0.16 0.14 gain -14
mix "$out/PackSold.wav" "$work/thump.wav" "$work/rustle.wav"

# A two-tone coin (B5 then E6), square waves softened by a low-pass.
note "$work/coin1.wav" 0.07 square 987.77 -14
note "$work/coin2.wav" 0.28 square 1318.51 -14
join "$work/coin.wav" "$work/coin1.wav" "$work/coin2.wav"
sx "$work/coin.wav" "${fmt[@]}" "$out/Coin.wav" lowpass 5000

# Two low, falling buzzes: the cart has no room left.
tone "$work/full1.wav" 0.14 square 330-250 fade q 0.004 0.14 0.05 gain -16
rest "$work/gap.wav" 0.05
tone "$work/full2.wav" 0.2 square 260-180 fade q 0.004 0.2 0.08 gain -16
join "$work/full.wav" "$work/full1.wav" "$work/gap.wav" "$work/full2.wav"
sx "$work/full.wav" "${fmt[@]}" "$out/CartFull.wav" lowpass 2500

# Two warning beeps.
note "$work/beep.wav" 0.12 triangle 880 -6
rest "$work/beepgap.wav" 0.08
join "$out/EnergyLow.wav" "$work/beep.wav" "$work/beepgap.wav" "$work/beep.wav"

# A rising sweep with a shimmer on top.
tone "$work/sweep.wav" 0.38 sine 400-1600 fade q 0.01 0.38 0.12 gain -5
tone "$work/shimmer.wav" 0.38 sine 1600-3200 tremolo 18 60 fade q 0.05 0.38 0.15 gain -17
mix "$out/EnergyPickup.wav" "$work/sweep.wav" "$work/shimmer.wav"

# A quick rising arpeggio, C5 E5 G5 C6.
note "$work/u1.wav" 0.07 triangle 523.25 -5
note "$work/u2.wav" 0.07 triangle 659.25 -5
note "$work/u3.wav" 0.07 triangle 783.99 -5
note "$work/u4.wav" 0.22 triangle 1046.50 -5
join "$out/UpgradeBought.wav" "$work/u1.wav" "$work/u2.wav" "$work/u3.wav" "$work/u4.wav"

# A dull double buzz, falling: the upgrade is out of reach.
tone "$work/f1.wav" 0.12 sawtooth 210 fade q 0.004 0.12 0.04 gain -16
tone "$work/f2.wav" 0.2 sawtooth 150 fade q 0.004 0.2 0.1 gain -16
join "$work/fail.wav" "$work/f1.wav" "$work/gap.wav" "$work/f2.wav"
sx "$work/fail.wav" "${fmt[@]}" "$out/UpgradeFailed.wav" lowpass 1500

# Level won: a short jingle, G4 C5 E5 G5 and a held C6 over a C major chord.
note "$work/w1.wav" 0.11 triangle 392.00 -6
note "$work/w2.wav" 0.11 triangle 523.25 -6
note "$work/w3.wav" 0.11 triangle 659.25 -6
note "$work/w4.wav" 0.11 triangle 783.99 -6
note "$work/w5.wav" 0.6 triangle 1046.50 -6
join "$work/wmelody.wav" "$work/w1.wav" "$work/w2.wav" "$work/w3.wav" "$work/w4.wav" "$work/w5.wav"
rest "$work/wlead.wav" 0.44
tone "$work/wc.wav" 0.6 sine 261.63 fade q 0.01 0.6 0.45 gain -14
tone "$work/we.wav" 0.6 sine 329.63 fade q 0.01 0.6 0.45 gain -14
tone "$work/wg.wav" 0.6 sine 392.00 fade q 0.01 0.6 0.45 gain -14
mix "$work/wchordonly.wav" "$work/wc.wav" "$work/we.wav" "$work/wg.wav"
join "$work/wchord.wav" "$work/wlead.wav" "$work/wchordonly.wav"
mix "$out/LevelWon.wav" "$work/wmelody.wav" "$work/wchord.wav"

# Level failed: a slow fall, G4 F#4 F4 and a long E4 that droops.
note "$work/l1.wav" 0.25 triangle 392.00 -5
note "$work/l2.wav" 0.25 triangle 369.99 -5
note "$work/l3.wav" 0.25 triangle 349.23 -5
tone "$work/l4.wav" 0.7 triangle 329.63-300 fade q 0.005 0.7 0.5 gain -5
join "$out/LevelFailed.wav" "$work/l1.wav" "$work/l2.wav" "$work/l3.wav" "$work/l4.wav"

# Confetti: a crackle of bright noise that thins out.
sx -n "${fmt[@]}" "$out/Confetti.wav" synth 0.6 whitenoise gain -12 highpass 2500 tremolo 27 95 fade q 0.005 0.6 0.45

# --- loops --------------------------------------------------------------

# Music: four bars at 120 beats a minute (8 s), C - Am - F - G, a plucked
# bass on every beat and a bell melody on top. Both ends fall on a beat, so
# the loop restarts cleanly.
bass() { note "$1" 0.5 triangle "$2" -9; }
lead() { note "$1" "$2" sine "$3" -11; }
i=0
for root in 130.81 110.00 87.31 98.00; do
  for beat in 1 2 3 4; do
    bass "$work/b$i.wav" "$root"
    i=$((i + 1))
  done
done
join "$work/bassline.wav" $(for n in $(seq 0 15); do echo "$work/b$n.wav"; done)
melody=(
  "0.5 523.25" "0.5 659.25" "0.5 783.99" "0.5 659.25"
  "0.5 523.25" "0.5 659.25" "1.0 880.00"
  "0.5 698.46" "0.5 880.00" "0.5 1046.50" "0.5 880.00"
  "0.5 783.99" "0.5 698.46" "1.0 587.33"
)
parts=()
j=0
for entry in "${melody[@]}"; do
  read -r seconds freq <<<"$entry"
  lead "$work/m$j.wav" "$seconds" "$freq"
  parts+=("$work/m$j.wav")
  j=$((j + 1))
done
join "$work/melody.wav" "${parts[@]}"
mix "$out/MusicLoop.wav" "$work/bassline.wav" "$work/melody.wav"

# Store ambience: 8 s of soft brown noise and a faint mains hum, faded at
# both ends so that two plays overlapping by 2 s cross-fade.
sx -n "${fmt[@]}" "$work/air.wav" synth 8 brownnoise lowpass 900 gain -16
tone "$work/hum.wav" 8 sine 100 gain -30
mix "$work/amb.wav" "$work/air.wav" "$work/hum.wav"
sx "$work/amb.wav" "${fmt[@]}" "$out/AmbientStore.wav" fade t 2 8 2

echo "make-sounds: wrote $(ls "$out"/*.wav | wc -l) files to $out"
