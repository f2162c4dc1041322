// The transparent pixels of every picture the game reads are coloured by their visible
// neighbours when the art is built: the game draws them with linear filtering and no longer
// does this itself at each load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "surface.h"

namespace {

using nf::art::Rgba;
using nf::art::Surface;

auto rgba(Rgba c) {
    return std::make_tuple(int(c.r), int(c.g), int(c.b), int(c.a));
}

TEST(Bleed, TransparentPixelsTakeTheirVisibleNeighboursColour) {
    // red, clear, clear, half-clear blue over a clear row: no black may seep in at the edges.
    Surface s(4, 2);
    s.setPixel(0, 0, {255, 0, 0, 255});
    s.setPixel(3, 0, {0, 0, 255, 128});
    s.bleedIntoTransparent();
    EXPECT_EQ(rgba(s.pixel(1, 0)), std::make_tuple(255, 0, 0, 0));
    EXPECT_EQ(rgba(s.pixel(2, 0)), std::make_tuple(0, 0, 255, 0));
    EXPECT_EQ(rgba(s.pixel(3, 0)), std::make_tuple(0, 0, 255, 128));  // visible: untouched
    // Below the first red and the clear pixel between: the average of what they see.
    EXPECT_EQ(rgba(s.pixel(0, 1)), std::make_tuple(255, 0, 0, 0));
    EXPECT_EQ(rgba(s.pixel(2, 1)), std::make_tuple(0, 0, 255, 0));
    EXPECT_EQ(rgba(s.pixel(1, 1)), std::make_tuple(255, 0, 0, 0));
}

TEST(Bleed, EveryShippedPictureIsBledAlready) {
    const char* dir = std::getenv("NINEFOLD_RESOURCES");
    ASSERT_TRUE(dir) << "NINEFOLD_RESOURCES names the built resources";
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(dir) / "Sprites")) {
        if (entry.path().extension() != ".png")
            continue;
        const Surface built = Surface::load(entry.path().string());
        Surface again = Surface::load(entry.path().string());
        again.bleedIntoTransparent();
        bool same = true;
        for (int y = 0; y < built.height() && same; ++y)
            for (int x = 0; x < built.width() && same; ++x)
                same = rgba(built.pixel(x, y)) == rgba(again.pixel(x, y));
        EXPECT_TRUE(same) << entry.path() << " has transparent pixels left uncoloured";
        ++pictures;
    }
    EXPECT_GT(pictures, 50);
}

}  // namespace
