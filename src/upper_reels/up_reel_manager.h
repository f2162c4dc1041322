#pragma once
// UpReelManager: the controller of the three upper digit reels above the main block. They are a
// fixed display: it gives the tapes their picture for the reel kind, keeps their win panels
// empty, and tells the round they are at rest, which they always are. Their positions live in
// the launch's UpReelManagerState (a new game puts them at 4, 4, 1; the saved game keeps them).
//
// Scene objects: "UpReel" + 0..2 with the tape child "imageTape" (UpReelMove), and the panels
// "UpPanelReel" + 0..2 under `reelPanel`, each with the symbol child "Image" (UpReelSmallSymbol).
#include <array>

#include "platform/engine/component.h"
#include "upper_reels/up_reel_record.h"

namespace nf::engine {
class GameObject;
}

namespace nf::upper_reels {

class UpReelMove;
class UpReelSmallSymbol;

class UpReelManager : public engine::ComponentOf<UpReelManager> {
  public:
    static constexpr int CT_REEL = UpReelRecord::CT_REEL;
    static constexpr int CT_LINE = UpReelRecord::CT_LINE;
    static constexpr int CTZ = UpReelRecord::CTZ;
    static constexpr int ZH = UpReelRecord::ZH;
    static constexpr int RE = UpReelRecord::RE;
    static constexpr const char* kReelObject = "UpReel";
    static constexpr const char* kTapeObject = "imageTape";
    static constexpr const char* kPanelObject = "UpPanelReel";
    static constexpr const char* kSymbolObject = "Image";

    void awake() override;
    void start() override;

    void setReelKind(int kind);
    // A new game: the fixed start positions.
    static void setRandomPos(UpReelManagerState& state) { UpReelRecord::setRandomPos(state); }
    bool chkReelAllStop();

    // The panel parent; when not given, the panels are found by name in the scene.
    engine::GameObject* reelPanel = nullptr;
    std::array<engine::GameObject*, CT_REEL> reelPanels{};  // panelreel0 .. panelreel2
    // Presentation objects placed with the upper block; it does not drive them.
    engine::GameObject* bigWin = nullptr;
    engine::GameObject* dragonPanel = nullptr;

  private:
    void findViews();
    UpReelSmallSymbol* symbol(int i) const;

    std::array<UpReelMove*, CT_REEL> tapes_{};
};

}  // namespace nf::upper_reels
