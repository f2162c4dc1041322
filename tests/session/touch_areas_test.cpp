// The touch areas of every screen, with the built pictures: every button a player can reach is at
// least 85 design units (48 dp on a phone 360 dp wide) across and high, and no two reachable
// buttons' areas overlap where presses reach them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/services/local_test_store.h"
#include "platform/services/settable_network.h"
#include "play_fixture.h"

namespace nf::session::testing {
namespace {

// Loads screen after screen of the game with its real pictures, works out which buttons a press
// can reach and checks their size and spacing. Arcade wires the engine to fake services, moves
// through scenes by frames and handler calls, and turns the live object tree into a list of Areas
// that checkAreas judges. Those are snapshots of world edges, so the list is taken again after
// each change of screen. One Arcade serves the whole test, and later states build on the presses
// before them.
struct Area {
    std::string name;
    float left, bottom, right, top;
    int order;
    // What of the area presses reach: a picture above that catches presses (the bingo panel
    // over the deck) takes its part.
    float reachBottom = 0, reachTop = 0;
};

// The whole game, with the built pictures.
struct Arcade {
    // The services come before launch and engine because those are handed pointers to them.
    // Members are destroyed in reverse order, so the engine goes first and the log and clock last.
    services::CaptureLog log;
    services::FakeClock clock{*services::DateTime::parseIso("2027-01-02 13:05:09")};
    services::MtRandom random{11};
    shell::testing::TestAudio audio;
    services::SqlitePrefsStore prefs{std::string(services::SqlitePrefsStore::kInMemory), clock,
                                     log};
    services::LocalTestStore store{prefs, log};
    services::SettableNetwork network{true};
    std::unique_ptr<sdl::SdlResources> resources;
    std::unique_ptr<engine::Launch> launch;
    std::unique_ptr<engine::Engine> engine;

    Arcade() {
        const char* root = std::getenv("NINEFOLD_RESOURCES");
        // A constructor cannot use the ASSERT macros, which return from the function, so a missing
        // variable is recorded as a failure and "." stands in to avoid building a string from
        // null.
        EXPECT_NE(root, nullptr) << "NINEFOLD_RESOURCES must point at the built resources";
        resources = std::make_unique<sdl::SdlResources>(root ? root : ".", &log);
        services::Services s;
        s.log = &log;
        s.clock = &clock;
        s.random = &random;
        s.resources = resources.get();
        s.audio = &audio;
        s.prefs = &prefs;
        s.network = &network;
        s.purchases = &store;
        launch = std::make_unique<engine::Launch>(s);
        engine = std::make_unique<engine::Engine>(*launch);
        app::registerGameScenes(*engine);
        engine->loadScene(shell::ShellScenes::kStartupScene);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(Cabinet::kFrame);
    }
    void open(std::string_view scene) {
        engine->loadScene(scene);
        frames(90);
        // A failed ASSERT leaves open() alone; the calling test goes on to its next line.
        ASSERT_EQ(engine->activeSceneName(), scene);
    }
    bool press(std::string_view handler) { return engine->invokeHandler(handler); }
    record::GameScreenState& rec() { return launch->state<record::GameScreenState>(); }

