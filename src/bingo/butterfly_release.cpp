/*
 * Creates a few decorative butterflies and sets the waiting ones flying, when the given state
 * allows it.
 */
#include "bingo/butterfly_release.h"

#include "bingo/butterfly_flight.h"
#include "bingo/butterfly_piece.h"
#include "bingo/decorative_butterfly.h"
#include "platform/engine/engine.h"
#include "platform/services/random.h"

namespace nf::bingo {

void ButterflyRelease::flyButterflies(engine::Engine& engine, int state,
                                      const engine::GameObject& bonusButterflyTemplate,
                                      engine::Vec3 rotation) {
    if (!ButterflyFlight::releasesInState(state))
        return;
    auto& random = *engine.services().random;
    const int count = random.range(1, 3);
    for (int n = 0; n < count; ++n) {
        // r of 0 to 400 spreads the copies from x 200 down to -200.
        const float r = static_cast<float>(random.range(0, kSpread));
        auto& copy = engine.instantiate(bonusButterflyTemplate, {kStartX - r, kStartY, kStartZ});
        copy.transform().localEulerAngles = rotation;
    }
    // The search covers more than the new copies, so butterflies left waiting from an earlier call
    // are sent up too, each with its own random kind.
    for (engine::GameObject* o : engine.findAllWithTag(ButterflyPiece::kDecorationTag)) {
        if (o->name() != DecorativeButterfly::kWaitingName)
            continue;
        if (auto* deco = o->getComponent<DecorativeButterfly>())
            deco->set(DecorativeButterfly::kRiseInBonus, random.range(1, 9), 0);
    }
}

}  // namespace nf::bingo
