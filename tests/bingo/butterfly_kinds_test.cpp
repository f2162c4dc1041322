// The nine butterfly kinds as shipped must be told apart by every player, not only by colour: each
// pair of kinds is compared as a player with protanopia, deuteranopia or tritanopia (Machado,
// Oliveira and Fernandes 2009, severity 1) or on a greyscale screen would see it.
//
// The measure: both pictures drawn over the play screen's dark background, each view simulated,
// and the CIEDE2000 colour difference taken pixel by pixel; a pair's difference is the mean over
// the pixels where either butterfly is opaque. A difference of about 2 is barely seen side by side;
// the pictures must keep every pair at least kClearlyApart apart in every view.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace nf::bingo::testing {
namespace {

constexpr int kKinds = 9;
constexpr double kClearlyApart = 10.0;
// The play screen's cabinet behind a piece in flight (deep indigo).
constexpr std::array<double, 3> kBackground{0x14 / 255.0, 0x0a / 255.0, 0x36 / 255.0};

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

enum class View { Normal, Protanopia, Deuteranopia, Tritanopia, Greyscale };
constexpr std::array<View, 5> kViews{View::Normal, View::Protanopia, View::Deuteranopia,
                                     View::Tritanopia, View::Greyscale};

const char* viewName(View view) {
    switch (view) {
        case View::Normal:
            return "normal vision";
        case View::Protanopia:
            return "protanopia";
        case View::Deuteranopia:
            return "deuteranopia";
        case View::Tritanopia:
            return "tritanopia";
        case View::Greyscale:
            return "greyscale";
    }
    return "?";
}

// Machado 2009, severity 1.0, on linear RGB.
const Matrix& machado(View view) {
    static const Matrix protan{{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deutan{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritan{{{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}}};
    return view == View::Protanopia ? protan : view == View::Deuteranopia ? deutan : tritan;
}

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A colour as seen in the view, in CIELAB (D65).
Rgb labOf(const Rgb& srgb, View view) {
    Rgb lin{toLinear(srgb[0]), toLinear(srgb[1]), toLinear(srgb[2])};
    if (view == View::Greyscale) {
        const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
        lin = {y, y, y};
    } else if (view != View::Normal) {
        const Matrix& m = machado(view);
        Rgb out{};
        for (int r = 0; r < 3; ++r)
            out[r] = std::clamp(m[r][0] * lin[0] + m[r][1] * lin[1] + m[r][2] * lin[2], 0.0, 1.0);
        lin = out;
    }
    const double x = (0.4124564 * lin[0] + 0.3575761 * lin[1] + 0.1804375 * lin[2]) / 0.95047;
    const double y = 0.2126729 * lin[0] + 0.7151522 * lin[1] + 0.0721750 * lin[2];
    const double z = (0.0193339 * lin[0] + 0.1191920 * lin[1] + 0.9503041 * lin[2]) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), unit weights.
double ciede2000(const Rgb& lab1, const Rgb& lab2) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double rad) { return rad * 180.0 / kPi; };
    auto rad = [](double d) { return d * kPi / 180.0; };
    const double c1 = std::hypot(lab1[1], lab1[2]);
    const double c2 = std::hypot(lab2[1], lab2[2]);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * lab1[1];
    const double a2 = (1.0 + g) * lab2[1];
    const double cp1 = std::hypot(a1, lab1[2]);
    const double cp2 = std::hypot(a2, lab2[2]);
    auto hue = [&](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(lab1[2], a1);
    const double h2 = hue(lab2[2], a2);
    const double dL = lab2[0] - lab1[0];
    const double dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
    const double lMean = (lab1[0] + lab2[0]) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0)
            hMean /= 2.0;
        else
            hMean = (h1 + h2 < 360.0) ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                     0.32 * std::cos(rad(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(rad(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

// One shipped picture over the background: its colours and where it is opaque.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> colour;
    std::vector<bool> opaque;
};

Picture load(const std::string& path) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(path.c_str()),
                                                                 SDL_FreeSurface);
    if (!raw)
        return {};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba)
        return {};
    Picture picture{rgba->w, rgba->h, {}, {}};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + 4 * x;
            const double a = p[3] / 255.0;
            Rgb c{};
            for (int i = 0; i < 3; ++i)
                c[i] = a * (p[i] / 255.0) + (1.0 - a) * kBackground[i];
            picture.colour.push_back(c);
            picture.opaque.push_back(p[3] >= 128);
        }
    }
    return picture;
}

// The mean difference of two kinds in one view, over the pixels where either is opaque.
double difference(const Picture& a, const Picture& b, View view) {
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < a.colour.size(); ++i) {
        if (!a.opaque[i] && !b.opaque[i])
            continue;
        sum += ciede2000(labOf(a.colour[i], view), labOf(b.colour[i], view));
        ++count;
    }
    return count == 0 ? 0.0 : sum / count;
}

class ButterflyKindsTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const char* root = std::getenv("NINEFOLD_RESOURCES");
        if (root == nullptr)
            GTEST_SKIP() << "NINEFOLD_RESOURCES is not set";
        root_ = root;
    }
    std::string root_;
};

// Every picture set in which a player must tell the kind: the pieces (on the reels, in flight, in
// the help) and the butterfly symbols (on the reels, in the collection panels, the statistics).
TEST_P(ButterflyKindsTest, EveryPairOfKindsDiffersClearlyInEveryView) {
    std::vector<Picture> kinds;
    for (int k = 1; k <= kKinds; ++k) {
        const std::string path = root_ + "/Sprites/" + GetParam() + std::to_string(k) + ".png";
        kinds.push_back(load(path));
        ASSERT_GT(kinds.back().width, 0) << path;
        ASSERT_EQ(kinds.back().colour.size(), kinds.front().colour.size()) << path;
    }
    for (View view : kViews) {
        double closest = 1e9;
        int closestA = 0, closestB = 0;
        for (int a = 0; a < kKinds; ++a) {
            for (int b = a + 1; b < kKinds; ++b) {
                const double d = difference(kinds[a], kinds[b], view);
                if (d < closest) {
                    closest = d;
                    closestA = a + 1;
                    closestB = b + 1;
                }
                EXPECT_GE(d, kClearlyApart) << GetParam() << ": kinds " << a + 1 << " and " << b + 1
                                            << " in " << viewName(view);
            }
        }
        std::printf("%s, %s: the closest kinds are %d and %d, %.1f apart\n", GetParam(),
                    viewName(view), closestA, closestB, closest);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedPictures, ButterflyKindsTest,
                         ::testing::Values("parts/mb0", "reel/b0"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param).substr(0, 4) == "part" ? "Pieces"
                                                                                    : "Symbols";
                         });

}  // namespace
}  // namespace nf::bingo::testing
