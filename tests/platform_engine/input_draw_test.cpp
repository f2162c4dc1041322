#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <variant>

#include "engine_fixture.h"
#include "platform/engine/activity_spinner.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "platform/engine/screen.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"

namespace nf::engine::testing {
namespace {

// A screen that answers two handlers and records the calls and keys it got.

class RecordingScreen : public Screen {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<RecordingScreen>(*this);
    }
    bool invoke(std::string_view handler) override {
        if (handler != "OnClickStartButton" && handler != "OnClickBetButton")
            return false;
        calls.emplace_back(handler);
        return true;
    }
    void onKey(Key key) override {
        if (key == Key::Space)
            invoke("OnClickStartButton");
    }
    std::vector<std::string> calls;
};

class InputTest : public EngineTest {
  protected:
    void SetUp() override {
        engine.setScreenSize(640, 1136);  // one pixel per world unit, origin at the centre
        GameObject& cam = engine.createObject("Main Camera");
        cam.addComponent<Camera>();
        screen = &engine.createObject("screen").addComponent<RecordingScreen>();
    }
    Image& button(const std::string& name, const std::string& handler, Vec3 at, int order) {
        GameObject& o = engine.createObject(name);
        o.transform().localPosition = at;
        auto& image = o.addComponent<Image>();
        image.sortingOrder = order;
        o.addComponent<Button>(handler);
        return image;
    }
    void press(int x, int y, int upX, int upY) {
        engine.pushInput({InputEvent::Type::PointerDown, x, y});
        engine.pushInput({InputEvent::Type::PointerUp, upX, upY});
        frames(1);
    }
    RecordingScreen* screen = nullptr;
};

TEST_F(InputTest, APressIsDownAndUpOnTheSameTopmostButton) {
    button("start", "OnClickStartButton", {0, 0, 0}, 1);
    button("bet", "OnClickBetButton", {30, 0, 0}, 2);  // overlaps start, drawn above it
    frames(1);
    press(320 - 40, 568, 320 - 40, 568);   // world (-40, 0): start only
    press(320 + 40, 568, 320 + 40, 568);   // world (40, 0): both, bet on top
    press(320 - 40, 568, 320 + 500, 100);  // released elsewhere: no press
    press(5, 5, 5, 5);                     // nothing there
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"OnClickStartButton", "OnClickBetButton"}));
}

TEST_F(InputTest, HiddenDisabledAndCoveredButtonsIgnorePresses) {
    Image& start = button("start", "OnClickStartButton", {0, 0, 0}, 1);
    frames(1);
    start.gameObject().getComponent<Button>()->interactable = false;
    press(320, 568, 320, 568);
    start.gameObject().getComponent<Button>()->interactable = true;
    start.setEnabled(false);  // picture hidden: nothing to hit
    press(320, 568, 320, 568);
    start.setEnabled(true);
    GameObject& cover = engine.createObject("cover");
    auto& coverImage = cover.addComponent<Image>();
    coverImage.width = 640;
    coverImage.height = 1136;
    coverImage.sortingOrder = 100;
    coverImage.raycastTarget = true;
    press(320, 568, 320, 568);
    EXPECT_TRUE(screen->calls.empty());
    coverImage.raycastTarget = false;  // a picture that lets presses through
    press(320, 568, 320, 568);
    EXPECT_EQ(screen->calls.size(), 1u);
}

TEST_F(InputTest, KeysGoToTheScreenAndUnknownHandlersWarn) {
    engine.pushInput({InputEvent::Type::KeyDown, 0, 0, Key::Space});
    frames(1);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"OnClickStartButton"}));
    EXPECT_TRUE(engine.invokeHandler("OnClickBetButton"));
    EXPECT_FALSE(engine.invokeHandler("OnClickShopButton"));
    EXPECT_TRUE(log.contains("OnClickShopButton"));
}

TEST_F(InputTest, PointerPixelsMapThroughTheCamera) {
    engine.setScreenSize(320, 568);  // half the design size: two world units per pixel
    engine.find("Main Camera")->transform().localPosition = {100, 50, 0};
    const Vec2 p = engine.screenToWorld(0, 0);
    EXPECT_FLOAT_EQ(p.x, 100 - 320);
    EXPECT_FLOAT_EQ(p.y, 50 + 568);
    // And back: where a world point is drawn (the page's taps aim at objects this way).
    for (const Vec3 world : {Vec3{100, 50, 0}, Vec3{-220, 618, 0}, Vec3{315, -230, 7}}) {
        const Vec2 at = engine.worldToScreen(world);
        const Vec2 again = engine.screenToWorld(int(at.x), int(at.y));
        EXPECT_NEAR(again.x, world.x, 2.0f);
        EXPECT_NEAR(again.y, world.y, 2.0f);
    }
    const Vec2 centre = engine.worldToScreen({100, 50, 0});
    EXPECT_FLOAT_EQ(centre.x, 160);
    EXPECT_FLOAT_EQ(centre.y, 284);
}

