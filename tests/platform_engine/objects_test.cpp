#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/sprite_renderer.h"

namespace nf::engine::testing {
namespace {

using ObjectsTest = EngineTest;

TEST_F(ObjectsTest, InstantiateCopiesTheTreeNamedCloneAndFindableAtOnce) {
    GameObject& piece = engine.createObject("piece");
    piece.setActive(false);  // a template: an inactive object of the scene, never woken
    piece.setTag("Piece");
    piece.addComponent<Probe>();
    piece.addComponent<SpriteRenderer>().sortingOrder = 5;
    engine.createObject("wing", &piece).setActive(false);
    frames(1);
    EXPECT_FALSE(probes().has("piece.awake"));

    GameObject& copy = engine.instantiate(piece, {10, 20, -200});
    EXPECT_EQ(copy.name(), "piece(Clone)");
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.tag(), "Piece");
    EXPECT_EQ(copy.transform().position(), (Vec3{10, 20, -200}));
    ASSERT_NE(copy.getComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(copy.getComponent<SpriteRenderer>()->sortingOrder, 5);
    ASSERT_NE(copy.findChild("wing"), nullptr);
    EXPECT_FALSE(copy.findChild("wing")->activeSelf());  // children keep their own flags
    EXPECT_EQ(engine.find("piece(Clone)"), &copy);       // same tick
    EXPECT_EQ(engine.findWithTag("Piece"), &copy);       // the template is inactive
    EXPECT_TRUE(probes().has("piece(Clone).awake"));
    EXPECT_FALSE(probes().has("piece(Clone).start"));

    frames(1);
    EXPECT_EQ(probes().count("piece(Clone).start"), 1);
    EXPECT_EQ(probes().count("piece(Clone).update"), 1);
    EXPECT_FALSE(probes().has("piece.update"));
}

TEST_F(ObjectsTest, DestroyedObjectsRunAndStayFindableUntilTheirFlush) {
    GameObject& a = probe("a");
    GameObject& b = probe("b");
    const Handle<GameObject> ha = a.handle(), hb = b.handle();
    frames(1);

    engine.destroy(a);        // this frame's flush
    engine.destroy(b, 0.5f);  // the flush of the frame in which 0.5 s have passed
    EXPECT_TRUE(a.destroyPending());
    EXPECT_EQ(engine.find("a"), &a);
    frames(1);
    EXPECT_FALSE(ha);
    EXPECT_EQ(engine.find("a"), nullptr);
    EXPECT_EQ(probes().count("a.destroy"), 1);
    EXPECT_EQ(probes().count("a.update"), 2);  // it ran in the frame it was removed

    probes().events.clear();
    frames(28);  // 29 frames of 1/60 s since the destroy: not yet half a second
    EXPECT_TRUE(hb);
    EXPECT_EQ(engine.find("b"), hb.get());
    EXPECT_EQ(probes().count("b.update"), 28);
    frames(1);  // the 30th frame: 0.5 s
    EXPECT_FALSE(hb);
    EXPECT_EQ(probes().count("b.update"), 29);
    EXPECT_EQ(probes().count("b.destroy"), 1);
}

TEST_F(ObjectsTest, DestroyingAParentTakesItsChildrenAndTheirHandles) {
    GameObject& parent = probe("parent");
    GameObject& child = probe("child", &parent);
    const Handle<GameObject> hc = child.handle();
    const Handle<Probe> probeHandle = handleOf(*child.getComponent<Probe>());
    frames(1);
    EXPECT_EQ(probeHandle.get(), child.getComponent<Probe>());
    engine.destroy(parent);
    frames(1);
    EXPECT_FALSE(hc);
    EXPECT_EQ(probeHandle.get(), nullptr);
    EXPECT_TRUE(probes().has("child.destroy"));
    // A new object reusing the slot does not answer the old handle.
    GameObject& fresh = engine.createObject("fresh");
    EXPECT_FALSE(hc);
    EXPECT_EQ(fresh.handle().get(), &fresh);
}

TEST_F(ObjectsTest, SceneFindsSeeActiveObjectsOnlyChildFindsSeeAll) {
    GameObject& root = engine.createObject("root");
    GameObject& shown = engine.createObject("coin", &root);
    shown.setTag("Coin");
    GameObject& hidden = engine.createObject("hidden", &root);
    hidden.setTag("Coin");
    hidden.setActive(false);
    GameObject& underHidden = engine.createObject("deep", &hidden);
    GameObject& kept = engine.createObject("kept");
    kept.setTag("Coin");
    engine.dontDestroyOnLoad(kept);

    EXPECT_EQ(engine.find("coin"), &shown);
    EXPECT_EQ(engine.find("hidden"), nullptr);
    EXPECT_EQ(engine.find("deep"), nullptr);  // active itself, but under an inactive parent
    EXPECT_EQ(root.findChild("hidden"), &hidden);
    EXPECT_EQ(hidden.findChild("deep"), &underHidden);
    EXPECT_EQ(root.findChild("deep"), nullptr);  // direct children only
    EXPECT_EQ(engine.findAllWithTag("Coin"), (std::vector<GameObject*>{&shown, &kept}));
    EXPECT_EQ(engine.find("kept"), &kept);
}

struct SceneProbeState {
    Handle<GameObject> sibling;
    int builds = 0;
};

// awake of "first" looks for "second", made after it by the same builder.
class SiblingFinder : public ComponentOf<SiblingFinder> {
  public:
    void awake() override {
        launch().state<SceneProbeState>().sibling = engine().find("second")->handle();
    }
};

void buildPlay(Engine& engine) {
    ++engine.launch().state<SceneProbeState>().builds;
    GameObject& first = engine.createObject("first");
    first.addComponent<SiblingFinder>();
    first.addComponent<Probe>();
    engine.createObject("second").addComponent<Probe>();
}

// Asks for the play scene during its update, as a start button's handler would.
class Leaver : public ComponentOf<Leaver> {
  public:
    void update() override {
        if (leave)
            engine().loadScene("GameScreen");
        leave = false;
    }
    bool leave = false;
};

// Keeps its object for the whole launch from its awake, as the sound manager does.
class KeepSelf : public ComponentOf<KeepSelf> {
  public:
    void awake() override { engine().dontDestroyOnLoad(gameObject()); }
};

void buildStartup(Engine& engine) {
    engine.createObject("manager").addComponent<KeepSelf>();
    engine.createObject("afterManager").addComponent<Probe>();
}

void buildTitle(Engine& engine) {
    GameObject& title = engine.createObject("title");
    title.addComponent<Leaver>();
    title.addComponent<Probe>();
}

TEST_F(ObjectsTest, SceneLoadKeepsKeepAliveObjectsAndWakesTheNewSceneAfterItsBuilder) {
    engine.registerScene({"TitleScreen", &buildTitle, {}});
    engine.registerScene({"GameScreen", &buildPlay, {}});
    EXPECT_FALSE(engine.loadScene("NoSuchScene"));
    EXPECT_TRUE(log.contains("NoSuchScene"));

    ASSERT_TRUE(engine.loadScene("TitleScreen"));
    frames(1);  // asked for between frames: built before this frame runs
    EXPECT_EQ(engine.activeSceneName(), "TitleScreen");
    EXPECT_EQ(probes().count("title.update"), 1);
    GameObject& manager = probe("manager");
    engine.dontDestroyOnLoad(manager);
    const Handle<GameObject> title = engine.find("title")->handle();
    frames(1);

    probes().events.clear();
    title.get()->getComponent<Leaver>()->leave = true;
    frames(1);
    // The rest of the frame still ran on the old scene, then it went.
    EXPECT_EQ(probes().count("title.update"), 1);
    EXPECT_FALSE(title);
    EXPECT_TRUE(probes().has("title.destroy"));
    EXPECT_FALSE(probes().has("manager.destroy"));
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
    EXPECT_EQ(launch.state<SceneProbeState>().builds, 1);
    EXPECT_EQ(launch.state<SceneProbeState>().sibling.get(), engine.find("second"));
    EXPECT_TRUE(probes().has("first.awake"));
    EXPECT_FALSE(probes().has("first.start"));  // the new scene starts in the next frame
    frames(1);
    EXPECT_TRUE(probes().has("first.start"));
    EXPECT_EQ(engine.find("manager"), &manager);
    EXPECT_EQ(probes().count("manager.update"), 2);
}

TEST_F(ObjectsTest, AnAwakeThatKeepsItsObjectAliveDoesNotHideTheNextObjectFromTheSweep) {
    engine.registerScene({"Startup", &buildStartup, {}});
    engine.registerScene({"TitleScreen", &buildTitle, {}});
    engine.loadScene("Startup");
    frames(1);
    EXPECT_TRUE(probes().has("afterManager.awake"));
    engine.loadScene("TitleScreen");
    frames(1);
    EXPECT_NE(engine.find("manager"), nullptr);
    EXPECT_EQ(engine.find("afterManager"), nullptr);
}

TEST_F(ObjectsTest, ObjectsCreatedInactiveWakeWhenFirstShown) {
    GameObject& panel = engine.createObject("panel");
    panel.setActive(false);
    panel.addComponent<Probe>();
    frames(2);
    EXPECT_TRUE(probes().events.empty());
    panel.setActive(true);
    EXPECT_EQ(probes().events, (std::vector<std::string>{"panel.awake"}));
    engine.frame(0);  // no physics step in a frame of no time
    EXPECT_EQ(probes().events,
              (std::vector<std::string>{"panel.awake", "panel.start", "panel.update"}));
    panel.setActive(false);
    frames(1);
    panel.setActive(true);
    EXPECT_EQ(probes().count("panel.awake"), 1);
}

}  // namespace
}  // namespace nf::engine::testing
