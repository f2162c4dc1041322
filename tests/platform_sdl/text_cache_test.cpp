/*
 * Checks texture reuse, eviction and refusal in the text cache, using a software renderer that
 * draws into a small memory surface, so no window is opened. The fixture takes the fonts from the
 * folder named by NINEFOLD_RESOURCES and skips the test when they are absent. Texture handles are
 * compared to tell a cached result from a new one.
 */
#include "platform/sdl/text_cache.h"

#include <gtest/gtest.h>

#include "platform/services/capture_log.h"
#include "sdl_test_support.h"

namespace nf::sdl {
namespace {

using engine::FontFace;
using Align = TextCache::LineAlign;

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* built = std::getenv("NINEFOLD_RESOURCES");
        if (!built || !std::filesystem::exists(std::filesystem::path(built) / "Fonts/display.ttf"))
            GTEST_SKIP() << "the built resources have no fonts";
        fonts = std::filesystem::path(built) / "Fonts";
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer);
    }
    std::filesystem::path fonts;
    // Declared before the renderer on purpose: members are destroyed in reverse order, so the
    // renderer goes while the surface it draws into still exists.
    SurfacePtr surface;
    RendererPtr renderer;
};

TEST_F(TextCacheTest, OneTexturePerDistinctTextWithTheOldestDroppedFirst) {
    TextCache cache(renderer.get(), fonts, nullptr);
    ASSERT_TRUE(cache.hasFonts());
    const auto first = cache.get("WIN", FontFace::Display, 40, false, Align::Center);
    ASSERT_TRUE(first);
    // The line height asked for is the height of a line, within the face's own margins.
    EXPECT_NEAR(first->height, 40, 6);
    EXPECT_EQ(cache.get("WIN", FontFace::Display, 40, false, Align::Center)->texture,
              first->texture);
    const auto two = cache.get("WIN\nWIN", FontFace::Display, 40, false, Align::Center);
    EXPECT_NEAR(two->height, 2 * first->height, 8);
    for (const auto& other : {cache.get("WIN", FontFace::Body, 40, false, Align::Center),
                              cache.get("WIN", FontFace::Display, 41, false, Align::Center),
                              cache.get("WIN", FontFace::Display, 40, true, Align::Center)})
        EXPECT_NE(other->texture, first->texture);
    // The first text, the two-line text and the three variants make five; the repeated request
    // added nothing.
    EXPECT_EQ(cache.size(), 5u);

    // Keep "WIN" in use while more distinct texts than the bound go through.
    const auto keep = cache.get("KEEP", FontFace::Body, 20, false, Align::Left);
    for (std::size_t i = 0; i < TextCache::kMaxTextures; ++i) {
        cache.get(std::to_string(i), FontFace::Body, 20, false, Align::Left);
        // Each request makes "KEEP" the most recently used again. Without it, kMaxTextures newer
        // texts would push it out as the oldest.
        cache.get("KEEP", FontFace::Body, 20, false, Align::Left);
    }
    EXPECT_EQ(cache.size(), TextCache::kMaxTextures);
    EXPECT_EQ(cache.get("KEEP", FontFace::Body, 20, false, Align::Left)->texture, keep->texture);
}

TEST_F(TextCacheTest, NothingToDrawGivesNoTexture) {
    TextCache cache(renderer.get(), fonts, nullptr);
    EXPECT_FALSE(cache.get("", FontFace::Display, 40, false, Align::Center));
    EXPECT_FALSE(cache.get("x", FontFace::Display, 1, false, Align::Center));
    test::TempFolder empty;
    services::CaptureLog log;
    TextCache none(renderer.get(), empty.path(), &log);
    EXPECT_FALSE(none.hasFonts());
    EXPECT_FALSE(none.get("x", FontFace::Display, 40, false, Align::Center));
    EXPECT_FALSE(none.get("y", FontFace::Body, 40, false, Align::Center));
    // One warning covers the construction and both failed requests, so a missing font does not
    // fill the log on each draw.
    EXPECT_EQ(log.count(services::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace nf::sdl
