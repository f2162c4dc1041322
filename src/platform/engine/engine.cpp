#include "platform/engine/engine.h"

#include "platform/engine/engine_impl.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <variant>

#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/drawable.h"
#include "platform/engine/frame_scheduler.h"
#include "platform/engine/image.h"
#include "platform/engine/rigid_body.h"
#include "platform/services/audio_output.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/resource_arrival.h"
#include "platform/services/resources.h"

namespace nf::engine {

using namespace engine_detail;

// The error sink captures this, which holds because the scheduler lives in impl_, owned by this
// engine, and an Engine cannot be copied.
Engine::Engine(Launch& launch) : launch_(launch), impl_(std::make_unique<Impl>()) {
    impl_->scheduler.setErrorSink([this](const std::string& line) { logError(line); });
}

Engine::~Engine() {
    // Everything goes with onDestroy, while the engine can still answer the hooks.
    impl_->scenePending = false;
    // Both lists are tested again on each pass because an onDestroy hook may create new roots; the
    // loop ends when neither has one left. Scene roots go before persistent ones.
    while (!impl_->sceneRoots.empty() || !impl_->persistentRoots.empty()) {
        auto& roots = !impl_->sceneRoots.empty() ? impl_->sceneRoots : impl_->persistentRoots;
        GameObject& root = *roots.back();
        removeTree(root);
    }
    // Cleared last, so the onDestroy hooks above could still reach a working scheduler.
    impl_->scheduler.clear();
}

// ---------------------------------------------------------------------------------------------
// Hook calls: an exception thrown by game code is logged and goes no further than its hook.

void Engine::callHook(Component& c, void (Component::*hook)(), const char* what) {
    // The component's object name is read in the handlers, after the hook has run, so the object
    // must still exist then. Callers set awoken_ or started_ before calling, so a hook that throws
    // is not tried again.
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        logError(c.gameObject().name() + "." + what + ": " + e.what());
    } catch (...) {
        logError(c.gameObject().name() + "." + what + ": unknown exception");
    }
}

void Engine::logError(const std::string& line) {
    // Logging is optional: without a log service the line is dropped.
    if (services::Log* log = services().log)
        log->error(line);
}

void Engine::logWarning(const std::string& line) {
    if (services::Log* log = services().log)
        log->warning(line);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::registerScene(SceneInfo info) {
    for (SceneInfo& existing : impl_->scenes) {
        // A second registration under the same name replaces the first in place, so the list keeps
        // its order and holds one entry per name.
        if (existing.name == info.name) {
            existing = std::move(info);
            return;
        }
    }
    impl_->scenes.push_back(std::move(info));
}

const std::vector<SceneInfo>& Engine::scenes() const {
    return impl_->scenes;
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(impl_->scenes.begin(), impl_->scenes.end(),
                       [&](const SceneInfo& s) { return s.name == name; });
}

bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        logWarning("Scene not found: " + std::string(name));
        return false;
    }
    // Only a request is stored here, so the calling hook's own object survives the call. A later
    // request before the load overwrites this one, and the last name wins.
    impl_->pendingScene = std::string(name);
    impl_->scenePending = true;
    return true;
}

const std::string& Engine::activeSceneName() const {
    return impl_->activeScene;
}

std::string_view Engine::sceneWaiting() const {
    return impl_->scenePending && impl_->waitingFor == impl_->pendingScene
               ? std::string_view(impl_->pendingScene)
               : std::string_view();
}

void Engine::tellWaiting(std::string_view what) {
    services::ResourceArrival* arrival = services().arrival;
    if (arrival == nullptr || impl_->waitingFor == what)
        return;
    impl_->waitingFor = std::string(what);
    arrival->waitingFor(what);
}

bool Engine::pendingSceneArrived() {
    services::ResourceArrival* arrival = services().arrival;
    if (arrival == nullptr)
        return true;
    if (!arrival->sceneArrived(impl_->pendingScene)) {
        tellWaiting(impl_->pendingScene);
        return false;
    }
    tellWaiting("");
    return true;
}

