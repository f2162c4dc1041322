"""Holds every picture and sound the web build ships to what the game was built with.

    shipped_resources.py --shipped STAGED --original RESOURCES

Each PNG, WebP and Ogg file under STAGED (the web build's staged resources, in whatever packages
they are split) is matched with the desktop build's file of the same resource path (a WebP
picture with the PNG it replaces). A picture must
give the same RGBA pixels, or else be of the same size and pass the picture measure of
tools/web/resource_measures.py; a sound must have the same rate and number of samples (a loop
keeps its seam), two channels unless the original's are the same, and pass the sound measure.
"""

import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import resource_measures as measures  # noqa: E402


def original_of(relative, original_root):
    """The desktop file of a shipped file: the same path, less any leading package folders (a
    WebP picture's is the PNG of its name)."""
    if relative.endswith(".webp"):
        relative = relative[: -len(".webp")] + ".png"
    parts = relative.split(os.sep)
    for start in range(len(parts)):
        candidate = os.path.join(original_root, *parts[start:])
        if os.path.isfile(candidate):
            return candidate
    return None


def check(job):
    """(kind, problem or None) of one shipped file against its original."""
    shipped, original = job
    with open(shipped, "rb") as a, open(original, "rb") as b:
        if a.read() == b.read():
            return "unchanged", None
    if shipped.endswith((".png", ".webp")):
        before, after = measures.picture_pixels(original), measures.picture_pixels(shipped)
        if before.shape == after.shape and np.array_equal(before, after):
            return "same pixels", None
        if before.shape != after.shape:
            return "picture", "%s is %s, was %s" % (shipped, after.shape, before.shape)
        mean, worst = measures.picture_ssim(before, after)
        if not measures.picture_passes((mean, worst)):
            return "picture", "%s: SSIM %.4f (at least %.3f), worst tile %.4f (at least %.3f)" % (
                shipped, mean, measures.PICTURE_SSIM, worst, measures.PICTURE_TILE_SSIM)
        return "measured picture", None
    before, after = measures.decode_sound(original), measures.decode_sound(shipped)
    report = measures.sound_report(before, after)
    if after[0].shape[1] < before[0].shape[1] and measures.side_db(before[0]) > measures.MONO_SIDE_DB:
        return "sound", "%s: made mono, but its channels differ (side %.1f dB)" % (
            shipped, measures.side_db(before[0]))
    if not measures.sound_passes(report):
        return "sound", "%s: %s" % (shipped, report)
    return "measured sound", None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--original", required=True)
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()
    jobs, problems = [], []
    for root, _, names in os.walk(args.shipped):
        for name in sorted(names):
            if not name.endswith((".png", ".webp", ".ogg")):
                continue
            shipped = os.path.join(root, name)
            original = original_of(os.path.relpath(shipped, args.shipped), args.original)
            if original is None:
                problems.append("%s: no such resource in %s" % (shipped, args.original))
            else:
                jobs.append((shipped, original))
    counts = {}
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for kind, problem in pool.map(check, jobs):
            counts[kind] = counts.get(kind, 0) + 1
            if problem:
                problems.append(problem)
    pictures = sum(1 for s, _ in jobs if s.endswith((".png", ".webp")))
    print("%d pictures, %d sounds: %s" % (pictures, len(jobs) - pictures,
                                         ", ".join("%d %s" % (n, k) for k, n in sorted(counts.items()))))
    if not jobs:
        problems.append("no pictures or sounds under %s" % args.shipped)
    for problem in problems:
        print("FAILED " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
