#!/usr/bin/env bash
# One picture of the start of every level, in list order, each labelled with its number and
# title, so the set can be reviewed at a glance. Each level is drawn by the game itself, reached
# as a player reaches it: from the first scene through the splash and the main menu's Play
# (the stored "CurrentLevel" picks the level), so the bottom banner the main menu puts up is
# on the screen too. ImageMagick's montage lays the pictures out.
#
#   tools/contact_sheet.sh [OUT.png]      (default: build/contact-sheet.png)
#
# Each level is taken 1.5 s after it appears, once the screen's fade-in is over and before
# any touch; LEVELS="0 8 35" draws only those LevelNo.
# Uses build/release/app/handline, else build/debug/app/handline (HANDLINE=path overrides).
# Installs ImageMagick (Debian package "imagemagick") when montage is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/contact-sheet.png}
bin=${HANDLINE:-}
if [ -z "$bin" ]; then
  for b in "$root/build/release/app/handline" "$root/build/debug/app/handline"; do
    [ -x "$b" ] && { bin=$b; break; }
  done
fi
[ -n "$bin" ] && [ -x "$bin" ] || { echo "contact_sheet: no handline built (make build-release)" >&2; exit 1; }

if ! command -v montage >/dev/null 2>&1; then
  echo "contact_sheet: installing imagemagick"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq imagemagick >/dev/null
fi

content=${HANDLINE_CONTENT_DIR:-$root/content}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "index<TAB>title" for every level of the list (or of LEVELS).
python3 - "$content/levels" "${LEVELS:-}" >"$work/levels.tsv" <<'PY'
import json, os, sys
folder, only = sys.argv[1], sys.argv[2].split()
for i, name in enumerate(json.load(open(os.path.join(folder, "list.json")))["levels"]):
    if only and str(i) not in only:
        continue
    title = json.load(open(os.path.join(folder, name))).get("title", name)
    print(f"{i}\t{title}")
PY

# The splash's Play after the 3 s loading bar, the menu's Play once its panel shows, the
# level after Play's 3 s bar and the fade-in.
cat >"$work/run.txt" <<'RUN'
4 tap PlayButton
11.5 tap PlayButton
17 shot level
17.1 end
RUN

args=()
while IFS=$'\t' read -r index title; do
  rm -rf "$work/data" "$work/shots"
  mkdir -p "$work/data"
  echo "{\"CurrentLevel\": $index}" >"$work/data/settings.json"
  if ! "$bin" --headless --script "$work/run.txt" --screenshot "$work/shots" \
    --screenshot-every 100000 --data-dir "$work/data" --report "$work/report.json" \
    >"$work/run.log" 2>&1 ||
    ! grep -q "\"levelNo\": $index," "$work/report.json"; then
    cat "$work/run.log" >&2
    echo "contact_sheet: level $((index + 1)) was not reached from the menu" >&2
    exit 1
  fi
  cp "$work/shots/level.png" "$work/level$index.png"
  args+=(-label "$((index + 1)) $title" "$work/level$index.png")
done <"$work/levels.tsv"

mkdir -p "$(dirname "$out")"
montage -font DejaVu-Sans -pointsize 14 -background '#20253a' -fill white "${args[@]}" \
  -tile 8x -geometry 180x320+6+6 "$out"
echo "contact_sheet: $(wc -l <"$work/levels.tsv") levels in $out"