void Engine::applySceneLoad() {
    // Lowered before any hook runs: a loadScene made from onDestroy, the builder or awake raises
    // it again and is served at the next check in frame().
    impl_->scenePending = false;
    // A local copy, because those same hooks may overwrite pendingScene while this load still
    // needs the name.
    const std::string name = impl_->pendingScene;
    // Every object not kept alive goes, with its scheduled work.
    while (!impl_->sceneRoots.empty())
        removeTree(*impl_->sceneRoots.back());
    impl_->scheduler.dropOrphans();
    impl_->pressed = {};
    impl_->activeScene = name;
    // With no entry or no builder the load ends here: the old scene is gone, the new name is
    // active and the scene stays empty.
    const auto it = std::find_if(impl_->scenes.begin(), impl_->scenes.end(),
                                 [&](const SceneInfo& s) { return s.name == name; });
    if (it == impl_->scenes.end() || it->build == nullptr)
        return;
    // awake waits until the builder has made every object, so it can find its siblings.
    ++impl_->deferAwake;
    // A std::exception from the builder ends the build but not the load: the objects made up to
    // that point stay in the tree and are woken below.
    try {
        it->build(*this);
    } catch (const std::exception& e) {
        logError("Scene " + name + " could not be built: " + e.what());
    }
    --impl_->deferAwake;
    // One snapshot of every component first: an awake that moves its object under the persistent
    // root (the sound manager does) must not make the sweep skip the object after it.
    std::vector<Component*> pending;
    for (const auto& root : impl_->sceneRoots)
        collectActive(*root, pending);
    for (const auto& root : impl_->persistentRoots)
        collectActive(*root, pending);
    wake(pending);
}

// Both conditions are tested just before each call, since an earlier awake in the list may have
// switched a later object off; that one stays asleep until it is activated. The flag is set before
// the hook so that an awake which activates its own object does not run a second time.
void Engine::wake(const std::vector<Component*>& pending) {
    for (Component* c : pending) {
        if (c->awoken_ || !c->gameObject().activeInHierarchy())
            continue;
        c->awoken_ = true;
        callHook(*c, &Component::awake, "awake");
    }
}

// ---------------------------------------------------------------------------------------------
// Objects

ObjectTable& Engine::objectTable() {
    return impl_->table;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // The reference stays valid after the move: ownership passes to a list, but the object keeps
    // its heap address.
    GameObject& ref = *object;
    adopt(std::move(object), parent);
    return ref;
}

void Engine::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    // The keep-alive flag counts only for an object without a parent; a child lives and dies with
    // its root. Nothing is woken here, so callers that need awake must ask for it afterwards.
    object->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else if (object->keepAlive_) {
        impl_->persistentRoots.push_back(std::move(object));
    } else {
        impl_->sceneRoots.push_back(std::move(object));
    }
}

// Takes the object out of the list that owns it and hands ownership to the caller, leaving parent_
// unchanged. The erase keeps the siblings in order, which is the tree order that hooks and drawing
// follow. The result is empty if no list holds the object.
std::unique_ptr<GameObject> Engine::release(GameObject& object) {
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        std::unique_ptr<GameObject> out;
        auto it =
            std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
        if (it != list.end()) {
            out = std::move(*it);
            list.erase(it);
        }
        return out;
    };
    if (object.parent_ != nullptr)
        return take(object.parent_->children_);
    if (auto out = take(impl_->sceneRoots))
        return out;
    return take(impl_->persistentRoots);
}

std::unique_ptr<GameObject> Engine::copyTree(const GameObject& original, GameObject* parent) {
    // Each child is copied recursively with its own active flag and local transform. keepAlive_
    // and destroyAt_ are not carried over, so a copy does not inherit a pending removal. The
    // result is not in the tree until adopt is called.
    auto copy = std::make_unique<GameObject>(*this, original.name());
    copy->tag_ = original.tag_;
    copy->active_ = original.active_;
    copy->parent_ = parent;
    copy->transform_.localPosition = original.transform_.localPosition;
    copy->transform_.localEulerAngles = original.transform_.localEulerAngles;
    copy->transform_.localScale = original.transform_.localScale;
    for (const auto& c : original.components_)
        copy->attach(c->clone());
    for (const auto& child : original.children_)
        copy->children_.push_back(copyTree(*child, copy.get()));
    return copy;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
    // A counter rather than a flag: inside a scene builder it goes from 1 to 2 and back to 1, so
    // components attached later in that builder still wait.
    ++impl_->deferAwake;
    std::unique_ptr<GameObject> copy = copyTree(original, parent);
    copy->name_ += "(Clone)";
    // Templates may be kept inactive, so the copy's root is switched on directly; inactive
    // children stay inactive. Position is set before awakeTree, so awake already sees the final
    // place. Under an inactive parent the copy is not woken yet.
    copy->active_ = true;
    GameObject& ref = *copy;
    adopt(std::move(copy), parent);
    ref.transform_.setPosition(position);
    --impl_->deferAwake;
    // The whole copy exists before any of its components wakes.
    awakeTree(ref);
    return ref;
}

