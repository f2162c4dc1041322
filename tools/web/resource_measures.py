"""How close a picture or a sound the web build ships is to the one the game was built with.

Shared by the step that makes the web build's resources smaller (shrink_resources.py), which
keeps a smaller file only when it passes, and by the test that holds every shipped file to it
(tests/web/shipped_resources.py).

Pictures are judged as a phone shows them: the game's 640 x 1136 screen fills a 390 x 844 phone
at density 3 (1170 device pixels across), so every picture is drawn 1170 / 640 = 1.83 times its
own size, sampled bilinearly from its straight (not premultiplied) colours as the GPU does, and
blended by its alpha. The measure is the structural similarity (SSIM, 11-tap Gaussian window of
sigma 1.5) of the drawn picture against the original drawn the same way, over its premultiplied
red, green and blue and its alpha: whatever it is drawn over, what shows is premultiplied colour
plus the background times one minus alpha, so those four planes are all a player can see. The
mean is taken where either picture shows anything (fully clear margins would only pad it), and
the worst of the four planes must reach PICTURE_SSIM, and in every tile of PICTURE_TILE drawn
pixels that is mostly shown, PICTURE_TILE_SSIM. A picture changed losslessly must give the
same RGBA pixels, the colours of its clear pixels included (the art colours them for smooth
edges under linear filtering).

Sounds are judged on what a phone's speaker plays (about 100 Hz to 12 kHz) and what headphones
add (the third-octave bands of 12.5 and 16 kHz, which reach 18 kHz; above that hearing ends for
nearly every listener): the same number of samples (a loop keeps its length and its seam), the
same loudness, and the same long-term spectrum in third-octave bands, each channel (or, for a
sound made mono, its mid signal). Of the speaker's bands only those within SOUND_BAND_RANGE_DB of
the loudest band count (a band further down is masked by the louder ones round it); of the top
bands, those within SOUND_HEADPHONE_RANGE_DB.
"""

import math
import os
import subprocess
import tempfile
import wave

import numpy as np
from PIL import Image
from scipy.ndimage import gaussian_filter

# --- pictures ---------------------------------------------------------------------------------

DESIGN_WIDTH = 640
PHONE_DEVICE_WIDTH = 390 * 3
DRAWN_SCALE = PHONE_DEVICE_WIDTH / DESIGN_WIDTH
PICTURE_SSIM = 0.99
PICTURE_TILE_SSIM = 0.98
PICTURE_TILE = 48  # drawn pixels, about a sixth of an inch on the phone
_SSIM_SIGMA = 1.5
_SSIM_C1 = 0.01**2
_SSIM_C2 = 0.03**2


def picture_pixels(path):
    """The picture's RGBA pixels as the game decodes them (every PNG colour type to RGBA)."""
    with Image.open(path) as im:
        return np.asarray(im.convert("RGBA"))


def drawn_planes(rgba):
    """Premultiplied red, green, blue and alpha of the picture drawn at the phone's size."""
    h, w = rgba.shape[:2]
    size = (max(1, round(w * DRAWN_SCALE)), max(1, round(h * DRAWN_SCALE)))
    planes = []
    for c in range(4):
        plane = Image.fromarray(rgba[:, :, c].astype(np.float32) / 255.0, "F")
        planes.append(np.asarray(plane.resize(size, Image.BILINEAR)))
    alpha = np.clip(planes[3], 0.0, 1.0)
    return [np.clip(p, 0.0, 1.0) * alpha for p in planes[:3]] + [alpha]


def _ssim_map(x, y):
    mx, my = gaussian_filter(x, _SSIM_SIGMA), gaussian_filter(y, _SSIM_SIGMA)
    sxx = gaussian_filter(x * x, _SSIM_SIGMA) - mx * mx
    syy = gaussian_filter(y * y, _SSIM_SIGMA) - my * my
    sxy = gaussian_filter(x * y, _SSIM_SIGMA) - mx * my
    top = (2 * mx * my + _SSIM_C1) * (2 * sxy + _SSIM_C2)
    return top / ((mx * mx + my * my + _SSIM_C1) * (sxx + syy + _SSIM_C2))


def picture_ssim(original, changed):
    """(mean, worst tile) SSIM of two RGBA pictures of one size, drawn as the phone draws them:
    each the worst of the four planes. The worst tile finds what the mean of a large picture
    hides, such as bands of colour in one glow."""
    if original.shape != changed.shape:
        return 0.0, 0.0
    a, b = drawn_planes(original), drawn_planes(changed)
    shown = gaussian_filter(np.maximum(a[3], b[3]), _SSIM_SIGMA) > 0.5 / 255
    if not shown.any():
        return 1.0, 1.0
    maps = [_ssim_map(x, y) for x, y in zip(a, b)]
    mean = min(float(m[shown].mean()) for m in maps)
    worst, t = 1.0, PICTURE_TILE
    for y0 in range(0, shown.shape[0], t):
        for x0 in range(0, shown.shape[1], t):
            tile = shown[y0 : y0 + t, x0 : x0 + t]
            if tile.sum() * 4 < tile.size:  # mostly clear: judged with its neighbours only
                continue
            worst = min(worst, min(float(m[y0 : y0 + t, x0 : x0 + t][tile].mean()) for m in maps))
    return mean, worst