    // The buttons a press can reach now: shown, and not under a picture that catches presses.
    std::vector<Area> reachable() {
        std::vector<Area> buttons, covers;
        // The lambda takes itself as self because it cannot name itself while being defined.
        // Returning at an inactive object skips its children as well, so a closed panel adds
        // neither buttons nor covers.
        auto visit = [&](auto& self, engine::GameObject& o) -> void {
            if (!o.activeSelf())
                return;
            auto* image = o.getComponent<engine::Image>();
            if (image && image->enabled()) {
                engine::Vec2 c[4];
                image->worldCorners(c);
                Area a{o.name(),
                       std::min(c[0].x, c[2].x),
                       std::min(c[0].y, c[2].y),
                       std::max(c[0].x, c[2].x),
                       std::max(c[0].y, c[2].y),
                       image->sortingOrder};
                auto* button = o.getComponent<engine::Button>();
                // A disabled button falls through to the next branch, where its picture still
                // counts as a cover if it catches presses.
                if (button && button->enabled()) {
                    const engine::Vec2 t = button->touchSize;
                    // The touch size is centred on the object's world position and is not scaled
                    // by the matrix: 100 x 90 at (200, 50) gives 150 to 250 across and 5 to 95 up.
                    if (t.x > 0 && t.y > 0) {  // its own area instead of the picture
                        const engine::Affine m = o.transform().worldMatrix();
                        a.left = m.tx - t.x / 2;
                        a.right = m.tx + t.x / 2;
                        a.bottom = m.ty - t.y / 2;
                        a.top = m.ty + t.y / 2;
                    }
                    buttons.push_back(a);
                } else if (image->raycastTarget) {
                    covers.push_back(a);
                }
            }
            for (const auto& child : o.children())
                self(self, *child);
        };
        for (engine::GameObject* root : engine->roots())
            visit(visit, *root);
        // A button is dropped when its centre lies inside a cover of higher sorting order; at
        // equal order it stays.
        std::erase_if(buttons, [&](const Area& b) {
            const float x = (b.left + b.right) / 2, y = (b.bottom + b.top) / 2;
            return std::any_of(covers.begin(), covers.end(), [&](const Area& c) {
                return c.order > b.order && x > c.left && x < c.right && y > c.bottom && y < c.top;
            });
        });
        // Trims the buttons that are left, by height alone, so a cover counts here just when it
        // spans the button's full width. With a button from 0 to 100 and a cover from 60 to 200,
        // the centre at 50 is free and reachTop becomes 60.
        for (Area& b : buttons) {
            b.reachBottom = b.bottom;
            b.reachTop = b.top;
            for (const Area& c : covers) {
                if (c.order <= b.order || c.left > b.left || c.right < b.right)
                    continue;
                if (c.bottom > b.reachBottom && c.bottom < b.reachTop)
                    b.reachTop = c.bottom;
                if (c.top > b.reachBottom && c.top < b.reachTop)
                    b.reachBottom = c.top;
            }
        }
        return buttons;
    }
};

constexpr float kMinTouch = 85;

void checkAreas(const std::vector<Area>& buttons, const std::string& where) {
    SCOPED_TRACE(where);
    // Without this an empty list would pass, since both loops below would have nothing to check.
    EXPECT_FALSE(buttons.empty());
    for (const Area& a : buttons) {
        EXPECT_GE(a.right - a.left, kMinTouch) << a.name << " is too narrow";
        EXPECT_GE(a.top - a.bottom, kMinTouch) << a.name << " is too low";
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Area& a = buttons[i];
            const Area& b = buttons[j];
            // Negative values mean a gap. Spans 0 to 100 and 90 to 180 share 10 units, which fails
            // if the heights also share more than 0.5; edges that merely touch pass.
            const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
            const float h =
                std::min(a.reachTop, b.reachTop) - std::max(a.reachBottom, b.reachBottom);
            EXPECT_FALSE(w > 0.5f && h > 0.5f) << a.name << " and " << b.name << " overlap";
        }
}

TEST(TouchAreas, EveryReachableButtonIsLargeEnoughAndNoneOverlap) {
    Arcade a;
    for (const char* scene : {"TitleScreen", "OtherAppScreen", "MydataScreen", "ShopScreen"}) {
        a.open(scene);
        checkAreas(a.reachable(), scene);
    }
    a.open("GameScreen");
    checkAreas(a.reachable(), "play");
    ASSERT_TRUE(a.press("OnClickHelpButton"));
    a.frames(2);
    checkAreas(a.reachable(), "help");
    ASSERT_TRUE(a.press("OnClickSettingsButton"));
    a.frames(2);
    checkAreas(a.reachable(), "settings");
    // Settings was opened on top of help, so both are closed to get back to the plain play screen
    // before the bingo card opens.
    ASSERT_TRUE(a.press("OnClickSettingsCloseButton"));
    ASSERT_TRUE(a.press("OnClickHelpCloseButton"));
    a.frames(2);
    ASSERT_TRUE(a.press("OnClickBingoButton"));
    a.frames(60);
    checkAreas(a.reachable(), "bingo card");
    ASSERT_TRUE(a.press("OnClickBingoRetButton"));
    a.frames(60);
    // Writes the win straight into the state, so double-up can be entered without playing a hand
    // for it.
    a.rec().win = 40;
    ASSERT_TRUE(a.press("OnClickdoubleButton"));
    a.frames(64);
    ASSERT_TRUE(a.press("OnClickChallengeButton"));
    a.frames(12);
    checkAreas(a.reachable(), "double-up");
}

}  // namespace
}  // namespace nf::session::testing
