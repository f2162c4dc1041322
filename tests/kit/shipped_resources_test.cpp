// The shell against the resources built with the game: every sound the table names is there,
// and the sheet loader finds the tapes and the statistics background.
#include <cstdlib>

#include "kit/app_sound.h"
#include "kit/sprite_loader.h"
#include "platform/sdl/sdl_resources.h"
#include "shell_fixture.h"

namespace nf::shell::testing {
namespace {

// Each test gets its own log and resource reader. GTEST_SKIP returns from SetUp, so without the
// variable the reader stays null; gtest then leaves out the test body, which uses the reader
// without checking it.
class ShippedResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* root = std::getenv("NINEFOLD_RESOURCES");
        if (root == nullptr)
            GTEST_SKIP() << "NINEFOLD_RESOURCES is not set";
        resources = std::make_unique<sdl::SdlResources>(root, &log);
    }
    // Declared before the reader, which is given its address, so that it is destroyed after it.
    services::CaptureLog log;
    std::unique_ptr<sdl::SdlResources> resources;
};

TEST_F(ShippedResourcesTest, EverySoundTheTableNamesIsShipped) {
    // ASSERT_NE returns from the lambda alone: a missing music clip ends the music check, but the
    // effects are still checked.
    auto check = [&](const kit::AppSound::Slot* slots, std::size_t count, std::string_view folder) {
        for (std::size_t i = 0; i < count; ++i) {
            if (slots[i].resource.empty())
                continue;  // silent by design
            SCOPED_TRACE(std::string(slots[i].name));
            // The two parts are joined with nothing between them, so the folder has to bring its
            // own trailing slash.
            const std::string path = std::string(folder) + std::string(slots[i].resource);
            services::AudioClipPtr clip = resources->clip(path);
            ASSERT_NE(clip, nullptr) << path;
            // A clip carries the bare resource name, without the folder it was asked for by.
            EXPECT_EQ(clip->name, slots[i].resource);
            EXPECT_GT(clip->lengthSeconds, 0.0);
        }
    };
    check(kit::AppSound::kBgmSlots, kit::AppSound::kBgmSlotCount, kit::AppSound::kBgmFolder);
    check(kit::AppSound::kSeSlots, kit::AppSound::kSeSlotCount, kit::AppSound::kSeFolder);
}

TEST_F(ShippedResourcesTest, SheetLoaderFindsTheShippedSprites) {
    for (const char* name : {"tape0", "tape1", "tape2", "uptape00"}) {
        services::SpritePtr sprite = kit::SpriteLoader::load(*resources, "reel", name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
    }
    EXPECT_NE(kit::SpriteLoader::load(*resources, "base", "backbase1"), nullptr);
    // An empty name and an unknown sheet both give null, not an exception.
    EXPECT_EQ(kit::SpriteLoader::load(*resources, "reel", ""), nullptr);
    EXPECT_EQ(kit::SpriteLoader::load(*resources, "noSuchSheet", "tape1"), nullptr);
}

}  // namespace
}  // namespace nf::shell::testing
