// The one sheet loader: first sprite of the name in sheet order, none for a missing sheet or name.
#include "kit/sprite_loader.h"
#include "shell_fixture.h"

namespace nf::shell::testing {
namespace {

// The sheet holds two different sprites named tape1, and the comparison is by pointer, so
// returning the later one would fail.
TEST(SpriteLoaderTest, FindsTheFirstSpriteOfTheNameInSheetOrder) {
    TestResources resources;
    auto tape0 = TestResources::makeSprite("tape0");
    auto tape1 = TestResources::makeSprite("tape1", 1);
    auto tape1Again = TestResources::makeSprite("tape1", 2);
    // The loader puts "Sprites/" in front of the sheet name. That is why asking for "Sprites/reel"
    // is a miss below.
    resources.sheets["Sprites/reel"] = {tape0, tape1, tape1Again};
    resources.sheets["Sprites/base"] = {TestResources::makeSprite("backbase1")};

    EXPECT_EQ(kit::SpriteLoader::load(resources, "reel", "tape1"), tape1);
    EXPECT_EQ(kit::SpriteLoader::load(resources, "reel", "tape0"), tape0);
    EXPECT_NE(kit::SpriteLoader::load(resources, "base", "backbase1"), nullptr);

    struct Miss {
        const char* sheet;
        const char* name;
    };
    // Names match exactly: "Tape1" differs from "tape1" in case alone and is not found. A name
    // from one sheet is not looked for in another.
    for (const Miss& m :
         {Miss{"reel", ""}, Miss{"reel", "Tape1"}, Miss{"reel", "tape3"}, Miss{"nosheet", "tape1"},
          Miss{"Sprites/reel", "tape1"}, Miss{"base", "tape1"}}) {
        SCOPED_TRACE(std::string(m.sheet) + ":" + m.name);
        EXPECT_EQ(kit::SpriteLoader::load(resources, m.sheet, m.name), nullptr);
    }
}

TEST(SpriteLoaderTest, ALaunchWithoutResourcesGivesNone) {
    // The services are left at their defaults, so this overload has no resources to read from and
    // must give null.
    engine::Launch launch{services::Services{}};
    EXPECT_EQ(kit::SpriteLoader::load(launch, "reel", "tape1"), nullptr);
}

}  // namespace
}  // namespace nf::shell::testing
