/*
 * Holds a decorative butterfly until set sends it up, then moves it by the shared flap routine.
 * The flight state alone decides which branch update takes: waiting time is counted until the
 * state becomes collected, and from then on only flap runs.
 */
#include "bingo/decorative_butterfly.h"

#include "bingo/butterfly_sprite.h"
#include "platform/engine/engine.h"

namespace nf::bingo {

void DecorativeButterfly::set(int state, int kindness, int /*position*/) {
    kind = kindness;
    if (state == kRiseInBonus) {
        flight.st = ButterflyFlight::kCollected;
        ButterflySprite::setOpacity(gameObject(), kInBonusOpacity);
        // The rename happens only from the waiting name, so an object named otherwise keeps its
        // name.
        if (gameObject().name() == kWaitingName)
            gameObject().setName(kInBonusName);
    } else if (state == kRiseWithPiece) {
        flight.st = ButterflyFlight::kCollected;
        ButterflySprite::setOpacity(gameObject(), 1);
    }
    ButterflySprite::check(gameObject(), kind);
}

void DecorativeButterfly::dest() {
    ButterflySprite::destroySoon(gameObject());
}

void DecorativeButterfly::update() {
    if (flight.st == ButterflyFlight::kCollected) {
        ButterflySprite::flap(gameObject(), flight);
        return;
    }
    if (flight.waitFrame(engine().deltaTime()) == ButterflyFlight::Event::Destroy)
        dest();
}

}  // namespace nf::bingo
