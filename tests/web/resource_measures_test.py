"""The measures that hold the web build's smaller pictures and sounds: they must pass what cannot
be seen or heard and stop the faults a smaller file can bring (bands in a glow, edges gone dark,
a loop a sample short, a quieter or duller sound)."""

import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import resource_measures as measures  # noqa: E402


def glow(size=160):
    """A soft round glow on a clear ground, its clear pixels bled with their neighbours' colour
    as the art does."""
    y, x = np.mgrid[0:size, 0:size]
    r = np.hypot(x - size / 2, y - size / 2) / (size / 2)
    alpha = np.clip(1.2 - r, 0, 1)
    rgba = np.zeros((size, size, 4))
    rgba[..., 0], rgba[..., 1], rgba[..., 2] = 255, 200 + 40 * (1 - r.clip(0, 1)), 120
    rgba[..., 3] = alpha * 255
    return np.round(rgba).astype(np.uint8)


class PictureMeasure(unittest.TestCase):
    def test_the_same_picture_passes_whole(self):
        picture = glow()
        self.assertEqual(measures.picture_ssim(picture, picture.copy()), (1.0, 1.0))

    def test_colours_within_one_pass(self):
        picture = glow()
        noise = np.random.default_rng(7).integers(-1, 2, picture.shape)
        noise[..., 3] = 0
        moved = np.clip(picture.astype(int) + noise, 0, 255).astype(np.uint8)
        self.assertTrue(measures.picture_passes(measures.picture_ssim(picture, moved)))

    def test_faults_fail(self):
        picture = glow()
        banded = picture.copy()
        banded[..., 3] = (banded[..., 3] // 24) * 24  # the glow in steps: rings
        dark_edges = picture.copy()
        dark_edges[picture[..., 3] < 64, :3] = 0  # the faint rim's colours lost
        resized = picture[:-1]
        for name, changed in (("banded", banded), ("dark edges", dark_edges), ("resized", resized)):
            with self.subTest(name):
                self.assertFalse(measures.picture_passes(measures.picture_ssim(picture, changed)))


class SoundMeasure(unittest.TestCase):
    RATE = 44100

    def sound(self, seconds=2.0):
        t = np.arange(int(self.RATE * seconds)) / self.RATE
        tones = sum(0.1 * np.sin(2 * np.pi * f * t) for f in (220, 440, 1000, 3000, 6000, 10000, 14000))
        noise = np.random.default_rng(3).normal(0, 0.02, (len(t), 2))
        return tones[:, None] + noise

    def test_the_same_sound_passes(self):
        x = self.sound()
        self.assertTrue(measures.sound_passes(measures.sound_report((x, self.RATE), (x.copy(), self.RATE))))

    def test_faults_fail(self):
        x = self.sound()
        spectrum = np.fft.rfft(x, axis=0)
        freq = np.fft.rfftfreq(len(x), 1 / self.RATE)
        dull = np.fft.irfft(spectrum * (freq < 8000)[:, None], n=len(x), axis=0)
        cases = {
            "a sample short": (x[:-1], self.RATE),
            "quieter by half a decibel": (x * 10 ** (-0.5 / 20), self.RATE),
            "dull above 8 kHz": (dull, self.RATE),
            "another rate": (x, 32000),
        }
        for name, changed in cases.items():
            with self.subTest(name):
                self.assertFalse(measures.sound_passes(measures.sound_report((x, self.RATE), changed)))

    def test_only_a_sound_with_equal_channels_counts_as_mono(self):
        x = self.sound()
        same = np.repeat(x[:, :1], 2, axis=1)
        self.assertLess(measures.side_db(same), measures.MONO_SIDE_DB)
        self.assertGreater(measures.side_db(x), measures.MONO_SIDE_DB)


if __name__ == "__main__":
    unittest.main()
