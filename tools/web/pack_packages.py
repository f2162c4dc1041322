#!/usr/bin/env python3
"""Packs the web build's resources into the packages web/packages.txt lists: one file per
package (ninefold-<name>.data, its files one after another) and a script for the game's module
(ninefold-packages.js) that says where each file lies in which package, how large each package
is, and which packages each scene waits for (web/packages.js fetches them and reads it).

    python3 tools/web/pack_packages.py --list web/packages.txt --from STAGED --to OUT

A file of the staged resources that the list does not name goes in the last package; a package
that ends up empty is left out. Each picture's entry also gives its width and height (read from
its PNG or WebP header), so the game can lay out a picture whose package is still coming.
"""
import argparse
import json
import os
import struct
import sys

# What the page says while it waits for a package ("Downloading the play screen: ...").
TITLES = {
    "boot": "the game",
    "play": "the play screen",
    "screens": "the other screens",
    "features": "the play screen's features",
    "music": "the music",
    "effects": "the sound effects",
}


def read_list(path):
    packages, scenes = [], {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.rstrip("\n")
            if not text.strip() or text.lstrip().startswith("#"):
                continue
            if text.startswith("package "):
                packages.append((text.split(None, 1)[1].strip(), []))
            elif text.startswith("scene "):
                words = text.split()
                scenes[words[1]] = words[2:]
            elif text.startswith("  ") and packages:
                packages[-1][1].append(text.strip())
            else:
                sys.exit(f"pack_packages: {path}:{number}: not a package, resource or scene line")
    if not packages:
        sys.exit(f"pack_packages: {path} names no package")
    return packages, scenes


def picture_size(data):
    """(width, height) from a PNG's or a WebP file's header, or None."""
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    if data[:4] == b"RIFF" and data[8:12] == b"WEBP":
        chunk, body = data[12:16], data[20:30]
        if chunk == b"VP8L" and body[:1] == b"\x2f":
            bits = struct.unpack("<I", body[1:5])[0]
            return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1
        if chunk == b"VP8 " and body[3:6] == b"\x9d\x01\x2a":
            w, h = struct.unpack("<HH", body[6:10])
            return w & 0x3FFF, h & 0x3FFF
        if chunk == b"VP8X":
            return (int.from_bytes(body[4:7], "little") + 1, int.from_bytes(body[7:10], "little") + 1)
    return None


def staged_files(root):
    out = []
    for folder, _, names in os.walk(root):
        for name in names:
            out.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", required=True)
    parser.add_argument("--from", dest="source", required=True)
    parser.add_argument("--to", required=True)
    args = parser.parse_args()

    packages, scenes = read_list(args.list)
    owner = {}
    for name, resources in packages:
        for resource in resources:
            owner.setdefault(resource, name)
    contents = {name: [] for name, _ in packages}
    for rel in staged_files(args.source):
        stem = os.path.splitext(rel)[0]
        contents[owner.get(stem, packages[-1][0])].append(rel)

    os.makedirs(args.to, exist_ok=True)
    for old in os.listdir(args.to):
        if old.startswith("ninefold-") and old.endswith((".data", ".js")):
            os.remove(os.path.join(args.to, old))
    listing = {"packages": [], "scenes": {}}
    for name, _ in packages:
        files = contents[name]
        if not files:
            continue
        file_name = f"ninefold-{name}.data"
        entries, offset = [], 0
        with open(os.path.join(args.to, file_name), "wb") as out:
            for rel in files:
                with open(os.path.join(args.source, rel), "rb") as f:
                    data = f.read()
                out.write(data)
                entry = [rel, offset, len(data)]
                if rel.endswith((".png", ".webp")):
                    size = picture_size(data)
                    if size is None:
                        sys.exit(f"pack_packages: {rel}: not a PNG or WebP picture")
                    entry += list(size)
                entries.append(entry)
                offset += len(data)
        listing["packages"].append({"name": name, "title": TITLES.get(name, "the game's files"),
                                    "file": file_name, "bytes": offset, "files": entries})
    present = {p["name"] for p in listing["packages"]}
    for scene, wanted in scenes.items():
        listing["scenes"][scene] = [p for p in wanted if p in present]
    with open(os.path.join(args.to, "ninefold-packages.js"), "w", encoding="utf-8") as out:
        out.write("// The game's packages (made by tools/web/pack_packages.py from web/packages.txt).\n")
        out.write('Module["ninefoldPackageList"] = ')
        json.dump(listing, out, separators=(",", ":"))
        out.write(";\n")
    for p in listing["packages"]:
        print(f"pack_packages: {p['file']}: {len(p['files'])} files, {p['bytes']} bytes")


if __name__ == "__main__":
    main()
