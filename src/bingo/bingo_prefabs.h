#pragma once
// BingoPrefabs: builds the scene objects of the bingo panel, the collection panels and the
// butterfly templates with their pictures (pictures from the art table: Sprites/bingo,
// Sprites/panels, Sprites/parts). Only the showcase tests build with it today; the play scene
// (session/play_scene.cpp) still builds these objects itself, under other names and positions.
//
// The "1000" drop ("Image1000") is built as its own root, not inside the bingo panel: the play
// controller also starts it for the day bonus and waits for it, and inside a hidden panel it
// would never move and so never finish.
#include <array>

#include "bingo/bingo_board.h"
#include "bingo/bingo_draw_counter.h"
#include "bingo/bingo_panel_slide.h"
#include "bingo/collection_panels.h"
#include "bingo/thousand_drop.h"
#include "platform/engine/engine.h"

namespace nf::bingo {

class BingoPrefabs {
  public:
    // Card cells: 90 px at a 96 px pitch, centred on the card picture.
    static constexpr float kCell = 90, kCellPitch = 96;
    static constexpr float kNumberSize = 46;

    struct BingoPanel {
        engine::GameObject* parent = nullptr;  // "bingoparent", inactive until opened
        BingoPanelSlide* panel = nullptr;
        class BingoBoard* card = nullptr;
        BingoDrawCounter* counter = nullptr;
        class ThousandDrop* drop = nullptr;  // on the root "Image1000"
    };
    static BingoPanel buildBingoPanel(engine::Engine& e, int order);

    struct Collections {
        engine::GameObject* panel7bingo = nullptr;
        engine::GameObject* panelComplete = nullptr;
        engine::GameObject* panelsuper = nullptr;
        CollectionPanels refreshers;
    };
    static Collections buildCollections(engine::Engine& e, engine::GameObject* parent,
                                        engine::Vec3 sevenAt, engine::Vec3 completeAt,
                                        engine::Vec3 superAt, int order);

    // The inactive templates "mb01" (tag "but") and "mb02" (tag "kazari").
    struct Templates {
        engine::GameObject* mb01 = nullptr;
        engine::GameObject* mb02 = nullptr;
    };
    static Templates buildButterflyTemplates(engine::Engine& e, engine::GameObject* parent,
                                             int order);
};

}  // namespace nf::bingo
