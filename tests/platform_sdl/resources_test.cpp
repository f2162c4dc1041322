#include "platform/sdl/sdl_resources.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/services/capture_log.h"
#include "sdl_test_support.h"

namespace nf::sdl {
namespace {

using services::LogLevel;
using test::Fill;

class SdlResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::useDummyDrivers();
        const auto& root = folder.path();
        // A sheet of three sprites listed out of their left-to-right order.
        test::writePng(root / "Sprites/reel.png", 64, 32,
                       {{{0, 0, 16, 32}, {255, 0, 0, 255}}, {{16, 0, 16, 16}, {0, 255, 0, 255}}});
        std::ofstream(root / "Sprites/reel.sheet") << "seven 16 0 16 16\n"
                                                      "cherry 0 0 16 32\n"
                                                      "bar (2) 32 0 32 32\n";
        test::writePng(root / "Sprites/rogo/With love from Vertex Studio (33).png", 12, 8, {});
        test::writeWav(root / "Sounds/SE/Menu 1A.wav", 0.25);
    }
    test::TempFolder folder;
    services::CaptureLog log;
};

TEST_F(SdlResourcesTest, LoadsSingleSpritesWholeAndSheetsInTheirOrder) {
    SdlResources res(folder.path(), &log);
    const auto single = res.sprite("Sprites/rogo/With love from Vertex Studio (33)");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->name, "With love from Vertex Studio (33)");
    EXPECT_EQ(std::tie(single->x, single->y, single->width, single->height),
              std::make_tuple(0, 0, 12, 8));
    EXPECT_EQ(single->image->width, 12);

    const auto sheet = res.sheet("Sprites/reel");
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[0]->name, "seven");
    EXPECT_EQ(sheet[1]->name, "cherry");
    EXPECT_EQ(sheet[2]->name, "bar (2)");
    EXPECT_EQ(std::tie(sheet[0]->x, sheet[0]->y, sheet[0]->width, sheet[0]->height),
              std::make_tuple(16, 0, 16, 16));
    // All sprites of a sheet share one image, so the renderer makes one texture of it.
    EXPECT_EQ(sheet[0]->image, sheet[2]->image);
    EXPECT_EQ(res.sheet("Sprites/reel")[1], sheet[1]);
    // A sheet's sprite is also reachable by its path.
    EXPECT_EQ(res.sprite("Sprites/reel/cherry"), sheet[1]);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(SdlResourcesTest, MissingResourcesAreNullWithOneWarningEachPath) {
    SdlResources res(folder.path(), &log);
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(res.sprite("Sprites/reel/plum"), nullptr);
        EXPECT_EQ(res.sprite("Sprites/none/at all"), nullptr);
        EXPECT_TRUE(res.sheet("Sprites/base").empty());
        EXPECT_EQ(res.clip("Sounds/BGM/Missing"), nullptr);
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.contains("Sprites/reel/plum"));
    EXPECT_TRUE(log.contains("Sounds/BGM/Missing"));
}

TEST_F(SdlResourcesTest, BadSheetLinesAndOutOfBoundsSpritesAreSkippedWithAWarning) {
    std::ofstream(folder.path() / "Sprites/reel.sheet") << "seven 16 0 16 16\n"
                                                           "broken 1 2\n"
                                                           "huge 0 0 65 32\n";
    SdlResources res(folder.path(), &log);
    const auto sheet = res.sheet("Sprites/reel");
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0]->name, "seven");
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

// Pictures decoded ahead on the loading thread are the pictures a later request gets, whether the
// thread has reached them or not; one that does not read is reported when it is asked for.
TEST_F(SdlResourcesTest, PicturesDecodedAheadAreThoseAskedForLater) {
    const auto& root = folder.path();
    for (int i = 0; i < 12; ++i)
        test::writePng(root / ("Sprites/cabinet/panel" + std::to_string(i) + ".png"), 40 + i, 20,
                       {{{0, 0, 4, 4}, {10, 20, 30, 255}}});
    std::ofstream(root / "Sprites/cabinet/broken.png") << "not a picture";
    SdlResources res(root, &log);
    res.decodeAhead("Sprites/reel");     // a sheet's picture
    res.decodeAhead("Sprites/cabinet");  // a folder
    res.decodeAhead("Sprites/nothing");  // nothing there: nothing to do, nothing said
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    // The last of the folder first: most likely not decoded yet.
    for (int i = 11; i >= 0; --i) {
        const auto s = res.sprite("Sprites/cabinet/panel" + std::to_string(i));
        ASSERT_TRUE(s && s->image && s->image->pixels);
        EXPECT_EQ(s->width, 40 + i);
        auto* surface = static_cast<SDL_Surface*>(s->image->pixels.get());
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
        const auto px = test::pixelAt(surface, 1, 1);
        EXPECT_EQ(std::make_tuple(px.r, px.g, px.b, px.a), std::make_tuple(10, 20, 30, 255));
    }
    const auto sheet = res.sheet("Sprites/reel");
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[1]->image->width, 64);
    EXPECT_EQ(res.sprite("Sprites/cabinet/broken"), nullptr);
    EXPECT_EQ(res.sprite("Sprites/cabinet/broken"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("cannot read picture"));
    res.decodeAhead("Sprites/cabinet");  // all asked for already: nothing more to do
}

TEST_F(SdlResourcesTest, ClipsWithoutAnAudioDeviceCarryTheirLength) {
    SdlResources res(folder.path(), &log);
    const auto clip = res.clip("Sounds/SE/Menu 1A");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Menu 1A");
    EXPECT_NEAR(clip->lengthSeconds, 0.25, 1e-3);
    EXPECT_EQ(clip->samples, nullptr);
}

TEST_F(SdlResourcesTest, SharedBetweenThreadsEveryoneGetsTheSameSprites) {
    SdlResources res(folder.path(), &log);
    std::vector<services::SpritePtr> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            for (int k = 0; k < 50; ++k)
                res.sheet("Sprites/reel");
            seen[i] = res.sprite("Sprites/reel/seven");
        });
    for (auto& t : threads)
        t.join();
    for (const auto& s : seen)
        EXPECT_EQ(s, seen[0]);
    ASSERT_TRUE(seen[0]);
}

}  // namespace
}  // namespace nf::sdl
