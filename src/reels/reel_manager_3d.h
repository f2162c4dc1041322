#pragma once
// ReelManager3D: the main reel controller of the play scene (scene object "ReelManager"). Once
// per frame it steps the nine reels with the launch's reel rules and places each reel's tape, the
// child "imageTape" of "Reel2D" + reel number, at its origin less the reel's STEP. The round's
// commands (starts, stop controls, queries, scoring) go straight to the same rules, so the scene
// and the simulator share one version of each rule.
//
// Showing is split: the controller itself tints the win panels ("PanelReel" + reel number under
// `reelPanel`), swaps the tape pictures by reel kind and plays the stop sound; the symbol on a
// panel and the line overlay are drawn by `display`, the win-symbol and line views, when the
// scene gives one.
#include <array>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "reels/reel_move_3d.h"
#include "reels/reel_rules.h"
#include "reels/reel_view.h"

namespace nf::engine {
class GameObject;
}

namespace nf::reels {

class ReelManager3D : public engine::ComponentOf<ReelManager3D>, public ReelView {
  public:
    static constexpr float kTapeOriginY = ReelMove3D::kTapeOriginY;  // local y at STEP 0
    static constexpr float kPanelTintOn = 0.15f;  // panel opacity behind a shown symbol
    static constexpr float kPanelBlackAlpha = 0.7f;

    ReelManager3D() = default;
    // A copy (instantiate) finds its own scene objects when it is created.
    ReelManager3D(const ReelManager3D& other)
        : ComponentOf(other), reelPanel(other.reelPanel), display(other.display) {}

    void awake() override;
    void start() override;
    void update() override;

    // The rules over the launch's reel record (valid from awake).
    ReelRules& rules() { return *rules_; }

    // --- the round's commands ---
    void allStart() { rules_->allStart(); }
    void setReelStart(int i) { rules_->setReelStart(i); }
    void doubleStart() { rules_->doubleStart(); }
    void scatterStart() { rules_->scatterStart(); }
    void returnScatters() { rules_->returnScatters(); }
    void rControl();
    void rsControl();
    void rwControl();
    // p and d: the player's and the dealer's reel of the double-up selector.
    void rDControl(int p, int d);
    void rQuick() { rules_->rQuick(); }
    void setReelKind(int kind);
    void switchReelOff(int i) { rules_->switchReelOff(i); }
    bool chkReelStop(int num) const { return rules_->chkReelStop(num); }
    bool chkReelStop3(int num) const { return rules_->chkReelStop3(num); }
    bool isRounding(int num) const { return rules_->isRounding(num); }
    bool chkReelAllStop() const { return rules_->chkReelAllStop(); }
    bool chkReelAllStop3() const { return rules_->chkReelAllStop3(); }
    bool chkAllRound() const { return rules_->chkAllRound(); }
    bool chkisAllRound() const { return rules_->chkisAllRound(); }
    int getStopPic3(int i) const { return rules_->getStopPic3(i); }
    int stoppedSymbol(int reelno, int umd) const { return rules_->stoppedSymbol(reelno, umd); }
    int shownPanelSymbol(int reelno, int umd) const {
        return rules_->shownPanelSymbol(reelno, umd);
    }
    ReelRules::BlockScore scoreBlock();
    ReelRules::DuelScore scoreDuel(int p, int d);
    int firstLinePrize() const { return rules_->firstLinePrize(); }
    int chkButterflyHit() const { return rules_->chkButterflyHit(); }
    void setPanel(int reelno, int zugara, int status) { rules_->setPanel(reelno, zugara, status); }
    void clearSmallSymbols() { rules_->clearSmallSymbols(); }
    void clearPanels() { rules_->clearPanels(); }
    void clearLines() { rules_->clearLines(); }
    void reelClr() { rules_->reelClr(); }
    void blackenPanel(int reelno);
    // The win symbol of that panel goes to three-quarter opacity.
    void halfLightPanel(int reelno);
    // The tape of reel i blinks (its ReelMove3D lamp).
    void startPanelPulse(int i);

    // --- ReelView: what the rules show ---
    void panelSymbol(int reelno, int zugara, int status) override;
    void panelsOff() override;
    void linesClear() override;
    void lineHit(int line) override;
    void reelSnapped(int reel) override;

    // The panel parent; when not given, the panels are found by name in the scene.
    engine::GameObject* reelPanel = nullptr;
    // The win-symbol and line views; may stay null.
    ReelView* display = nullptr;

  private:
    engine::GameObject* panel(int reelno) const;
    void findTapes();
    void placeTapes();

    std::optional<ReelRules> rules_;
    std::array<engine::GameObject*, ReelRules::CT_REEL> tapes_{};
    std::array<engine::Vec3, ReelRules::CT_REEL> tapeOrigin_{};
};

}  // namespace nf::reels