void Engine::destroy(GameObject& object, float delaySeconds) {
    // The earliest request wins. At time 10, a delay of 5 sets 15, a further call with delay 1
    // moves it to 11, and one with delay 3 changes nothing. A negative destroyAt_ means no removal
    // is set. Each call queues another handle; the flush copes with the duplicates.
    const double at = impl_->time + (delaySeconds > 0 ? delaySeconds : 0);
    if (object.destroyAt_ < 0 || at < object.destroyAt_)
        object.destroyAt_ = at;
    impl_->destroyQueue.push_back(object.handle());
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // Only roots can be kept alive, so calling this on a child keeps its whole tree, siblings
    // included.
    GameObject* root = &object;
    while (root->parent_ != nullptr)
        root = root->parent_;
    if (root->keepAlive_)
        return;
    std::unique_ptr<GameObject> owned = release(*root);
    // Must be set before adopt, which picks the persistent list by this flag.
    root->keepAlive_ = true;
    adopt(std::move(owned), nullptr);
}

void Engine::removeTree(GameObject& object) {
    // onDestroy for every woken component of the tree, parents first; then the tree goes at once.
    std::vector<GameObject*> order;
    // The list is fixed before any hook runs, so onDestroy may change the child lists without
    // upsetting the walk. The component loop goes by index because a hook may attach a component
    // and make the vector reallocate.
    collectTree(object, order);
    for (GameObject* o : order) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component that is disabled or on an inactive object still gets onDestroy if it
            // once woke; one that never woke gets neither hook.
            if (c.awoken_)
                callHook(c, &Component::onDestroy, "onDestroy");
        }
    }
    // The tree leaves its list before it is freed, so no list holds a half-destroyed object while
    // the destructors run.
    std::unique_ptr<GameObject> owned = release(object);
    owned.reset();
}

void Engine::collectTree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents come before their children, and inactive objects are included, unlike in
    // collectActive.
    out.push_back(&object);
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        collectTree(*object.children_[i], out);
}

void Engine::flushDestroyed() {
    // Removal of one object may queue others (onDestroy); those due now go in the same flush.
    bool removed = true;
    // Objects not yet due go back into the queue, so an empty queue cannot be the only end
    // condition: a pass that removes nothing also stops the loop. If A is due at 10 and its
    // onDestroy destroys B without delay, B enters the queue during the first pass and goes in the
    // second.
    while (removed && !impl_->destroyQueue.empty()) {
        removed = false;
        impl_->destroyWork.clear();
        // The swap lets hooks push to destroyQueue while destroyWork is being walked.
        std::swap(impl_->destroyWork, impl_->destroyQueue);
        for (const Handle<GameObject>& h : impl_->destroyWork) {
            GameObject* o = h.get();
            // The object has already gone, through a duplicate request or along with a parent's
            // tree.
            if (o == nullptr)
                continue;
            // The slack absorbs rounding in the summed frame times, so an object is not held a
            // frame longer for a tiny shortfall.
            if (o->destroyAt_ <= impl_->time + kTimeSlack) {
                removeTree(*o);
                removed = true;
            } else {
                impl_->destroyQueue.push_back(h);
            }
        }
    }
    // Drop duplicates of objects that are gone so the queue does not grow.
    std::erase_if(impl_->destroyQueue, [](const Handle<GameObject>& h) { return !h; });
    impl_->scheduler.dropOrphans();
}

// ---------------------------------------------------------------------------------------------
// awake and the tree walks

void Engine::componentAttached(Component& component) {
    // Outside a build or copy, a component attached to an active object wakes at once. On an
    // inactive object it waits for objectActivated; during a build or copy, for the sweep that
    // follows.
    if (impl_->deferAwake > 0 || component.awoken_)
        return;
    if (!component.gameObject().activeInHierarchy())
        return;
    component.awoken_ = true;
    callHook(component, &Component::awake, "awake");
}

void Engine::objectActivated(GameObject& object) {
    if (impl_->deferAwake > 0)
        return;
    awakeTree(object);
}

void Engine::awakeTree(GameObject& object) {
    std::vector<Component*> pending;
    collectActive(object, pending);
    wake(pending);
}

void Engine::collectActive(GameObject& object, std::vector<Component*>& out) const {
    // An inactive object hides its whole subtree. Ancestors of the starting object are not looked
    // at, and disabled components are included, so callers test activeInHierarchy or runnable
    // before calling a hook. As a result a disabled component still gets awake, but not start or
    // update.
    if (!object.active_)
        return;
    for (const auto& c : object.components_)
        out.push_back(c.get());
    for (const auto& child : object.children_)
        collectActive(*child, out);
}

