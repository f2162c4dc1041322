#include "bingo/minib.h"

#include "bingo/butterfly_sprite.h"
#include "bingo/minib2.h"
#include "platform/engine/engine.h"
#include "presentation/sound_cue.h"
#include "reels/reel_consts.h"
#include "reels/reel_manager_3d_state.h"
#include "reels/reel_rules.h"
#include "reels/reel_view.h"
#include "session/game_screen_state.h"

namespace nf::bingo {

namespace {
constexpr int kButterflySymbols[9] = {
    reels::ReelConsts::Z_BUTTERFLY1, reels::ReelConsts::Z_BUTTERFLY2,
    reels::ReelConsts::Z_BUTTERFLY3, reels::ReelConsts::Z_BUTTERFLY4,
    reels::ReelConsts::Z_BUTTERFLY5, reels::ReelConsts::Z_BUTTERFLY6,
    reels::ReelConsts::Z_BUTTERFLY7, reels::ReelConsts::Z_BUTTERFLY8,
    reels::ReelConsts::Z_BUTTERFLY9,
};
}  // namespace

void minib::set(int state, int kindness, int position) {
    kind = kindness;
    if (state == ButterflyFlight::kMissed || state == ButterflyFlight::kCaught) {
        flight.startPiece(state, *launch().services().random);
        pos = position;
        ButterflySprite::setOpacity(gameObject(), 0);
    }
    ButterflySprite::check(gameObject(), kind);
}

void minib::update() {
    const float dt = engine().deltaTime();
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
    auto& record = launch().state<session::GameScreenState>();
    record.ctFreeGame += ButterflyFlight::spinsForKind(kind);
    // A piece always belongs to a reel 0..8 and has a kind 1..9; anything else (a piece set by
    // hand in a scene) must not write outside the tables.
    const bool onReel = pos >= 0 && pos < 9;
    const bool isKind = kind >= 1 && kind <= 9;
    if (onReel && isKind) {
        reels::ReelView* view = nullptr;
        if (auto* manager = engine().find(kReelManagerName))
            view = manager->getComponent<reels::ReelView>();
        reels::ReelRules rules(launch().state<reels::ReelManager3DState>(), view);
        rules.eachpanelset(pos, kButterflySymbols[kind - 1], 0);
        record.mydatas7bingoPos[static_cast<std::size_t>(pos)] = kind;
        record.mydatascomplete[static_cast<std::size_t>(kind - 1)] = 1;
    }
    for (engine::GameObject* o : engine().findAllWithTag(kDecorationTag)) {
        if (o->name() != kWaitingDecorationName)
            continue;
        if (auto* deco = o->getComponent<minib2>())
            deco->set(minib2::kRiseWithPiece, kind, 0);
    }
    ButterflySprite::setOpacity(gameObject(), 1);
}

}  // namespace nf::bingo
