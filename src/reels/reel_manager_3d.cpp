/*
 * Joins the reel rules to the scene objects that show them. Each frame the rules advance the
 * launch's reel record first, then every tape found is moved to match it. Round commands go to the
 * rules with whatever they need from the launch, such as the random source or the payout rate. The
 * rules answer through the ReelView methods here, which act on panels and sound or pass the call
 * on to `display`. The rules are created in awake, so no command may come before it.
 */
#include "reels/reel_manager_3d.h"

#include <algorithm>
#include <string>

#include "kit/app_sound.h"
#include "kit/sprite_loader.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "record/game_screen_state.h"
#include "record/session_record.h"
#include "reels/reel_move_3d.h"
#include "reels/small_symbol.h"

namespace nf::reels {

namespace {
constexpr const char* kReelObject = "Reel2D";
constexpr const char* kTapeObject = "imageTape";
constexpr const char* kPanelObject = "PanelReel";
}  // namespace

void ReelManager3D::awake() {
    rules_.emplace(launch().state<ReelManager3DState>(), this);
    findTapes();
    // The record outlives the scene, so this resets a kind left there by an earlier one.
    setReelKind(0);
    placeTapes();
}

void ReelManager3D::findTapes() {
    for (int i = 0; i < ReelRules::CT_REEL; ++i) {
        // Tapes already found are skipped, so the second call from start only fills the gaps.
        if (tapes_[i])
            continue;
        engine::GameObject* reel = engine().find(kReelObject + std::to_string(i));
        engine::GameObject* tape = reel ? reel->findChild(kTapeObject) : nullptr;
        tapes_[i] = tape;
        if (tape) {
            const engine::Vec3 p = tape->transform().localPosition;
            // Only x and z come from the scene; y is the fixed origin, whatever height the tape
            // was built at.
            tapeOrigin_[i] = {p.x, kTapeOriginY, p.z};
        }
    }
}

void ReelManager3D::start() {
    // Reels built after the controller are found now, before the first frame moves them.
    if (std::find(tapes_.begin(), tapes_.end(), nullptr) != tapes_.end()) {
        findTapes();
        // Row 0 can stand for all nine, because setReelKind writes one kind to every row. Applying
        // it again gives the late tapes their picture.
        setReelKind(rules_->state().reelTable[0][ReelManager3DState::Slot::ReelKind]);
        placeTapes();
    }
    // Done here rather than in awake because a builder can set `display` only after the component
    // exists. The symbols in the record stay as they are.
    clearPanels();
}

void ReelManager3D::update() {
    rules_->controlReels(launch().state<record::GameScreenState>().state, engine().deltaTime());
    placeTapes();
}

void ReelManager3D::placeTapes() {
    const auto& s = rules_->state();
    for (int i = 0; i < ReelRules::CT_REEL; ++i) {
        if (!tapes_[i])
            continue;
        const engine::Vec3 o = tapeOrigin_[i];
        // With STEP 250 the tape sits at 1550 - 250 = 1300; when STEP wraps to 0 it jumps back to
        // 1550.
        tapes_[i]->transform().localPosition = {
            o.x, o.y - static_cast<float>(s.reelTable[i][ReelManager3DState::Slot::Step]), o.z};
    }
}

void ReelManager3D::setReelKind(int kind) {
    // Record and picture must change together: the rules read stopped symbols by this kind, so a
    // tape of another kind would show symbols that are not scored.
    rules_->setReelKind(kind);
    const services::SpritePtr sprite =
        kit::SpriteLoader::load(launch(), ReelMove3D::kTapeSheet, ReelMove3D::tapeName(kind));
    for (engine::GameObject* tape : tapes_) {
        if (!tape)
            continue;
        if (auto* image = tape->getComponent<engine::Image>())
            image->sprite = sprite;
    }
}

void ReelManager3D::rControl() {
    rules_->rControl(*launch().services().random);
}

// The rate decides how often an aim that lands on a garden symbol is moved: above 95, 70 of 85
// draws move it; below 70, only 70 of 200.
void ReelManager3D::rsControl() {
    rules_->rsControl(*launch().services().random,
                      record::baseOut(launch().state<record::GameScreenState>()));
}

void ReelManager3D::rwControl() {
    rules_->rwControl(*launch().services().random);
}

void ReelManager3D::rDControl(int p, int d) {
    const auto& game = launch().state<record::GameScreenState>();
    rules_->rDControl(*launch().services().random, record::baseDoubleOut(game), game.doubleTry, p,
                      d);
}

ReelRules::BlockScore ReelManager3D::scoreBlock() {
    return rules_->scoreBlock(launch().state<record::GameScreenState>());
}

ReelRules::DuelScore ReelManager3D::scoreDuel(int p, int d) {
    return rules_->scoreDuel(launch().state<record::GameScreenState>(), p, d);
}

engine::GameObject* ReelManager3D::panel(int reelno) const {
    const std::string name = kPanelObject + std::to_string(reelno);
    return reelPanel ? reelPanel->findChild(name) : engine().find(name);
}

void ReelManager3D::panelSymbol(int reelno, int zugara, int status) {
    // A shown symbol sits on a faint tint of the panel's own colour; no symbol, no tint.
    if (engine::GameObject* p = panel(reelno)) {
        if (auto* image = p->getComponent<engine::Image>())
            image->color.a = zugara != 0 ? kPanelTintOn : 0.0f;
    }
    if (display)
        display->panelSymbol(reelno, zugara, status);
}

void ReelManager3D::blackenPanel(int reelno) {
    if (engine::GameObject* p = panel(reelno)) {
        if (auto* image = p->getComponent<engine::Image>()) {
            // This assignment replaces the opacity too, so alpha has to be set after it.
            image->color = engine::Color::black();
            image->color.a = kPanelBlackAlpha;
        }
    }
}

void ReelManager3D::halfLightPanel(int reelno) {
    engine::GameObject* p = panel(reelno);
    engine::GameObject* image = p ? p->findChild("Image") : nullptr;
    if (auto* symbol = image ? image->getComponent<SmallSymbol>() : nullptr)
        symbol->lampHalf();
}

void ReelManager3D::startPanelPulse(int i) {
    if (i < 0 || i >= ReelRules::CT_REEL || !tapes_[i])
        return;
    if (auto* tape = tapes_[i]->getComponent<ReelMove3D>())
        tape->pulse();
}

void ReelManager3D::panelsOff() {
    if (display)
        display->panelsOff();
}

void ReelManager3D::linesClear() {
    if (display)
        display->linesClear();
}

void ReelManager3D::lineHit(int line) {
    if (display)
        display->lineHit(line);
}

// Called by the rules' frame step once a reel sits exactly on a symbol. landAll does not call it,
// so reels landed that way make no stop sound.
void ReelManager3D::reelSnapped(int reel) {
    if (kit::AppSound* sound = kit::AppSound::instance(launch()); sound && sound->SE_STOP_01)
        sound->SE_STOP_01->play();
    if (display)
        display->reelSnapped(reel);
}

}  // namespace nf::reels