// A button's own touch area takes presses in place of its picture: beyond a small picture, not on
// the part of a picture it leaves to a neighbour, and never through a cover drawn above it.
TEST_F(InputTest, ATouchAreaStandsInForThePicture) {
    Image& start = button("start", "OnClickStartButton", {0, 0, 0}, 2);  // 100 x 100, on top
    button("bet", "OnClickBetButton", {95, 0, 0}, 1);                    // overlaps start by 5
    start.gameObject().getComponent<Button>()->touchSize = {90, 160};    // up to x 45, y +-80
    frames(1);
    press(320 + 0, 568 - 70, 320 + 0, 568 - 70);  // world (0, 70): beyond the picture, inside
    press(320 + 48, 568, 320 + 48, 568);          // world (48, 0): left to bet's picture
    press(320, 568 - 90, 320, 568 - 90);          // world (0, 90): beyond both
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"OnClickStartButton", "OnClickBetButton"}));
    GameObject& cover = engine.createObject("cover");
    auto& coverImage = cover.addComponent<Image>();
    coverImage.width = 60;
    coverImage.height = 40;
    cover.transform().localPosition = {0, 70, 0};
    coverImage.sortingOrder = 5;
    coverImage.raycastTarget = true;
    press(320, 568 - 70, 320, 568 - 70);
    EXPECT_EQ(screen->calls.size(), 2u);
}

// A camera that knows its design area: on a wider screen the engine covers the sides beyond it
// in the outside colour, last in the list (over everything), and a press there reaches nothing,
// not even a button parked under the bar; a screen of the design's shape gets no bar at all.
TEST_F(InputTest, BeyondTheDesignAreaBarsCoverAndPressesReachNothing) {
    engine.setScreenSize(1136, 1136);  // square: 1 world unit a pixel, 248 units beyond each side
    auto* camera = engine.find("Main Camera")->getComponent<Camera>();
    camera->designHalfSize = {320, 568};
    camera->outside = {0.1f, 0.0f, 0.2f, 1};
    button("start", "OnClickStartButton", {0, 0, 0}, 1);
    button("bet", "OnClickBetButton", {-400, 0, 0}, 50);  // parked beyond the left edge
    frames(1);
    DrawList list;
    engine.buildDrawList(list);
    ASSERT_EQ(list.commands.size(), 4u);  // start, bet, the left and right bars
    for (std::size_t i = 2; i < 4; ++i) {
        const auto* bar = std::get_if<DrawQuad>(&list.commands[i].item);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->color, camera->outside);
        EXPECT_EQ(bar->sprite, nullptr);
        const float inner = i == 2 ? bar->corners[1].x : bar->corners[0].x;
        EXPECT_FLOAT_EQ(inner, i == 2 ? -320.0f : 320.0f);
        EXPECT_LE(bar->corners[0].y, -568.0f);
        EXPECT_GE(bar->corners[2].y, 568.0f);
    }
    press(568 - 400, 568, 568 - 400, 568);  // on the parked button, under the bar
    press(568, 568, 568, 568);              // on start, inside the design area
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"OnClickStartButton"}));

    engine.setScreenSize(640, 1136);  // the design's own shape
    engine.buildDrawList(list);
    EXPECT_EQ(list.commands.size(), 2u);
}

using DrawTest = EngineTest;

Image& picture(Engine& engine, const std::string& name, int order, float z) {
    GameObject& o = engine.createObject(name);
    o.transform().localPosition = {0, 0, z};
    auto& image = o.addComponent<Image>();
    image.sortingOrder = order;
    return image;
}

TEST_F(DrawTest, OrderIsSortingOrderThenNearerThenTreeOrder) {
    picture(engine, "front", 10, 0).width = 1;
    picture(engine, "coin", 0, -200).width = 2;  // nearer: in front at equal order
    picture(engine, "board", 0, 0).width = 3;
    picture(engine, "board2", 0, 0).width = 4;  // later in the tree: above board
    Image& hidden = picture(engine, "hidden", 50, 0);
    hidden.gameObject().setActive(false);
    DrawList list;
    engine.buildDrawList(list);
    std::vector<float> widths;
    for (const DrawCommand& c : list.commands) {
        const auto& q = std::get<DrawQuad>(c.item);
        widths.push_back(q.corners[1].x - q.corners[0].x);
    }
    EXPECT_EQ(widths, (std::vector<float>{3, 4, 2, 1}));
}

