/*
 * Carries a butterfly piece from its release to its collection and flight. set starts the flight
 * as missed or caught; update then advances it each frame and acts on the event it reports. A
 * collect event books the catch in the session record and the reels, and sends waiting decorations
 * up alongside the piece.
 */
#include "bingo/minib.h"

#include "bingo/butterfly_sprite.h"
#include "bingo/minib2.h"
#include "bingo/piece_catch.h"
#include "platform/engine/engine.h"
#include "presentation/sound_cue.h"
#include "reels/reel_manager_3d_state.h"
#include "reels/reel_rules.h"
#include "reels/reel_view.h"
#include "session/game_screen_state.h"

namespace nf::bingo {

void minib::set(int state, int kindness, int position) {
    kind = kindness;
    // Any other state changes only the kind and the picture; flight, position and opacity stay.
    if (state == ButterflyFlight::kMissed || state == ButterflyFlight::kCaught) {
        flight.startPiece(state, *launch().services().random);
        pos = position;
        ButterflySprite::setOpacity(gameObject(), 0);
    }
    ButterflySprite::check(gameObject(), kind);
}

void minib::update() {
    const float dt = engine().deltaTime();
    // Saved before pieceFrame can change it, so the tests below use the state in which this frame
    // began.
    const int before = flight.st;
    const ButterflyFlight::Event ev = flight.pieceFrame(dt);
    if (before == ButterflyFlight::kMissed || before == ButterflyFlight::kCaught)
        ButterflySprite::setOpacity(gameObject(), flight.colormask);
    if (ev == ButterflyFlight::Event::Destroy)
        ButterflySprite::destroySoon(gameObject());
    if (ev == ButterflyFlight::Event::Collect) {
        collect();
        return;
    }
    if (before == ButterflyFlight::kCollected)
        ButterflySprite::flap(gameObject(), flight);
}

void minib::collect() {
    gameObject().setName(kCollectedName);
    presentation::SoundCue::play(launch(), &shell::AppSound::SEB_04);
    reels::ReelView* view = nullptr;
    // Without the manager object the view stays null, and the rules are built on the reel state
    // alone.
    if (auto* manager = engine().find(kReelManagerName))
        view = manager->getComponent<reels::ReelView>();
    reels::ReelRules rules(launch().state<reels::ReelManager3DState>(), view);
    PieceCatch::collect(launch().state<session::GameScreenState>(), rules, kind, pos);
    for (engine::GameObject* o : engine().findAllWithTag(kDecorationTag)) {
        // Only objects still under the waiting name rise; others with the same tag are passed
        // over.
        if (o->name() != kWaitingDecorationName)
            continue;
        if (auto* deco = o->getComponent<minib2>())
            deco->set(minib2::kRiseWithPiece, kind, 0);
    }
    // The fade may have left the piece partly transparent, and update stops copying colormask once
    // the piece is collected.
    ButterflySprite::setOpacity(gameObject(), 1);
}

}  // namespace nf::bingo
