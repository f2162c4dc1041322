#pragma once
// The engine's private parts, shared by the files that implement Engine (engine.cpp: scenes,
// objects, components, finds, time, physics and the frame; engine_input.cpp: input, screens and
// the pointer's mapping; engine_draw.cpp: the camera and the draw list). Not for anyone else.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/design_screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_scheduler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_table.h"
#include "platform/engine/rigid_body.h"

namespace nf::engine {

namespace engine_detail {

// Sums of float frame times: a hair of slack so a delay of 0.5 made of 30 frames of 1/60 s
// is due on the 30th frame.
constexpr double kTimeSlack = 1e-6;
constexpr int kDefaultTargetFrameRate = 60;
constexpr int kDesignWidth = DesignScreen::kWidth;
constexpr int kDesignHeight = DesignScreen::kHeight;
constexpr float kDefaultOrthographicSize = kDesignHeight / 2.0f;

// Depth-first over the active objects of a tree (an inactive object hides its children).
inline void visitActive(const GameObject& object, const std::function<void(GameObject&)>& fn) {
    if (!object.activeSelf())
        return;
    fn(const_cast<GameObject&>(object));
    for (const auto& child : object.children())
        visitActive(*child, fn);
}

inline GameObject* findActive(const GameObject& object,
                              const std::function<bool(const GameObject&)>& match) {
    if (!object.activeSelf())
        return nullptr;
    if (match(object))
        return const_cast<GameObject*>(&object);
    for (const auto& child : object.children())
        if (GameObject* found = findActive(*child, match))
            return found;
    return nullptr;
}

}  // namespace engine_detail

// Draw order of one drawable: sortingOrder, then the nearer (smaller z) in front, then tree order.
struct Engine::DrawKey {
    int order;
    float z;
    std::size_t tree;
    const Drawable* drawable;
    bool operator<(const DrawKey& o) const {
        if (order != o.order)
            return order < o.order;
        if (z != o.z)
            return z > o.z;
        return tree < o.tree;
    }
};

struct Engine::Impl {
    ObjectTable table;
    std::vector<SceneInfo> scenes;
    std::string activeScene;
    std::string pendingScene;
    bool scenePending = false;
    // What the arrival was last told the game waits for ("" nothing).
    std::string waitingFor;
    // Players that asked to play before their sound's file arrived, in the order they asked.
    struct HeldSound {
        Handle<GameObject> object;
        AudioSource* player = nullptr;
        bool oneShot = false;
        std::string path;
    };
    std::vector<HeldSound> heldSounds;
    // A frame whose drawing met a picture still on its way: it is drawn once the picture has
    // come, and until then no time passes.
    bool frameHeld = false;

    std::vector<std::unique_ptr<GameObject>> sceneRoots;
    std::vector<std::unique_ptr<GameObject>> persistentRoots;

    FrameScheduler scheduler;

    float deltaTime = 0;
    double time = 0;
    std::uint64_t frameCount = 0;
    int targetFrameRate = engine_detail::kDefaultTargetFrameRate;
    double fixedAccumulator = 0;

    std::vector<InputEvent> input;
    std::vector<InputEvent> inputWork;
    std::function<void()> inputHook;
    Handle<GameObject> pressed;
    bool touchInput = false;
    int screenWidth = engine_detail::kDesignWidth;
    int screenHeight = engine_detail::kDesignHeight;
    bool quit = false;

    RenderBackend* backend = nullptr;
    DrawList drawList;

    int deferAwake = 0;  // > 0 while a scene builder or a copy is being made
    std::vector<Handle<GameObject>> destroyQueue;
    std::vector<Handle<GameObject>> destroyWork;

    // Reused every frame so the frame path does not allocate once warmed up.
    std::vector<Component*> snapshot;
    std::vector<RigidBody*> bodies;
    mutable std::vector<DrawKey> drawKeys;
};

}  // namespace nf::engine
