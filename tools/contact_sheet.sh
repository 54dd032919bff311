#!/usr/bin/env bash
# One picture of the start of every level, in list order, each labelled with its number and
# title, so the set can be reviewed at a glance. Each level is drawn by the game itself
# (`handline --headless --level N --screenshot DIR`); ImageMagick's montage lays them out.
#
#   tools/contact_sheet.sh [OUT.png]      (default: build/contact-sheet.png)
#
# Each level is taken at frame 45 (0.75 s), once the screen's fade-in is over and before any
# touch; FRAME=N takes another frame.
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
frame=${FRAME:-45}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "index<TAB>title" for every level of the list.
python3 - "$content/levels" >"$work/levels.tsv" <<'PY'
import json, os, sys
folder = sys.argv[1]
for i, name in enumerate(json.load(open(os.path.join(folder, "list.json")))["levels"]):
    title = json.load(open(os.path.join(folder, name))).get("title", name)
    print(f"{i}\t{title}")
PY

args=()
while IFS=$'\t' read -r index title; do
  shots="$work/level$index"
  if ! "$bin" --headless --level "$index" --frames "$frame" --screenshot "$shots" \
    --screenshot-every 100000 \
    --data-dir "$work/data" --report "$work/report.json" >"$work/run.log" 2>&1; then
    cat "$work/run.log" >&2
    exit 1
  fi
  args+=(-label "$((index + 1)) $title" "$(printf '%s/frame-%05d.png' "$shots" "$frame")")
done <"$work/levels.tsv"

mkdir -p "$(dirname "$out")"
montage -font DejaVu-Sans -pointsize 14 -background '#20253a' -fill white "${args[@]}" \
  -tile 8x -geometry 180x320+6+6 "$out"
echo "contact_sheet: $(wc -l <"$work/levels.tsv") levels in $out"
