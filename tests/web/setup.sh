#!/usr/bin/env bash
# Installs what the browser tests need to drive Chromium (puppeteer-core, as pinned by
# package-lock.json) once per lock file, into the cache folder outside the clone, and links it as
# tests/web/node_modules. Prints the node_modules folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${NINEFOLD_CACHE:-$HOME/.cache/ninefold}
if ! command -v npm >/dev/null; then
  # A node that came with its own npm (not from Debian) has it already.
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm
fi
key=$(sha256sum "$here/package-lock.json" | cut -c1-16)
modules=$cache/web-test-node-$key
if [[ ! -f $modules/.complete ]]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  # The browser is Debian's chromium: nothing is downloaded but the package itself.
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  touch "$modules/.complete"
fi
ln -sfn "$modules/node_modules" "$here/node_modules"
echo "$modules/node_modules"
