#!/usr/bin/env python3
"""Writes the compressed copies of a built site (web/assemble_site.cmake runs it): beside every
file that compresses (the game's script, module and data packages, the pages, styles, scripts,
manifest and texts) a brotli copy (NAME.br) and a gzip copy (NAME.gz), each kept only where it is
smaller than the file, for a host to send as they are (Content-Encoding br or gzip). Pictures are
compressed already and get none.

    python3 tools/web/precompress.py SITE
"""
import concurrent.futures
import gzip
import os
import shutil
import subprocess
import sys

COMPRESSES = (".js", ".wasm", ".data", ".html", ".css", ".json", ".webmanifest", ".txt", ".svg")
# Brotli's best setting takes over ten seconds on a file of several megabytes for well under 1%
# more than quality 9 gives it.
BEST_UP_TO = 4 * 1024 * 1024


def brotli_copy(brotli, path):
    quality = "11" if os.path.getsize(path) <= BEST_UP_TO else "9"
    subprocess.run([brotli, "--force", "--quality=" + quality, "--output=" + path + ".br", path],
                   check=True)
    return path + ".br"


def gzip_copy(path):
    with open(path, "rb") as source:
        data = source.read()
    with open(path + ".gz", "wb") as out:
        # No name and no time in the header: the same file gives the same copy.
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as z:
            z.write(data)
    return path + ".gz"


def keep_if_smaller(path, copy):
    if os.path.getsize(copy) >= os.path.getsize(path):
        os.remove(copy)


def main():
    if len(sys.argv) != 2 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        sys.exit("usage: precompress.py SITE (a folder holding a built site)")
    brotli = shutil.which("brotli")
    if not brotli:
        sys.exit("precompress: brotli not found: install the Debian package brotli "
                 "(deps/debian-packages-web.txt)")
    site = sys.argv[1]
    paths = []
    for folder, _, names in os.walk(site):
        paths += [os.path.join(folder, n) for n in names if n.endswith(COMPRESSES)]
    # The largest first, so that the long ones do not wait for the short ones.
    paths.sort(key=os.path.getsize, reverse=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        jobs = {}
        for path in paths:
            jobs[pool.submit(brotli_copy, brotli, path)] = path
            jobs[pool.submit(gzip_copy, path)] = path
        for job in concurrent.futures.as_completed(jobs):
            keep_if_smaller(jobs[job], job.result())


if __name__ == "__main__":
    main()
