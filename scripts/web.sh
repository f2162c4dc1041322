#!/usr/bin/env bash
# The web build: installs what is missing, builds the site into build/web/ (index.html at its
# root) and serves it on this machine.
#
#   bash scripts/web.sh            install, build, serve on http://localhost:8080/
#   bash scripts/web.sh --build    install and build only
#
# PORT and BIND change where it is served (BIND=0.0.0.0 lets a phone on the same network open
# http://<this machine's address>:PORT/). The libraries are built once into a cache folder outside
# the clone (scripts/web-deps.sh); the pictures and fonts come from a desktop build of the
# resources in build/web-resources (or the folder named by NINEFOLD_WEB_RESOURCES), and the desktop
# game beside them draws the web app's screenshots.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_only=0
case "${1:-}" in
  --build) build_only=1 ;;
  "") ;;
  *) echo "usage: bash scripts/web.sh [--build]" >&2; exit 2 ;;
esac
cd "$here"
jobs=$(nproc)

"$here/scripts/setup.sh"
NINEFOLD_WEB_DEPS=$("$here/scripts/web-deps.sh" | tail -n 1)
export NINEFOLD_WEB_DEPS
# Emscripten's tools are node programs that need Debian's node modules (acorn), which a node not
# installed from Debian does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [[ -z ${NINEFOLD_WEB_RESOURCES:-} ]]; then
  echo "== web: the resources (desktop build of the pictures, sheets and fonts)"
  cmake -S "$here" -B "$here/build/web-resources" -DCMAKE_BUILD_TYPE=Release \
    -DNINEFOLD_TESTS=OFF -DNINEFOLD_BENCHMARKS=OFF -DNINEFOLD_FUZZ=OFF >/dev/null
  cmake --build "$here/build/web-resources" --target ninefold_resources ninefold -j "$jobs"
  NINEFOLD_WEB_RESOURCES=$here/build/web-resources/bin/resources
fi
export NINEFOLD_WEB_RESOURCES

echo "== web: the game (Emscripten)"
emcmake cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "== web: site in $here/build/web ($(du -sh "$here/build/web" | cut -f1))"

if ((build_only)); then
  exit 0
fi
exec python3 "$here/tools/web/serve.py" --site "$here/build/web" --port "${PORT:-8080}" \
  --bind "${BIND:-127.0.0.1}"
