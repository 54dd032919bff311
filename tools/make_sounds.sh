#!/usr/bin/env bash
# Writes the game's sound clips into content/sounds with sox (run from anywhere).
# Small mono 22.05 kHz WAV files: synthesised, so there is nothing to license.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/content/sounds"
mkdir -p "$out"
fmt=(-r 22050 -c 1 -b 16)

# A gentle looping tune for play: a pentatonic arpeggio over a soft pad, 4 s.
notes=(C4 E4 G4 A4 G4 E4 D4 G4)
parts=()
for i in "${!notes[@]}"; do
  f="$out/.note$i.wav"
  sox -n "${fmt[@]}" "$f" synth 0.5 pluck "${notes[$i]}" fade q 0.01 0.5 0.2 vol 0.35
  parts+=("$f")
done
sox "${parts[@]}" "$out/.melody.wav"
sox -n "${fmt[@]}" "$out/.pad.wav" synth 4 sine C3 sine G3 fade q 0.3 4 0.3 vol 0.12
sox -m "$out/.melody.wav" "$out/.pad.wav" "$out/gameplay.wav"
rm -f "$out"/.note*.wav "$out/.melody.wav" "$out/.pad.wav"

# Loading: a calm repeating two-tone hum, 2 s.
sox -n "${fmt[@]}" "$out/loading.wav" synth 2 sine 440 sine 554 tremolo 2 60 vol 0.25

# Complete: a rising major arpeggio.
sox -n "${fmt[@]}" "$out/.c1.wav" synth 0.14 pluck C5 vol 0.6
sox -n "${fmt[@]}" "$out/.c2.wav" synth 0.14 pluck E5 vol 0.6
sox -n "${fmt[@]}" "$out/.c3.wav" synth 0.14 pluck G5 vol 0.6
sox -n "${fmt[@]}" "$out/.c4.wav" synth 0.6 pluck C6 fade q 0 0.6 0.4 vol 0.6
sox "$out/.c1.wav" "$out/.c2.wav" "$out/.c3.wav" "$out/.c4.wav" "$out/complete.wav"
rm -f "$out"/.c?.wav

# Fail: a falling "wah-wah".
sox -n "${fmt[@]}" "$out/fail.wav" synth 0.9 square 330-150 vol 0.35 lowpass 900 fade q 0.02 0.9 0.3

# Stretch: a rubbery creak that loops while the arm is pulled, 0.6 s.
sox -n "${fmt[@]}" "$out/stretch.wav" synth 0.6 triangle 180 tremolo 18 70 vol 0.3

# Return: a quick whoosh.
sox -n "${fmt[@]}" "$out/return.wav" synth 0.45 pinknoise bandpass 1200 800 fade q 0.05 0.45 0.3 vol 0.6

# Hit: a short thud.
sox -n "${fmt[@]}" "$out/hit.wav" synth 0.25 sine 120-50 fade q 0 0.25 0.2 vol 0.9
