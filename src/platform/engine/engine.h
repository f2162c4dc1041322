#pragma once
// Engine: the scene tree, time, scheduler, physics, input dispatch and the draw list of one launch.
// `frame()` is the whole frame, in this order:
//   input (button handlers, script actions, keys) -> start for components not yet started ->
//   fixed physics steps -> update -> due delayed calls, timers and routines -> destroy flush ->
//   render -> pending scene load.
// Object loops run over a snapshot taken when the phase starts: objects created during a phase
// join the next phase; removal happens only at the destroy flush.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/launch.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/screen.h"

namespace nf::engine {

class AudioSource;
class Button;
class Camera;
class Drawable;

class Engine {
  public:
    static constexpr float kMaxDeltaTime =
        1.0f / 3.0f;  // a suspended phone must not replay minutes
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 17;  // catch-up limit (1/3 s of physics)

    explicit Engine(Launch& launch);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Launch& launch() { return launch_; }
    services::Services& services() { return launch_.services(); }

    // --- scenes ---
    void registerScene(SceneInfo info);
    const std::vector<SceneInfo>& scenes() const;
    bool hasScene(std::string_view name) const;
    // Takes effect at the end of the current frame: every object not kept alive is destroyed,
    // the builder makes the new scene, awake runs for its objects. False for an unknown name.
    // Where resources arrive after the start (services().arrival), the load waits at that point
    // until the new scene's files are there; the scene on screen runs on meanwhile.
    bool loadScene(std::string_view name);
    const std::string& activeSceneName() const;
    // The scene whose load waits for its files ("" when none waits).
    std::string_view sceneWaiting() const;

    // --- objects ---
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Copies a template (all components, all children), names the copy name + "(Clone)", makes
    // it active and puts it in the tree at once (findable in the same tick); it gets start and
    // update from the next frame.
    GameObject& instantiate(const GameObject& original, Vec3 position,
                            GameObject* parent = nullptr);
    // Queues removal at the destroy flush of the frame in which the delay has run out.
    void destroy(GameObject& object, float delaySeconds = 0);
    // Moves the object under the persistent root: it survives scene loads.
    void dontDestroyOnLoad(GameObject& object);
    GameObject* resolve(const Handle<GameObject>& h) const { return h.get(); }

    // Scene-wide finds see active objects only (keep-alive objects included).
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        forEachActive([&](GameObject& o) {
            if (!found)
                found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        forEachActive([&](GameObject& o) {
            for (T* c : o.getComponents<T>())
                out.push_back(c);
        });
        return out;
    }
    void forEachActive(const std::function<void(GameObject&)>& fn) const;
    // Roots of the current scene and of the persistent root, in tree order.
    std::vector<GameObject*> roots() const;

    // --- time ---
    float deltaTime() const;  // this frame's time, capped at kMaxDeltaTime
    double time() const;      // sum of deltaTime since the first frame
    std::uint64_t frameCount() const;
    void setTargetFrameRate(int fps);
    int targetFrameRate() const;

    Scheduler& scheduler();

    // --- input and screens ---
    void pushInput(const InputEvent& event);
    // The handler a press at that pixel would call now (empty: it would press nothing); a page
    // asks it in the tap's own event, where only the tap itself may open what it opens.
    std::string handlerAt(int px, int py) const;
    Screen* currentScreen() const;
    // Calls a handler on the current screen as its button would; false (with a warning) when the
    // current scene has none of that name.
    bool invokeHandler(std::string_view name);
    // Called once per frame in the input phase, after the queued events: scripted runs fire
    // their timed handler lines from here.
    void setInputHook(std::function<void()> hook);
    // Whether the player plays by touch (the game then says "tap" and "swipe") or has keys (it
    // names the keys). The platform says how it starts (a phone's browser: touch; a window:
    // keys); from then on a touch makes it touch and a key press makes it keys.
    bool touchInput() const;
    void setTouchInput(bool touch);
    void setScreenSize(int pixelWidth, int pixelHeight);
    int screenWidth() const;
    int screenHeight() const;
    bool quitRequested() const;
    void requestQuit();

    // --- frame ---
    // One frame; while a sound asked to play waits for its file (holdSound), or the frame's
    // drawing waits for a picture still arriving (services::ImageData::arriving), nothing runs
    // and time stands still.
    void frame(float realDeltaSeconds);
    // A player asked to play (or play once on top) before its sound's file arrived: the game is
    // held from the next frame until it has; then the player plays first thing. Stopping the
    // player meanwhile (dropHeldSounds) forgets what it asked.
    void holdSound(AudioSource& player, bool oneShot);
    void dropHeldSounds(const AudioSource& player);
    bool holding() const;
    void setRenderBackend(RenderBackend* backend);  // null: no drawing (headless without shots)
    void buildDrawList(DrawList& out) const;
    Camera* mainCamera() const;
    // Pixel position in the window (origin top-left, y down) to world units through the camera.
    Vec2 screenToWorld(int px, int py) const;
    // The other way: the screen pixel (from the top left) a world point is drawn at.
    Vec2 worldToScreen(Vec3 world) const;
    // Objects alive in the scene and under the persistent root.
    std::size_t liveObjectCount() const;

  private:
    friend class GameObject;
    // Tree bookkeeping GameObject reports to its engine.
    ObjectTable& objectTable();
    void componentAttached(Component& component);
    void objectActivated(GameObject& object);
    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> release(GameObject& object);

    struct DrawKey;
    // What the main camera shows: its centre, half-height and background (the default view when
    // the scene has no camera).
    CameraView cameraView() const;
    void callHook(Component& c, void (Component::*hook)(), const char* what);
    void logError(const std::string& line);
    void logWarning(const std::string& line);
    void applySceneLoad();
    // Tells the arrival what the game waits for ("" nothing), once each time it changes.
    void tellWaiting(std::string_view what);
    // Whether the pending scene's files are there (telling the arrival what waits, once).
    bool pendingSceneArrived();
    // Whether every held sound's file is there; plays them once they all are.
    bool resumeHeldSounds();
    // Whether every picture the list draws can be drawn (telling the arrival what waits).
    bool picturesReady(const DrawList& list);
    // Draws the frame unless a picture it shows is still arriving (the frame is held then),
    // then loads a pending scene.
    void drawFrame();
    std::unique_ptr<GameObject> copyTree(const GameObject& original, GameObject* parent);
    void removeTree(GameObject& object);
    static void collectTree(GameObject& object, std::vector<GameObject*>& out);
    void flushDestroyed();
    void awakeTree(GameObject& object);
    void wake(const std::vector<Component*>& pending);
    void collectActive(GameObject& object, std::vector<Component*>& out) const;
    void snapshotComponents();
    static bool runnable(const Component& c);
    GameObject* findFirst(const std::function<bool(const GameObject&)>& match) const;
    Button* buttonAt(int px, int py) const;
    void dispatchInput();
    void stepPhysics();
    void collectDrawables(std::vector<DrawKey>& out) const;
    // The bars over what the view shows beyond the camera's design area, last in the list.
    void addOutsideBars(DrawList& out) const;
    static bool outsideDesign(const CameraView& view, Vec2 world);

    struct Impl;
    Launch& launch_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nf::engine
