/*
 * Drives a butterfly piece by passing each frame to its ButterflyFlight and applying the result to
 * the object. set chooses the course and the picture, update carries it out, and a caught piece
 * that reaches its peak goes through collect before it starts flapping.
 */
#include "bingo/butterfly_piece.h"

#include "bingo/butterfly_sprite.h"
#include "bingo/decorative_butterfly.h"
#include "bingo/piece_catch.h"
#include "platform/engine/engine.h"
#include "presentation/sound_cue.h"
#include "record/game_screen_state.h"
#include "reels/reel_manager_3d_state.h"
#include "reels/reel_rules.h"
#include "reels/reel_view.h"

namespace nf::bingo {

void ButterflyPiece::set(int state, int kindness, int position) {
    kind = kindness;
    // Any other state changes only the kind and the picture; the flight in progress and pos are
    // kept.
    if (state == ButterflyFlight::kMissed || state == ButterflyFlight::kCaught) {
        flight.startPiece(state, *launch().services().random);
        pos = position;
        ButterflySprite::setOpacity(gameObject(), 0);
    }
    ButterflySprite::check(gameObject(), kind);
}

void ButterflyPiece::update() {
    const float dt = engine().deltaTime();
    // pieceFrame can turn kCaught into kCollected, so the old state decides below: on the
    // collecting frame the full opacity is still copied, and flapping starts a frame later.
    const int before = flight.st;
    const ButterflyFlight::Event ev = flight.pieceFrame(dt);
    if (before == ButterflyFlight::kMissed || before == ButterflyFlight::kCaught)
        ButterflySprite::setOpacity(gameObject(), flight.fade);
    if (ev == ButterflyFlight::Event::Destroy)
        ButterflySprite::destroySoon(gameObject());
    if (ev == ButterflyFlight::Event::Collect) {
        collect();
        return;
    }
    if (before == ButterflyFlight::kCollected)
        ButterflySprite::flap(gameObject(), flight);
}

void ButterflyPiece::collect() {
    gameObject().setName(kCollectedName);
    presentation::SoundCue::play(launch(), &kit::AppSound::SEB_04);
    // Stays null when there is no ReelManager object; the collection goes ahead anyway.
    reels::ReelView* view = nullptr;
    if (auto* manager = engine().find(kReelManagerName))
        view = manager->getComponent<reels::ReelView>();
    reels::ReelRules rules(launch().state<reels::ReelManager3DState>(), view);
    PieceCatch::collect(launch().state<record::GameScreenState>(), rules, kind, pos);
    for (engine::GameObject* o : engine().findAllWithTag(kDecorationTag)) {
        if (o->name() != kWaitingDecorationName)
            continue;
        if (auto* deco = o->getComponent<DecorativeButterfly>())
            deco->set(DecorativeButterfly::kRiseWithPiece, kind, 0);
    }
    ButterflySprite::setOpacity(gameObject(), 1);
}

}  // namespace nf::bingo
