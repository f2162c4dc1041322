// The scene builders' shared steps: pictures at their own size or a given one, buttons, texts,
// and what each makes when its picture is missing, so a screen stays usable without its art.
#include "kit/scene_kit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/services/resources.h"

namespace nf::shell {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr std::string_view kKnown = "Sprites/ui/button_ok";  // 80 x 40
constexpr std::string_view kMissing = "Sprites/ui/button_gone";

// Resources that know a single picture. Any path but kKnown gives null, which is how the builders
// learn that a picture is missing; sheets and clips are always absent.
class OneSprite : public services::Resources {
  public:
    services::SpritePtr sprite(std::string_view path) override {
        if (path != kKnown)
            return nullptr;
        auto sprite = std::make_shared<services::Sprite>();
        sprite->name = "button_ok";
        sprite->width = 80;
        sprite->height = 40;
        return sprite;
    }
    std::vector<services::SpritePtr> sheet(std::string_view) override { return {}; }
    services::AudioClipPtr clip(std::string_view) override { return nullptr; }
    std::string root() const override { return "resources"; }
};

class SceneKitTest : public ::testing::Test {
  protected:
    // Declaration order matters: launch is built from services that point at resources, and engine
    // from launch. Members are destroyed in reverse, so the resources outlive both users.
    OneSprite resources;
    engine::Launch launch{makeServices()};
    engine::Engine engine{launch};

  private:
    services::Services makeServices() { return services::Services{.resources = &resources}; }
};

// Compares the local position, so a child is checked against the offset it was given, whatever its
// parent's place. A null parent means the object stands at the root.
void expectPlacedAt(const GameObject& object, Vec3 at, const GameObject* parent) {
    EXPECT_EQ(object.parent(), parent);
    EXPECT_FLOAT_EQ(object.transform().localPosition.x, at.x);
    EXPECT_FLOAT_EQ(object.transform().localPosition.y, at.y);
    EXPECT_FLOAT_EQ(object.transform().localPosition.z, at.z);
}

TEST_F(SceneKitTest, APictureTakesItsOwnSizeScaledAndAMissingOneDrawsNothing) {
    GameObject& holder = kit::SceneKit::node(engine, "holder", Vec3{5, 6, 0});
    expectPlacedAt(holder, Vec3{5, 6, 0}, nullptr);

    struct Case {
        std::string_view path;
        float scale;
        bool shown;
        float width, height;
    };
    int n = 0;
    // A known picture takes its own size times the scale, 80 x 40 at 0.5 becoming 40 x 20. A
    // missing one has no size to scale: its image stays at 100 x 100 despite the scale of 2, and
    // is disabled so that nothing is drawn.
    for (const Case& c : {Case{kKnown, 1, true, 80, 40}, Case{kKnown, 0.5f, true, 40, 20},
                          Case{kMissing, 2, false, 100, 100}}) {
        SCOPED_TRACE(std::string(c.path) + " x" + std::to_string(c.scale));
        // Reads n before the next statement raises it, so the first picture is "pic0" at y 20 and
        // the second "pic1" at y 21.
        const Vec3 at{-10, 20 + static_cast<float>(n), 0};
        GameObject& object = kit::SceneKit::pictureNode(engine, "pic" + std::to_string(n++), c.path,
                                                        at, 7, &holder, c.scale);
        expectPlacedAt(object, at, &holder);
        const auto* image = object.getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sortingOrder, 7);
        EXPECT_EQ(image->enabled(), c.shown);
        EXPECT_EQ(image->sprite != nullptr, c.shown);
        EXPECT_FLOAT_EQ(image->width, c.width);
        EXPECT_FLOAT_EQ(image->height, c.height);
    }
}

// The size comes from the arguments, 200 x 76, and not from the 80 x 40 picture. Where a missing
// picture node is disabled, a button without its picture stays enabled at the faint plate's alpha
// and keeps its handler, so it can still be seen and pressed.
TEST_F(SceneKitTest, AButtonKeepsItsGivenSizeAndWithoutItsPictureIsAFaintPlate) {
    GameObject& panel = kit::SceneKit::node(engine, "panel", Vec3{});
    for (std::string_view path : {kKnown, kMissing}) {
        SCOPED_TRACE(std::string(path));
        GameObject& object = kit::SceneKit::button(engine, "Button", path, Vec3{0, -50, 0},
                                                   "OnClickOkButton", 200, 76, 42, &panel);
        expectPlacedAt(object, Vec3{0, -50, 0}, &panel);
        const auto* image = object.getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(image->sortingOrder, 42);
        EXPECT_FLOAT_EQ(image->width, 200);
        EXPECT_FLOAT_EQ(image->height, 76);
        const bool missing = path == kMissing;
        EXPECT_EQ(image->sprite == nullptr, missing);
        EXPECT_FLOAT_EQ(image->color.a, missing ? kit::SceneKit::kFaintPlate.a : 1.0f);
        const auto* button = object.getComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->handler, "OnClickOkButton");
    }
}

// The builder returns the Text itself and leaves its words empty for the caller to fill in. The
// box of 560 x 110 is separate from the letter size of 30.
TEST_F(SceneKitTest, ATextBoxCarriesItsSizeColourAndOrder) {
    constexpr engine::Color kInk{0.9f, 0.8f, 0.3f, 1};
    engine::Text& text =
        kit::SceneKit::text(engine, "msg", Vec3{0, 160, 0}, nullptr, 560, 110, 30, kInk, 15);
    expectPlacedAt(text.gameObject(), Vec3{0, 160, 0}, nullptr);
    EXPECT_FLOAT_EQ(text.width, 560);
    EXPECT_FLOAT_EQ(text.height, 110);
    EXPECT_FLOAT_EQ(text.size, 30);
    EXPECT_FLOAT_EQ(text.color.r, kInk.r);
    EXPECT_EQ(text.sortingOrder, 15);
    EXPECT_TRUE(text.text.empty());
}

// Here the launch has no resources at all, so even the path OneSprite knows gives null. The
// picture node is still built, with its image present but disabled, the same outcome as for a
// missing file.
TEST(SceneKitWithoutResourcesTest, EveryPictureIsMissing) {
    engine::Launch launch{services::Services{}};
    engine::Engine engine{launch};
    EXPECT_EQ(kit::SceneKit::sprite(engine, kKnown), nullptr);
    const GameObject& object = kit::SceneKit::pictureNode(engine, "pic", kKnown, Vec3{}, 0);
    EXPECT_FALSE(object.getComponent<engine::Image>()->enabled());
}

}  // namespace
}  // namespace nf::shell
