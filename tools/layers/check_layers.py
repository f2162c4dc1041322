#!/usr/bin/env python3
"""Checks that the includes of src/ run down the layers of docs/architecture.md, never up.

Every source file belongs to one layer by its folder. A file may include its own layer and any
layer below it. An include that runs up is reported with both files and the
check fails, unless it is one of the KNOWN exceptions below, each of which names its way out.
An exception that no longer occurs is reported too, so the list only ever shrinks.

    python3 tools/layers/check_layers.py [--root SRC]      exit 0 clean, 1 on a fault
"""
import argparse
import os
import re
import sys

# Lowest first. Within one layer any folder may include any other (the rules folders lean on one
# another: the bingo panel on the presentation's lamps, the upper reels on the reels' views).
LAYERS = [
    ("compat", ["platform/compat"]),
    ("services", ["platform/services"]),
    ("engine", ["platform/engine"]),
    ("backends", ["platform/sdl", "platform/headless", "platform/web"]),
    ("record", ["record"]),
    ("kit", ["kit"]),
    ("rules", ["reels", "upper_reels", "presentation", "bingo"]),
    ("persistence", ["persistence"]),
    ("screens", ["session", "shell", "statistics", "shop", "help"]),
    ("programs", ["app", "sim"]),
]

# Includes that still run up, each with the way out. Remove a line once its include is gone.
KNOWN = {}


def layer_of(path):
    best = None
    for index, (name, folders) in enumerate(LAYERS):
        for folder in folders:
            if path.startswith(folder + "/") and (best is None or len(folder) > best[1]):
                best = (index, len(folder))
    return LAYERS[best[0]][0] if best else None


def rank(name):
    return [n for n, _ in LAYERS].index(name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", "..", "src"))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    faults, seen_known, files = [], set(), 0
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp", ".inc")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            here = layer_of(path)
            if here is None:
                faults.append(f"{path}: in no layer (add its folder to tools/layers/check_layers.py)")
                continue
            files += 1
            with open(os.path.join(folder, name), encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    m = include.match(line)
                    if not m or not os.path.exists(os.path.join(root, m.group(1))):
                        continue
                    target = m.group(1)
                    there = layer_of(target)
                    if there is None or rank(there) <= rank(here):
                        continue
                    if (path, target) in KNOWN:
                        seen_known.add((path, target))
                        continue
                    faults.append(f"{path}:{number}: includes {target}, which runs up from "
                                  f"layer '{here}' to '{there}'")
    for gone in sorted(set(KNOWN) - seen_known):
        faults.append(f"{gone[0]} no longer includes {gone[1]}: remove it from KNOWN")
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s); the layers and what may include what are in docs/architecture.md")
        return 1
    print(f"layers: {files} files, every include runs down ({len(KNOWN)} known exception(s) left)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
