#pragma once
// ReelPrefabs: builds the main reel block of the play scene with its pictures, so the play scene
// and the test scenes share one layout. `buildReelBlock(engine, parent, order)` makes, under
// `parent` (null: a scene root), in the parent's units of the 640 x 1136 design screen:
//
//   "Reel2D0".."Reel2D8"   at the reel centres, x -207, 0, 207 and y 152 (top row, reels 3 4 5),
//                          1 (middle row, reels 0 1 2), -150 (bottom row, reels 6 7 8); each with
//     "imageTape"          the tape (TapeWindowImage cut to its 140 x 140 window, ReelMove3D)
//     "reelwindow"         the window's glass and rim
//   "reelframe"            the frame round the nine windows
//   "PanelReels"           the panel parent (the controller's `reelPanel`) with
//     "PanelReel0".."8"    at the reel centres: the win-panel background, tinted gold, clear
//       "Image"            the win symbol (Image + SmallSymbol), hidden
//   "lines"                the line overlay (LineRenderer + lines), its centre reel at (0, -19)
//   "ReelManager"          the reel controller (ReelManager3D) and its display (ReelBlockView)
//
// Layers, back to front, from `order`: tapes and their glass (order), panel backgrounds (+1),
// win symbols (+2), the frame (+3; its holes fit a full-size symbol), the line overlay (+4).
// Build it before anything that looks for "ReelManager" (the play controller): the controller
// finds its tapes by name when it is created and clears the panels when it starts.
#include <array>

#include "platform/engine/engine.h"
#include "reels/reel_block_view.h"
#include "reels/reel_manager_3d.h"

namespace nf::reels {

struct ReelBlock {
    std::array<engine::GameObject*, ReelRules::CT_REEL> reels{};
    std::array<engine::GameObject*, ReelRules::CT_REEL> tapes{};
    std::array<engine::GameObject*, ReelRules::CT_REEL> panels{};
    engine::GameObject* reelPanel = nullptr;
    engine::GameObject* lineObject = nullptr;
    ReelManager3D* manager = nullptr;
    ReelBlockView* view = nullptr;
};

class ReelPrefabs {
  public:
    static constexpr std::array<float, 3> kColumnX = {-207, 0, 207};
    // By row of the reel number: the middle row (0..2), the top (3..5), the bottom (6..8).
    static constexpr std::array<float, 3> kRowY = {1, 152, -150};
    static constexpr float kWindowWidth = 192, kWindowHeight = 140;
    static constexpr float kTapeWidth = 140, kTapeHeight = 3800;
    static constexpr float kSymbolSize = 140;
    static constexpr float kFrameWidth = 640, kFrameHeight = 480;
    static constexpr engine::Color kPanelTint = {1.0f, 0.8f, 0.3f, 0.0f};
    // The overlay's origin: its centre reel point (0, -19) falls on the centre reel.
    static constexpr engine::Vec3 kLinesPosition = {0, 20, 0};

    static engine::Vec3 reelCentre(int reel);
    static ReelBlock buildReelBlock(engine::Engine& e, engine::GameObject* parent, int order = 0);
};

}  // namespace nf::reels
