"""Makes the pictures and sounds of the web build's staged resources smaller, in place.

    shrink_resources.py --tree STAGED --cache DIR [--jobs N]

Every PNG is written the smallest way that passes resource_measures: a 256-colour palette
(pngquant, dithered or not), or near-lossless colours (each channel within 2, or 1, of the
original, alpha and clear pixels exact), or else the same pixels losslessly recompressed
(optipng); each of those recompressed too (the large ones by zopflipng), and each of them also
as a lossless WebP file (cwebp, every pixel kept, the colours of clear ones too), which packs the
game's drawn art a third tighter than PNG; and WebP's own near-lossless modes of the original.
Never larger than the file it replaces. A picture that comes out as WebP replaces its PNG under
the same name with the extension .webp (the game reads either). Lossy WebP is not tried: its
halved colour resolution blurs the art's coloured edges and lettering far past the measure. Every Ogg Vorbis sound is encoded again at the lowest Vorbis quality of
QUALITIES whose result passes the sound measure, in mono where its two channels are the same, at
its own sample rate (so loops keep their length in samples); when none passes, or none is
smaller, the original stays.

The outcome of a file depends only on its bytes and RECIPE, so it is kept in the cache under the
hash of both: a rebuild copies what it made before. The desktop build is not touched.
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ProcessPoolExecutor

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import resource_measures as measures  # noqa: E402

# Residuals rounded to multiples of 5 (every channel within 2) or of 3 (within 1).
NEAR_LOSSLESS_STEPS = (5, 3)
ZOPFLI_FROM_BYTES = 48 * 1024
# cwebp's near-lossless levels (lower moves colours further), tried on the original.
WEBP_NEAR_LOSSLESS = (60, 40)
# Quality 0 (about 64 kbit/s) is left out: it is where Vorbis is first heard to smear.
QUALITIES = (1, 2, 3)
# Changes with anything that changes what comes out, so older cached results are not used.
RECIPE = {
    ".png": "pictures r4 ssim %g %g %d steps %s webp %s"
    % (measures.PICTURE_SSIM, measures.PICTURE_TILE_SSIM, measures.PICTURE_TILE, NEAR_LOSSLESS_STEPS,
       WEBP_NEAR_LOSSLESS),
    ".ogg": "sounds r1 q%s %s" % (QUALITIES, measures.SOUND_RECIPE),
}


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def recompress(src, dst, level="-o1"):
    """The same pixels in the smallest PNG optipng finds (dst); src when that is not smaller."""
    run("optipng", "-quiet", level, "-strip", "all", "-out", dst, src)
    if os.path.getsize(dst) >= os.path.getsize(src):
        shutil.copyfile(src, dst)


def webp(src, dst, *options):
    """A lossless WebP file of src's pixels, every one kept as it is (-exact: clear pixels keep
    their colours), or of its near-lossless form when options say so."""
    run("cwebp", "-quiet", "-lossless", "-exact", "-z", "9", "-metadata", "none", *options,
        src, "-o", dst)


def near_lossless(rgba, step):
    """Colours moved by at most step / 2 so that each row differs from the one above by
    multiples of step: what the PNG filter "up" leaves then packs far tighter. Alpha is kept,
    and so is every pixel of alpha 0 (the colours the art gave its clear edge)."""
    src = rgba.astype(np.int32)
    out = src.copy()
    clear = src[:, :, 3] == 0
    for y in range(1, src.shape[0]):
        above = out[y - 1, :, :3]
        row = above + np.round((src[y, :, :3] - above) / step).astype(np.int32) * step
        outside = (row < 0) | (row > 255)
        row[outside] = src[y, :, :3][outside]
        row[clear[y]] = src[y, :, :3][clear[y]]
        out[y, :, :3] = row
    return out.astype(np.uint8)


def shrink_picture(path, work):
    """(the smallest file that passes, how it was made). The candidates are tried smallest first,
    so only the first that passes is measured in full."""
    original = measures.picture_pixels(path)
    made = [("lossless", path)]
    for dither in ("dithered", "undithered"):
        out = os.path.join(work, "palette-%s.png" % dither)
        args = ["pngquant", "--strip", "--force", "--output", out]
        if dither == "undithered":
            args.append("--nofs")
        quantised = subprocess.run(args + [path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if quantised.returncode == 0:
            made.append(("palette, " + dither, out))
    for step in NEAR_LOSSLESS_STEPS:
        raw = os.path.join(work, "near-%d.png" % step)
        Image.fromarray(near_lossless(original, step), "RGBA").save(raw, compress_level=9)
        made.append(("near-lossless, within %d" % (step // 2), raw))
    candidates = []
    for how, out in made:
        packed = os.path.join(work, "%d.png" % len(candidates))
        recompress(out, packed)
        candidates.append((os.path.getsize(packed), how, packed))
        # The same pixels as a lossless WebP file: passes (or not) as its PNG does.
        packed_webp = os.path.join(work, "%d.webp" % len(candidates))
        webp(out, packed_webp)
        candidates.append((os.path.getsize(packed_webp), how + ", WebP", packed_webp))
    for level in WEBP_NEAR_LOSSLESS:
        out = os.path.join(work, "near-%d.webp" % level)
        webp(path, out, "-near_lossless", str(level))
        candidates.append((os.path.getsize(out), "WebP near-lossless %d" % level, out))
    best, best_how, best_ssim = None, None, None
    for _, how, packed in sorted(candidates):
        if how in ("lossless", "lossless, WebP"):
            best, best_how, best_ssim = packed, how, (1.0, 1.0)
            break
        ssim = measures.picture_ssim(original, measures.picture_pixels(packed))
        if measures.picture_passes(ssim):
            best, best_how, best_ssim = packed, how, ssim
            break
    # The same pixels deflated harder: Zopfli for the few large pictures (the reel tapes above
    # all), more of optipng's trials for the rest. A WebP file is packed as tight as cwebp goes.
    if best.endswith(".png"):
        tighter = os.path.join(work, "tighter.png")
        if os.path.getsize(best) >= ZOPFLI_FROM_BYTES:
            run("zopflipng", "-y", "--iterations=1", best, tighter)
        else:
            run("optipng", "-quiet", "-o2", "-out", tighter, best)
        if os.path.getsize(tighter) < os.path.getsize(best):
            best = tighter
    mean, worst = best_ssim
    return best, {"how": best_how, "ssim": round(mean, 5), "worst_tile": round(worst, 5)}


def write_wav(path, samples, rate):
    pcm = np.clip(np.round(samples * 32768.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(samples.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def shrink_sound(path, work, key):
    decoded = measures.decode_sound(path)
    samples, rate = decoded
    mono = measures.side_db(samples) <= measures.MONO_SIDE_DB
    source = samples.mean(axis=1, keepdims=True) if mono else samples
    wav = os.path.join(work, "source.wav")
    write_wav(wav, source, rate)
    serial = str(int(key[:7], 16))  # a fixed stream number: the same bytes on every build
    for quality in QUALITIES:
        out = os.path.join(work, "q%d.ogg" % quality)
        run("oggenc", "--quiet", "--quality", str(quality), "--serial", serial, "--output", out, wav)
        if os.path.getsize(out) >= os.path.getsize(path):
            break
        report = measures.sound_report(decoded, measures.decode_sound(out))
        if measures.sound_passes(report):
            return out, {
                "how": "Vorbis q%d%s" % (quality, ", mono" if mono else ""),
                "speaker_db": round(report["speaker_db"], 2),
                "headphone_db": round(report["headphone_db"], 2),
                "loudness_db": round(report["loudness_db"], 3),
            }
    return path, {"how": "kept"}


def shrink_one(job):
    """(the file's path in the tree now, how it was made). A picture made a WebP file is
    renamed so: Sprites/reel.png becomes Sprites/reel.webp."""
    path, cache = job
    with open(path, "rb") as f:
        data = f.read()
    ext = os.path.splitext(path)[1]
    key = hashlib.sha256(RECIPE[ext].encode() + b"\0" + data).hexdigest()
    note = os.path.join(cache, key + ".json")

    def cached_file(how):
        return os.path.join(cache, key + how.get("extension", ext))

    how = None
    if os.path.exists(note):
        with open(note) as f:
            how = json.load(f)
        if not os.path.exists(cached_file(how)):
            how = None
    if how is None:
        with tempfile.TemporaryDirectory() as work:
            if ext == ".png":
                made, how = shrink_picture(path, work)
            else:
                made, how = shrink_sound(path, work, key)
            how["bytes"] = (len(data), os.path.getsize(made))
            how["extension"] = os.path.splitext(made)[1]
            # Another build may fill the same entry at the same time: each writes its own file
            # and renames it into place, and the result is the same. The note goes last: it
            # says the file is there.
            note_file = os.path.join(work, "note.json")
            with open(note_file, "w") as f:
                json.dump(how, f)
            for source, target in ((made, cached_file(how)), (note_file, note)):
                partial = "%s.%d.part" % (target, os.getpid())
                shutil.copyfile(source, partial)
                os.replace(partial, target)
    shipped = os.path.splitext(path)[0] + how.get("extension", ext)
    shutil.copyfile(cached_file(how), shipped)
    if shipped != path:
        os.remove(path)
    return shipped, how


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tree", required=True, help="the staged resources, changed in place")
    parser.add_argument("--cache", required=True, help="where shrunk files are kept by content hash")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    os.makedirs(args.cache, exist_ok=True)
    # One thread a process (pngquant and numpy would start one a core each): --jobs is the load.
    os.environ["OMP_NUM_THREADS"] = "1"
    os.environ["OPENBLAS_NUM_THREADS"] = "1"
    files = sorted(
        os.path.join(root, name)
        for root, _, names in os.walk(args.tree)
        for name in names
        if name.endswith((".png", ".ogg"))
    )
    totals = {}
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, how in pool.map(shrink_one, [(f, args.cache) for f in files]):
            kind = "pictures" if path.endswith((".png", ".webp")) else "sounds"
            before, after = how["bytes"]
            t = totals.setdefault(kind, [0, 0, 0])
            t[0], t[1], t[2] = t[0] + before, t[1] + after, t[2] + 1
    for kind, (before, after, count) in sorted(totals.items()):
        print("shrink_resources: %d %s, %.2f MB -> %.2f MB" % (count, kind, before / 1e6, after / 1e6))


if __name__ == "__main__":
    main()