void Engine::snapshotComponents() {
    // One shared buffer, reused to save allocations. A new call replaces its contents, so hooks
    // must not trigger another snapshot while a loop is walking it.
    impl_->snapshot.clear();
    for (const auto& root : impl_->sceneRoots)
        collectActive(*root, impl_->snapshot);
    for (const auto& root : impl_->persistentRoots)
        collectActive(*root, impl_->snapshot);
}

bool Engine::runnable(const Component& c) {
    return c.enabled_ && c.awoken_ && c.gameObject().activeInHierarchy();
}

void Engine::forEachActive(const std::function<void(GameObject&)>& fn) const {
    // This walks the live lists, not a snapshot, so fn must not add or remove objects.
    for (const auto& root : impl_->sceneRoots)
        visitActive(*root, fn);
    for (const auto& root : impl_->persistentRoots)
        visitActive(*root, fn);
}

GameObject* Engine::findFirst(const std::function<bool(const GameObject&)>& match) const {
    // A match in the current scene takes precedence over one under the persistent roots.
    for (const auto& root : impl_->sceneRoots)
        if (GameObject* found = findActive(*root, match))
            return found;
    for (const auto& root : impl_->persistentRoots)
        if (GameObject* found = findActive(*root, match))
            return found;
    return nullptr;
}

