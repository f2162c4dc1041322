#!/usr/bin/env python3
"""Checks that the includes of src/ run down the layers of docs/architecture.md, never up.

Every source file belongs to one layer by its folder. A file may include its own layer and any
layer below it. An include that runs up is reported with both files and the
check fails, unless it is one of the KNOWN exceptions below, each of which names its way out.
An exception that no longer occurs is reported too, so the list only ever shrinks.

Three rules stand beside the order of the layers: the screen folders include one another only
along SCREEN_EDGES; the backends (SDL, headless, web) are included
only by the backends themselves and by the programs, which choose one; and SDL's own headers
(<SDL.h>, <SDL_image.h>, ...) are included only where SDL is the job: SDL_FOLDERS below.

It also checks that each library's link dependencies match its includes: every library whose
headers a library's files include must be among its DEPS (directly or through them), and every
game or platform library listed in DEPS must be included by it directly. The program's aggregate
library (DEPS given through variables) is left out.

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

# The layers that may include a backend's headers: the backends and the programs that pick one.
BACKEND_USERS = ("backends", "programs")

# The screens are peers: one screen folder includes another only along these edges (the play
# screen's help).
SCREEN_EDGES = {("session", "help")}

# The only folders that include SDL's headers; every other folder reaches SDL through them.
SDL_FOLDERS = ("platform/sdl", "platform/web", "app")
SDL_INCLUDE = re.compile(r"^\s*#\s*include\s*<((?:SDL2/)?SDL[^>]*)>")


def layer_of(path):
    best = None
    for index, (name, folders) in enumerate(LAYERS):
        for folder in folders:
            if path.startswith(folder + "/") and (best is None or len(folder) > best[1]):
                best = (index, len(folder))
    return LAYERS[best[0]][0] if best else None


def rank(name):
    return [n for n, _ in LAYERS].index(name)


LIBRARY = re.compile(r"ninefold_library\((\w+)(.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def libraries(root):
    """name -> (folder, sources, deps) for every ninefold_library of src/."""
    out = {}
    for folder, _, names in os.walk(root):
        if "CMakeLists.txt" not in names:
            continue
        rel = os.path.relpath(folder, root).replace(os.sep, "/")
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for m in LIBRARY.finditer(text):
            body = m.group(2)
            sources = re.search(r"SOURCES(.*?)(?:DEPS|$)", body, re.S).group(1).split()
            deps = re.search(r"DEPS(.*)", body, re.S)
            deps = deps.group(1).split() if deps else []
            files = []
            for s in sources:
                if s.startswith("${"):  # a glob of the folder's sources
                    files += sorted(n for n in os.listdir(folder) if n.endswith(".cpp"))
                else:
                    files.append(s)
            out[m.group(1)] = (rel, [f"{rel}/{s}" for s in files], deps)
    return out


def check_links(root):
    libs = libraries(root)
    owner = {}
    for name, (_, sources, _) in libs.items():
        for s in sources:
            owner[s] = name

    def owner_of(path):
        if path in owner:
            return owner[path]
        stem = path.rsplit(".", 1)[0]
        if stem + ".cpp" in owner:
            return owner[stem + ".cpp"]
        folder = path.rsplit("/", 1)[0]
        here = [n for n, (f, _, _) in libs.items() if f == folder]
        if len(here) == 1:
            return here[0]
        # A header-only file of a two-library folder belongs to the folder's own library
        # (reels/reel_consts.h to nf_reels, not to nf_reels_scene).
        named = "nf_" + folder.rsplit("/", 1)[-1]
        return named if named in here else None

    needs = {name: set() for name in libs}
    for folder, _, names in os.walk(root):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            mine = owner_of(path)
            if mine is None:
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for target in INCLUDE.findall(f.read()):
                    if os.path.exists(os.path.join(root, target)):
                        theirs = owner_of(target)
                        if theirs and theirs != mine:
                            needs[mine].add(theirs)

    def reach(name, seen=None):
        seen = set() if seen is None else seen
        for d in libs.get(name, (None, None, []))[2]:
            if d in libs and d not in seen:
                seen.add(d)
                reach(d, seen)
        return seen

    faults = []
    for name, (folder, _, deps) in sorted(libs.items()):
        if any(d.startswith("${") for d in deps):
            continue
        for missing in sorted(needs[name] - reach(name)):
            faults.append(f"src/{folder}/CMakeLists.txt: {name} includes headers of {missing} "
                          "but does not link it")
        for unused in sorted({d for d in deps if d in libs} - needs[name]):
            faults.append(f"src/{folder}/CMakeLists.txt: {name} links {unused} but includes "
                          "none of its headers")
    return faults, len(libs)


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
                    sdl = SDL_INCLUDE.match(line)
                    if sdl and not path.startswith(tuple(f + "/" for f in SDL_FOLDERS)):
                        faults.append(f"{path}:{number}: includes <{sdl.group(1)}>; only "
                                      f"{', '.join(SDL_FOLDERS)} include SDL")
                        continue
                    m = include.match(line)
                    if not m or not os.path.exists(os.path.join(root, m.group(1))):
                        continue
                    target = m.group(1)
                    there = layer_of(target)
                    if there == "backends" and here not in BACKEND_USERS:
                        faults.append(f"{path}:{number}: includes {target}, a backend; only "
                                      "the programs layer includes the backends")
                        continue
                    if there == here == "screens":
                        edge = (path.split("/")[0], target.split("/")[0])
                        if edge[0] != edge[1] and edge not in SCREEN_EDGES:
                            faults.append(f"{path}:{number}: includes {target}; the screens are "
                                          f"peers and {edge[0]} -> {edge[1]} is not one of their "
                                          "edges")
                        continue
                    if there is None or rank(there) <= rank(here):
                        continue
                    if (path, target) in KNOWN:
                        seen_known.add((path, target))
                        continue
                    faults.append(f"{path}:{number}: includes {target}, which runs up from "
                                  f"layer '{here}' to '{there}'")
    for gone in sorted(set(KNOWN) - seen_known):
        faults.append(f"{gone[0]} no longer includes {gone[1]}: remove it from KNOWN")
    link_faults, library_count = check_links(root)
    faults += link_faults
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s); the layers and what may include what are in docs/architecture.md")
        return 1
    print(f"layers: {files} files, every include runs down ({len(KNOWN)} known exception(s) left); "
          f"the links of {library_count} libraries match their includes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
