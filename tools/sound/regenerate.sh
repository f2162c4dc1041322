#!/usr/bin/env bash
# Regenerates every sound of the game from the scores and recipes in this folder:
#   1. builds the sound tool (ninefold-soundgen) with CMake,
#   2. writes the scores as MIDI and renders them with fluidsynth and the General MIDI
#      soundfont, chorus off so the loops repeat exactly,
#   3. finishes every file (loops folded seamless and levelled, effects synthesised and
#      normalised, jingles with their synthesised layers),
#   4. encodes to Ogg Vorbis (quality 4) into resources/Sounds/BGM and resources/Sounds/SE,
#   5. decodes the shipped files again, checks them and writes docs/sounds.md.
# Installs its own tool packages (deps/debian-packages-sound-tools.txt) when missing.
# Set NINEFOLD_SOUND_WORK to keep the intermediate files in that folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2

bash "$root/scripts/setup.sh" "$root/deps/debian-packages-sound-tools.txt"

if [[ -n "${NINEFOLD_SOUND_WORK:-}" ]]; then
  work=$NINEFOLD_SOUND_WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

echo "== building the sound tool"
cmake -S "$here" -B "$work/tool" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/tool" -j2 >/dev/null
tool="$work/tool/ninefold-soundgen"

echo "== composing and rendering the scores"
"$tool" compose "$work"
mkdir -p "$work/render"
while IFS=$'\t' read -r group name kind; do
  [[ "$kind" == synth ]] && continue
  fluidsynth -n -i -q -r 44100 -g 0.4 -o synth.chorus.active=0 -o audio.file.format=float \
    -F "$work/render/$name.wav" "$soundfont" "$work/mid/$name.mid" >/dev/null
done < <("$tool" list)

echo "== finishing"
"$tool" finish "$work"

echo "== encoding"
for group in BGM SE; do
  mkdir -p "$root/resources/Sounds/$group" "$work/decoded/$group"
  find "$root/resources/Sounds/$group" -maxdepth 1 -name '*.ogg' -delete
done
while IFS=$'\t' read -r group name kind; do
  ogg="$root/resources/Sounds/$group/$name.ogg"
  # A stream serial fixed per name: the same scores give byte-identical files.
  serial=$(printf '%s' "$group/$name" | cksum | cut -d' ' -f1)
  oggenc -Q -q 4 -s "$serial" -o "$ogg" "$work/final/$group/$name.wav"
  sox "$ogg" -e floating-point -b 32 "$work/decoded/$group/$name.wav"
done < <("$tool" list)

echo "== checking and writing docs/sounds.md"
mkdir -p "$root/docs"
"$tool" report "$work/decoded" "$root/docs/sounds.md"
echo "done: $(find "$root/resources/Sounds" -name '*.ogg' | wc -l) files, $(du -sh "$root/resources/Sounds" | cut -f1)"