GameObject* Engine::find(std::string_view name) const {
    return findFirst([&](const GameObject& o) { return o.name() == name; });
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    return findFirst([&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachActive([&](GameObject& o) {
        if (o.tag() == tag)
            out.push_back(&o);
    });
    return out;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    // Inactive roots are listed too, unlike in the finds above.
    for (const auto& root : impl_->sceneRoots)
        out.push_back(root.get());
    for (const auto& root : impl_->persistentRoots)
        out.push_back(root.get());
    return out;
}

std::size_t Engine::liveObjectCount() const {
    return impl_->table.liveCount();
}

// ---------------------------------------------------------------------------------------------
// Time

float Engine::deltaTime() const {
    return impl_->deltaTime;
}
double Engine::time() const {
    return impl_->time;
}
std::uint64_t Engine::frameCount() const {
    return impl_->frameCount;
}
void Engine::setTargetFrameRate(int fps) {
    impl_->targetFrameRate = fps > 0 ? fps : kDefaultTargetFrameRate;
}
int Engine::targetFrameRate() const {
    return impl_->targetFrameRate;
}
Scheduler& Engine::scheduler() {
    return impl_->scheduler;
}

// ---------------------------------------------------------------------------------------------
// Physics

void Engine::stepPhysics() {
    // Time left over carries to the next frame: 0.05 s owed gives floor(2.5) = 2 steps and leaves
    // 0.01 s. The slack lets a sum that rounding left just under 3 steps count as 3; the
    // subtraction may then dip below zero, hence the clamp.
    impl_->fixedAccumulator += impl_->deltaTime;
    int steps =
        static_cast<int>(std::floor(impl_->fixedAccumulator / kFixedDeltaTime + kTimeSlack));
    if (steps > kMaxFixedStepsPerFrame) {
        // Too far behind: run the limit and let the rest of the backlog go.
        steps = kMaxFixedStepsPerFrame;
        impl_->fixedAccumulator = 0;
    } else {
        impl_->fixedAccumulator -= steps * double(kFixedDeltaTime);
        if (impl_->fixedAccumulator < 0)
            impl_->fixedAccumulator = 0;
    }
    if (steps == 0)
        return;
    // Taken once for all steps of this frame, so components created by a fixedUpdate join in a
    // later frame.
    snapshotComponents();
    impl_->bodies.clear();
    for (Component* c : impl_->snapshot)
        if (c->kind_ == Component::Kind::RigidBody)
            impl_->bodies.push_back(static_cast<RigidBody*>(c));
    for (int i = 0; i < steps; ++i) {
        // Within a step every fixedUpdate runs before any body moves, so integrate works with what
        // the hooks have just set.
        for (Component* c : impl_->snapshot)
            if (c->started_ && runnable(*c))
                callHook(*c, &Component::fixedUpdate, "fixedUpdate");
        for (RigidBody* body : impl_->bodies)
            if (runnable(*body))
                body->integrate(kFixedDeltaTime);
    }
}

// ---------------------------------------------------------------------------------------------
// Sounds that wait for their files

void Engine::holdSound(AudioSource& player, bool oneShot) {
    const std::string path = player.clip ? player.clip->path : std::string();
    // Playing again from the start replaces what the player asked before; a one-shot adds.
    if (!oneShot)
        std::erase_if(impl_->heldSounds,
                      [&](const Impl::HeldSound& h) { return h.player == &player && !h.oneShot; });
    impl_->heldSounds.push_back({player.gameObject().handle(), &player, oneShot, path});
}

void Engine::dropHeldSounds(const AudioSource& player) {
    std::erase_if(impl_->heldSounds, [&](const Impl::HeldSound& h) { return h.player == &player; });
}

bool Engine::holding() const {
    return !impl_->heldSounds.empty() || impl_->frameHeld;
}

bool Engine::picturesReady(const DrawList& list) {
    services::Resources* resources = services().resources;
    if (resources == nullptr)
        return true;
    for (const DrawCommand& command : list.commands) {
        const auto* quad = std::get_if<DrawQuad>(&command.item);
        if (quad == nullptr || !quad->sprite || !quad->sprite->image ||
            !quad->sprite->image->arriving)
            continue;
        const services::ImageData& image = *quad->sprite->image;
        if (resources->pictureReady(image))
            continue;
        tellWaiting(image.path);
        return false;
    }
    return true;
}

void Engine::drawFrame() {
    Impl& m = *impl_;
    if (m.backend != nullptr) {
        buildDrawList(m.drawList);
        if (!picturesReady(m.drawList)) {
            m.frameHeld = true;
            return;
        }
        if (m.frameHeld) {
            m.frameHeld = false;
            tellWaiting("");
        }
        m.backend->render(m.drawList);
    }
    // A pending scene load, so the new scene is first drawn after its first update; it waits
    // while the new scene's files have not arrived.
    if (m.scenePending && pendingSceneArrived())
        applySceneLoad();
}

bool Engine::resumeHeldSounds() {
    Impl& m = *impl_;
    if (m.heldSounds.empty())
        return true;
    services::ResourceArrival* arrival = services().arrival;
    for (const Impl::HeldSound& held : m.heldSounds) {
        if (arrival != nullptr && !arrival->resourceArrived(held.path)) {
            tellWaiting(held.path);
            return false;
        }
    }
    tellWaiting("");
    std::vector<Impl::HeldSound> held;
    std::swap(held, m.heldSounds);
    for (const Impl::HeldSound& h : held) {
        // The player is still the one that asked: its object lives and holds it.
        GameObject* object = h.object.get();
        if (object == nullptr)
            continue;
        const auto players = object->getComponents<AudioSource>();
        if (std::find(players.begin(), players.end(), h.player) == players.end())
            continue;
        if (h.oneShot)
            h.player->playOneShot();
        else
            h.player->play();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::frame(float realDeltaSeconds) {
    Impl& m = *impl_;

    // A sound that waits for its file holds the whole game: no time passes, nothing runs.
    if (!resumeHeldSounds())
        return;
    // So does a frame that would have drawn a picture still on its way: it is drawn as it stood
    // once the picture is there, and the game goes on from the next frame.
    if (m.frameHeld) {
        drawFrame();
        return;
    }

    // A scene asked for between frames (start-up, --scene) is built before this frame begins.
    if (m.scenePending && pendingSceneArrived())
        applySceneLoad();

    // Time: the real frame time capped, so a suspended phone does not replay minutes of ticks.
    float dt = realDeltaSeconds > 0 && std::isfinite(realDeltaSeconds) ? realDeltaSeconds : 0;
    m.deltaTime = std::min(dt, kMaxDeltaTime);
    m.time += m.deltaTime;
    ++m.frameCount;
    m.scheduler.setNow(m.time, m.frameCount);
    if (services::Clock* clock = services().clock)
        clock->advance(m.deltaTime);
    if (services::AudioOutput* audio = services().audio)
        audio->update(m.time);

    // 1. Input: button presses, keys and script actions, before any update.
    dispatchInput();

    // 2. start, in tree order, for every woken component not started yet.
    snapshotComponents();
    for (Component* c : m.snapshot) {
        if (c->started_ || !runnable(*c))
            continue;
        c->started_ = true;
        callHook(*c, &Component::start, "start");
    }

    // 3. Fixed physics steps of 0.02 s, catching up on the time owed (with a limit).
    stepPhysics();

    // 4. update, once per frame, for started components.
    snapshotComponents();
    for (Component* c : m.snapshot)
        if (c->started_ && runnable(*c))
            callHook(*c, &Component::update, "update");

    // 5. Delayed calls, repeating timers and routine steps that are due.
    m.scheduler.runDue();

    // 6. Destroy flush: objects whose destroy delay has run out are removed.
    flushDestroyed();

    // 7. Render, and 8. a pending scene load.
    drawFrame();
}

}  // namespace nf::engine
