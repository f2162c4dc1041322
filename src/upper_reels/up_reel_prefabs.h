#pragma once
// UpReelPrefabs: builds the upper digit reels of the play scene. `buildUpperReels(engine,
// parent, position, order)` makes, under `parent` (null: a scene root) with the frame's centre
// at `position`:
//
//   "upperreelframe"          the gold frame with its three windows
//   "UpReel0".."UpReel2"      at the window centres, x -130, 10, 150 from the frame's centre,
//     "imageTape"             the digit tape (TapeWindowImage cut to its 100 x 120 window,
//                             UpReelMove)
//   "UpPanelReels"            the panel parent with "UpPanelReel0".."2" at the same centres,
//     "Image"                 the (always empty) win symbol, UpReelSmallSymbol
//   "UpReelManager"           the controller (UpReelManager)
//
// Layers from `order`: frame (order), tapes (+1), symbols (+2). The frame's window holes are
// dark, so the tapes draw over it.
#include <array>

#include "platform/engine/engine.h"
#include "upper_reels/up_reel_manager.h"

namespace nf::upper_reels {

struct UpperReels {
    std::array<engine::GameObject*, UpReelManager::CT_REEL> reels{};
    std::array<engine::GameObject*, UpReelManager::CT_REEL> tapes{};
    std::array<engine::GameObject*, UpReelManager::CT_REEL> panels{};
    engine::GameObject* frame = nullptr;
    engine::GameObject* reelPanel = nullptr;
    UpReelManager* manager = nullptr;
};

class UpReelPrefabs {
  public:
    // Window centres across the frame "Sprites/cabinet/upperreelframe" (440 x 160).
    static constexpr std::array<float, 3> kWindowX = {-130, 10, 150};
    static constexpr float kFrameWidth = 440, kFrameHeight = 160;
    static constexpr float kWindowWidth = 100, kWindowHeight = 120;
    static constexpr float kTapeWidth = 100, kTapeHeight = 1680;
    static constexpr float kSymbolWidth = 100, kSymbolHeight = 120;

    static UpperReels buildUpperReels(engine::Engine& e, engine::GameObject* parent,
                                      engine::Vec3 position, int order = 0);
};

}  // namespace nf::upper_reels
