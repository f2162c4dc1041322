/*
 * The first loader to awake claims a launch-wide flag and then copies its templates in four
 * phases, each with its own list, map of created objects and processed flag. Every phase goes
 * through runOnce, so the repeated update calls cost only a check after the first. A loader that
 * finds the flag taken destroys its object before creating anything.
 */
#include "kit/object_loader.h"

#include "kit/keep_alive.h"
#include "kit/object_loader_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/services/log.h"

namespace nf::kit {

void ObjectLoader::awake() {
    auto& state = launch().state<ObjectLoaderState>();
    if (state.live) {
        // A loader of an earlier scene already made the objects: this one only goes away. It
        // keeps running until the destroy flush, so it is switched off as well.
        setEnabled(false);
        engine().destroy(gameObject());
        return;
    }
    state.live = true;
    // The shared flag is true for a rejected loader as well, so the later phases test this private
    // one.
    live_ = true;
    runOnce(awakeProcessed, awakeObjects, awakeCreated);
}

void ObjectLoader::start() {
    if (live_)
        runOnce(startProcessed, startObjects, startCreated);
}

void ObjectLoader::update() {
    if (live_)
        runOnce(updateProcessed, updateObjects, updateCreated);
}

void ObjectLoader::fixedUpdate() {
    if (live_)
        runOnce(fixedUpdateProcessed, fixedUpdateObjects, fixedUpdateCreated);
}

void ObjectLoader::runOnce(bool& processed, const TemplateList& list, CreatedMap& created) {
    if (processed)
        return;
    // Marked before copying, so a call that returns here while copies are being made finds the
    // phase done.
    processed = true;
    loadObjects(list, created);
}

void ObjectLoader::loadObjects(const TemplateList& list, CreatedMap& created) {
    KeepAlive::keep(gameObject());
    for (const auto& entry : list) {
        const engine::GameObject* original = entry.get();
        // Each list has its own map: a name twice in one list gives one copy, but the same name in
        // two lists gives two.
        if (original == nullptr || created.contains(original->name()))
            continue;
        engine::GameObject& copy =
            engine().instantiate(*original, original->transform().localPosition, &gameObject());
        copy.setName(original->name());
        created.emplace(copy.name(), copy.handle());
        if (auto* log = launch().services().log) {
            log->debug("PelkObjectLoader : created " + copy.name());
        }
    }
}

}  // namespace nf::kit
