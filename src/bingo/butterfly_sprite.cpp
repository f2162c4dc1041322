/*
 * Handles the scene side of a butterfly object: choosing its sprite by kind, setting its opacity,
 * moving it and scheduling its removal.
 */
#include "bingo/butterfly_sprite.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/services/log.h"
#include "platform/services/resources.h"

namespace nf::bingo {

// Returns false only for a kind outside 1..9, after scheduling destruction; a missing renderer or
// picture still gives true.
bool ButterflySprite::check(engine::GameObject& object, int kind) {
    if (kind < 1 || kind > 9) {
        destroySoon(object);
        return false;
    }
    auto* renderer = object.getComponent<engine::SpriteRenderer>();
    if (!renderer)
        return true;
    auto& services = object.engine().services();
    const std::string name = "mb0" + std::to_string(kind);
    if (!renderer->sprite && services.log)
        services.log->debug("naiyo0");
    // Skips the load when the sprite already carries the right name, such as mb03 for kind 3; a
    // failed load leaves the old sprite in place.
    if (!renderer->sprite || renderer->sprite->name != name) {
        if (auto sprite =
                services.resources ? services.resources->sprite("Sprites/parts/" + name) : nullptr)
            renderer->sprite = sprite;
    }
    return true;
}

void ButterflySprite::setOpacity(engine::GameObject& object, float a) {
    if (auto* renderer = object.getComponent<engine::SpriteRenderer>())
        renderer->color.a = a;
}

void ButterflySprite::destroySoon(engine::GameObject& object) {
    // A missed piece that has faded out asks for this every frame, so a destruction already
    // pending is left alone.
    if (!object.destroyPending())
        object.engine().destroy(object, kDestroyDelay);
}

void ButterflySprite::flap(engine::GameObject& object, ButterflyFlight& flight) {
    auto& t = object.transform();
    // The beat's scale of 150 is the picture's natural size (150 px), so it is drawn as 1.
    t.localScale = {flight.wingBeat() / ButterflyFlight::kWingScale, 1, t.localScale.z};
    float dx = 0, dy = 0;
    ButterflyFlight::drift(*object.engine().services().random, dx, dy);
    t.localPosition.x += dx;
    t.localPosition.y += dy;
    // The drift is applied to the local position, but the limit is tested on the position from
    // position().
    if (t.position().y > ButterflyFlight::kTopY)
        destroySoon(object);
}

}  // namespace nf::bingo
