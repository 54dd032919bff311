#!/usr/bin/env bash
# Writes the menu music loop, content/sounds/menu_music.wav, with sox (run from anywhere).
# An 8 s phrase that ends where it begins, so it loops without a seam: a plucked melody over
# a soft pad on the same chord. Mono 22.05 kHz WAV, synthesised: nothing to license.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/content/sounds"
mkdir -p "$out"
fmt=(-r 22050 -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

notes=(G4 B4 D5 B4 C5 E5 G5 E5 A4 C5 E5 C5 D5 B4 A4 G4)
parts=()
for i in "${!notes[@]}"; do
  f="$tmp/note$i.wav"
  sox -n "${fmt[@]}" "$f" synth 0.5 pluck "${notes[$i]}" fade q 0.005 0.5 0.25 vol 0.3
  parts+=("$f")
done
sox "${parts[@]}" "$tmp/melody.wav"
# The pad follows the chords, two seconds each, with short fades so the joins are soft.
sox -n "${fmt[@]}" "$tmp/pad1.wav" synth 2 sine G3 sine D4 fade q 0.1 2 0.1 vol 0.1
sox -n "${fmt[@]}" "$tmp/pad2.wav" synth 2 sine C3 sine G3 fade q 0.1 2 0.1 vol 0.1
sox -n "${fmt[@]}" "$tmp/pad3.wav" synth 2 sine A2 sine E3 fade q 0.1 2 0.1 vol 0.1
sox -n "${fmt[@]}" "$tmp/pad4.wav" synth 2 sine D3 sine A3 fade q 0.1 2 0.1 vol 0.1
sox "$tmp"/pad{1,2,3,4}.wav "$tmp/pad.wav"
sox -m "$tmp/melody.wav" "$tmp/pad.wav" "$out/menu_music.wav"
