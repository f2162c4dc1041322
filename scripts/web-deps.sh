#!/usr/bin/env bash
# Builds the web build's libraries once, from Debian's own source packages, with Debian's
# Emscripten: SDL2, SDL2_image (its built-in PNG reader, and libwebp's decoder for the WebP
# pictures the site ships), SDL2_mixer (its built-in OGG reader), FreeType, SDL2_ttf and SQLite,
# all static, into one prefix under the cache folder
# (${NINEFOLD_CACHE:-~/.cache/ninefold}/web-deps-<versions>). A later run, from any clone on the
# same machine, finds the prefix and does nothing. Emscripten's own downloading "ports" are never
# used. Prints the prefix as its last line.
#
#   bash scripts/web-deps.sh            install what is missing, build when not cached
#   bash scripts/web-deps.sh --prefix   only print where the prefix is (or would be)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The versions Debian 12 ships; the cache folder is named after them and the recipe's revision.
SDL2=2.26.5 IMG=2.6.3 MIX=2.6.2 TTF=2.20.1 FT=2.12.1 SQLITE=3.40.1 WEBP=1.2.4 EMSCRIPTEN=3.1.6
RECIPE=2
cache=${NINEFOLD_CACHE:-$HOME/.cache/ninefold}
prefix=$cache/web-deps-sdl$SDL2-img$IMG-mix$MIX-ttf$TTF-ft$FT-sqlite$SQLITE-webp$WEBP-em$EMSCRIPTEN-r$RECIPE

if [[ ${1:-} == --prefix ]]; then
  echo "$prefix"
  exit 0
fi
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

"$here/scripts/setup.sh" "$here/deps/debian-packages-web.txt"
emver=$(emcc --version | head -n 1)
[[ $emver == *" $EMSCRIPTEN "* ]] || echo "web-deps: expected Emscripten $EMSCRIPTEN, found: $emver" >&2

work=$cache/web-deps-work
rm -rf "$work" "$prefix"
mkdir -p "$work/lists/partial"
cd "$work"

# A private apt configuration adds the deb-src entry for the machine's own archive and suite,
# without touching the machine's sources.
sources=/etc/apt/sources.list.d/debian.sources
archive=$(awk '/^URIs:/ {print $2; exit}' "$sources" 2>/dev/null || true)
suite=$(awk '/^Suites:/ {print $2; exit}' "$sources" 2>/dev/null || true)
if [[ -z $archive ]]; then
  archive=$(awk '$1 == "deb" {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' \
    /etc/apt/sources.list 2>/dev/null || true)
fi
archive=${archive:-http://deb.debian.org/debian}
suite=${suite:-bookworm}
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $suite main" >src.list
apt_private=(-o Dir::Etc::sourcelist="$work/src.list" -o Dir::Etc::sourceparts=- \
  -o Dir::State::Lists="$work/lists")
apt-get update -qq "${apt_private[@]}"
apt-get source --download-only -qq "${apt_private[@]}" \
  libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype sqlite3 libwebp

unpack() { # <tarball glob> <folder it must give>
  local tarball
  tarball=$(ls $1 | head -n 1)
  tar -xf "$tarball"
  [[ -d $2 ]] || { echo "web-deps: $tarball did not give $2 (another version?)" >&2; exit 1; }
}
unpack "libsdl2_$SDL2*.orig.tar.*" "SDL2-$SDL2"
unpack "libsdl2-image_$IMG*.orig.tar.*" "SDL2_image-$IMG"
unpack "libsdl2-mixer_$MIX*.orig.tar.*" "SDL2_mixer-$MIX"
unpack "libsdl2-ttf_$TTF*.orig.tar.*" "SDL2_ttf-$TTF"
unpack "freetype_$FT*.orig.tar.*" "freetype-$FT"
unpack "sqlite3_$SQLITE*.orig.tar.*" "sqlite3-$SQLITE"
# libwebp with Debian's own patches applied (its security fixes to the decoder among them): the
# site's pictures are decoded by it.
webp_dsc=$(ls libwebp_$WEBP*.dsc | head -n 1)
dpkg-source -x "$webp_dsc" "libwebp-$WEBP" >webp-unpack.log 2>&1 ||
  { cat webp-unpack.log; exit 1; }

jobs=$(nproc)
common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix")
build() { # <name> <source> [cmake options...]
  local name=$1 src=$2
  shift 2
  echo "== web-deps: $name"
  emcmake cmake -S "$src" -B "b/$name" "${common[@]}" "$@" >"b-$name.log" 2>&1 ||
    { tail -n 40 "b-$name.log"; exit 1; }
  cmake --build "b/$name" -j "$jobs" >>"b-$name.log" 2>&1 || { tail -n 40 "b-$name.log"; exit 1; }
  cmake --install "b/$name" >>"b-$name.log" 2>&1 || { tail -n 40 "b-$name.log"; exit 1; }
}
build sdl "SDL2-$SDL2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# Only libwebp's decoding library is linked: no tools, no threads, no SIMD (the game's one thread
# and plain WebAssembly).
build webp "libwebp-$WEBP" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
  -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF \
  -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF -DWEBP_ENABLE_SIMD=OFF
build image "SDL2_image-$IMG" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_JPG=OFF
build mixer "SDL2_mixer-$MIX" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF
build freetype "freetype-$FT" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build ttf "SDL2_ttf-$TTF" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# SQLite: the source tree makes its single-file amalgamation on the host, which emcc compiles.
# One thread, no loadable extensions; the game opens stores by URI (read-only fallbacks).
echo "== web-deps: sqlite"
mkdir -p b/sqlite
(cd b/sqlite && "../../sqlite3-$SQLITE/configure" >../../b-sqlite.log 2>&1 &&
  make sqlite3.c >>../../b-sqlite.log 2>&1) || { tail -n 40 b-sqlite.log; exit 1; }
emcc -O2 -c b/sqlite/sqlite3.c -o b/sqlite/sqlite3.o -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_USE_URI=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=0
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libsqlite3.a" b/sqlite/sqlite3.o
cp b/sqlite/sqlite3.h b/sqlite/sqlite3ext.h "$prefix/include/"

{
  echo "SDL2 $SDL2, SDL2_image $IMG, SDL2_mixer $MIX, SDL2_ttf $TTF, FreeType $FT, SQLite $SQLITE, libwebp $WEBP ($webp_dsc)"
  echo "$emver"
} >"$prefix/VERSIONS"
# Only a finished prefix is marked: an interrupted build starts again from the beginning.
touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