def picture_passes(measure):
    mean, worst = measure
    return mean >= PICTURE_SSIM and worst >= PICTURE_TILE_SSIM


# --- sounds -----------------------------------------------------------------------------------

SPEAKER_BAND_HZ = (100.0, 12000.0)
HEADPHONE_BAND_HZ = (12000.0, 16000.0)
SOUND_SPEAKER_DB = 1.0  # largest change of a band's level a phone's speaker plays
SOUND_HEADPHONE_DB = 2.0  # the same for the top octave headphones add
SOUND_LOUDNESS_DB = 0.2  # largest change of the whole sound's level
SOUND_BAND_RANGE_DB = 20.0
# The top bands count further down: no louder band above them masks them, and they are what a
# lower Vorbis quality cuts first (its low-pass).
SOUND_HEADPHONE_RANGE_DB = 40.0
MONO_SIDE_DB = -60.0  # a stereo sound whose side signal is this far below its mid is mono
SOUND_RECIPE = "%g %g %g %g %g %g" % (
    SOUND_SPEAKER_DB,
    SOUND_HEADPHONE_DB,
    SOUND_LOUDNESS_DB,
    SOUND_BAND_RANGE_DB,
    SOUND_HEADPHONE_RANGE_DB,
    MONO_SIDE_DB,
)


def decode_sound(path):
    """(samples as floats, one column per channel; sample rate) of an Ogg Vorbis file."""
    fd, wav = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        subprocess.run(["oggdec", "--quiet", "--output", wav, path], check=True)
        with wave.open(wav) as w:
            channels, rate, frames = w.getnchannels(), w.getframerate(), w.getnframes()
            data = np.frombuffer(w.readframes(frames), dtype="<i2")
        return data.astype(np.float64).reshape(-1, channels) / 32768.0, rate
    finally:
        os.remove(wav)


def side_db(samples):
    """How far the side signal of a stereo sound lies below its mid (dB); -inf for mono."""
    if samples.shape[1] < 2:
        return -math.inf
    mid = (samples[:, 0] + samples[:, 1]) / 2
    side = (samples[:, 0] - samples[:, 1]) / 2
    return 10 * math.log10(max(float(np.sum(side**2)), 1e-30) / max(float(np.sum(mid**2)), 1e-30))


def _level_db(x):
    return 10 * math.log10(max(float(np.mean(x**2)), 1e-30))


def _third_octave_levels(x, rate):
    power = np.abs(np.fft.rfft(x)) ** 2
    freq = np.fft.rfftfreq(len(x), 1.0 / rate)
    centres, levels = [], []
    for k in range(-17, 13):  # 20 Hz to 16 kHz around 1 kHz
        fc = 1000.0 * 2 ** (k / 3)
        band = (freq >= fc * 2 ** (-1 / 6)) & (freq < fc * 2 ** (1 / 6))
        centres.append(fc)
        levels.append(10 * math.log10(max(float(power[band].sum()), 1e-30)))
    return np.array(centres), np.array(levels)


def sound_report(original, changed):
    """What changed between two decoded sounds ((samples, rate) pairs): a dict of figures."""
    (x, rate_x), (y, rate_y) = original, changed
    if y.shape[1] == 1 and x.shape[1] == 2:
        x = x.mean(axis=1, keepdims=True)
    report = {
        "samples": (len(x), len(y)),
        "rates": (rate_x, rate_y),
        "channels": (x.shape[1], y.shape[1]),
        "loudness_db": 0.0,
        "speaker_db": 0.0,
        "headphone_db": 0.0,
    }
    if len(x) != len(y) or rate_x != rate_y or x.shape[1] != y.shape[1] or len(x) == 0:
        report["loudness_db"] = math.inf
        return report
    report["loudness_db"] = abs(_level_db(y) - _level_db(x))
    for c in range(x.shape[1]):
        centres, lx = _third_octave_levels(x[:, c], rate_x)
        _, ly = _third_octave_levels(y[:, c], rate_y)
        for key, (lo, hi), below in (
            ("speaker_db", SPEAKER_BAND_HZ, SOUND_BAND_RANGE_DB),
            ("headphone_db", HEADPHONE_BAND_HZ, SOUND_HEADPHONE_RANGE_DB),
        ):
            band = (lx > lx.max() - below) & (centres >= lo) & (centres <= hi)
            if band.any():
                report[key] = max(report[key], float(np.abs(ly - lx)[band].max()))
    return report


def sound_passes(report):
    return (
        report["samples"][0] == report["samples"][1]
        and report["rates"][0] == report["rates"][1]
        and report["loudness_db"] <= SOUND_LOUDNESS_DB
        and report["speaker_db"] <= SOUND_SPEAKER_DB
        and report["headphone_db"] <= SOUND_HEADPHONE_DB
    )