TEST_F(DrawTest, TurningCardProjectionAndParentChain) {
    GameObject& parent = engine.createObject("parent");
    parent.transform().localPosition = {100, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    GameObject& card = engine.createObject("card", &parent);
    card.transform().localPosition = {10, 0, -5};
    auto& image = card.addComponent<Image>();
    image.width = 40;
    image.height = 20;
    struct Case {
        Vec3 euler;
        float width, height;  // signed: negative when mirrored
    };
    for (const Case c :
         {Case{{0, 0, 0}, 80, 40}, Case{{0, 60, 0}, 40, 40}, Case{{0, 180, 0}, -80, 40},
          Case{{60, 0, 0}, 80, 20}, Case{{0, 90, 0}, 0, 40}}) {
        card.transform().localEulerAngles = c.euler;
        Vec2 q[4];
        image.worldCorners(q);
        EXPECT_NEAR(q[1].x - q[0].x, c.width, 1e-3) << c.euler.x << "," << c.euler.y;
        EXPECT_NEAR(q[3].y - q[0].y, c.height, 1e-3) << c.euler.x << "," << c.euler.y;
    }
    EXPECT_EQ(card.transform().position(), (Vec3{120, 0, -5}));
    card.transform().localEulerAngles = {0, 0, 90};  // in-plane quarter turn
    Vec2 q[4];
    image.worldCorners(q);
    EXPECT_NEAR(q[1].y - q[0].y, 80, 1e-3);
    card.transform().setPosition({0, 0, -5});
    EXPECT_NEAR(card.transform().localPosition.x, -50, 1e-4);
}

TEST_F(DrawTest, SpritesUseTheirPivotAndTextItsScaledSize) {
    auto sprite = std::make_shared<services::Sprite>();
    sprite->width = 100;
    sprite->height = 50;
    sprite->pivotX = 0;
    sprite->pivotY = 0;
    GameObject& reel = engine.createObject("reel");
    reel.addComponent<SpriteRenderer>().sprite = sprite;
    reel.transform().localScale = {1, 3, 1};
    auto& label = reel.addComponent<Text>();
    label.text = "WIN";
    label.size = 10;
    DrawList list;
    engine.buildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& quad = std::get<DrawQuad>(list.commands[0].item);
    EXPECT_EQ(quad.corners[0], (Vec2{0, 0}));
    EXPECT_EQ(quad.corners[2], (Vec2{100, 150}));
    EXPECT_FLOAT_EQ(std::get<DrawText>(list.commands[1].item).size, 30);
}

// A display draws a frame again only when its list differs from the last one: an unchanged
// scene must give an equal list every frame, and any change that shows must give a different one.
TEST_F(DrawTest, AnUnchangedSceneGivesAnEqualListAndEveryVisibleChangeADifferentOne) {
    auto sprite = std::make_shared<services::Sprite>();
    sprite->width = 100;
    sprite->height = 50;
    GameObject& panel = engine.createObject("panel");
    auto& image = panel.addComponent<SpriteRenderer>();
    image.sprite = sprite;
    auto& label = panel.addComponent<Text>();
    label.text = "0";
    DrawList shown;
    engine.buildDrawList(shown);
    frames(3);
    DrawList now;
    engine.buildDrawList(now);
    EXPECT_EQ(now, shown);

    const auto twin = std::make_shared<services::Sprite>(*sprite);  // same name, other picture
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"colour", [&] { image.color.a = 0.5f; }},
        {"moved", [&] { panel.transform().localPosition.x += 1; }},
        {"picture", [&] { image.sprite = twin; }},
        {"text", [&] { label.text = "8"; }},
        {"hidden", [&] { image.setEnabled(false); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        engine.buildDrawList(now);
        EXPECT_NE(now, shown) << what;
        shown = now;
    }
}

}  // namespace
}  // namespace nf::engine::testing

namespace nf::engine::testing {
namespace {

TEST_F(DrawTest, TheActivitySpinnerShowsOverEverySceneUntilStopped) {
    ActivitySpinner spinner(engine);
    EXPECT_FALSE(spinner.running());
    spinner.start();
    spinner.start();  // once only
    EXPECT_TRUE(spinner.running());
    frames(1);
    DrawList list;
    engine.buildDrawList(list);
    EXPECT_EQ(list.commands.size(), 1u + ActivitySpinner::Dots::kDots);
    spinner.stop();
    EXPECT_FALSE(spinner.running());
    frames(1);
    engine.buildDrawList(list);
    EXPECT_TRUE(list.commands.empty());
    EXPECT_EQ(engine.find(ActivitySpinner::kObjectName), nullptr);
}

}  // namespace
}  // namespace nf::engine::testing
