#pragma once
// BingoPrefabs: builds the scene objects of the bingo panel, the collection panels and the
// butterfly templates with their pictures, exactly as the play scene ships them
// (session/play_scene.cpp builds with these, and so do the showcase tests). Pictures come from the
// art table at their own pixel size (Sprites/bingo, Sprites/panels, Sprites/parts).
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

namespace nf::reels {
class ReelView;
}

namespace nf::bingo {

class BingoPrefabs {
  public:
    // The collections' panels at their scale on the play screen.
    // The handler name of the bingo panel's RETURN button, answered by the play screen (data:
    // scripts press it as it stands).
    static constexpr const char* kReturnHandler = "OnClickBingoRetButton";
    // The bingo panel's object, found by name (active only while the panel is open).
    static constexpr const char* kPanelName = "PanelBingo";
    static constexpr float kSevenBingoScale = 0.26f;
    // How many rows above the middle of the seven-bingo grid each third of the reels stands:
    // the middle row (reels 0 1 2), the top (3 4 5), the bottom (6 7 8), as on the block.
    static constexpr std::array<float, 3> kSevenBingoRowUp = {0, 1, -1};
    static constexpr float kCompleteScale = 0.62f;
    static constexpr float kSuperScale = 0.7f;
    static constexpr float kPieceScale = 1;

    struct BingoPanel {
        engine::GameObject* parent = nullptr;  // "PanelBingo", inactive until opened
        BingoPanelSlide* panel = nullptr;
        BingoBoard* card = nullptr;
        BingoDrawCounter* counter = nullptr;
        engine::GameObject* dropObject = nullptr;  // the root "Image1000"
        ThousandDrop* drop = nullptr;
    };
    // `lines` shows the win lines over the reels (hidden while the panel is open); may be null.
    // The panel draws at `order` .. `order` + 3, the "1000" at `dropOrder`.
    static BingoPanel buildBingoPanel(engine::Engine& e, reels::ReelView* lines, int order,
                                      int dropOrder);

    struct Collections {
        engine::GameObject* sevenBingoPanel = nullptr;  // "Panel7bingo"
        engine::GameObject* panelComplete = nullptr;    // "PanelComplete"
        engine::GameObject* panelSuper = nullptr;       // "PanelSuper"
        CollectionPanels refreshers;
    };
    // The panels draw at `order`, their lamps at `lampOrder`.
    static Collections buildCollections(engine::Engine& e, engine::Vec3 sevenAt,
                                        engine::Vec3 completeAt, engine::Vec3 superAt, int order,
                                        int lampOrder);

    // The inactive templates "butterflyTemplate" (tag "but") and "bonusButterflyTemplate" (tag
    // "kazari"), pictures clear.
    struct Templates {
        engine::GameObject* butterflyTemplate = nullptr;
        engine::GameObject* bonusButterflyTemplate = nullptr;
    };
    static Templates buildButterflyTemplates(engine::Engine& e, int order);
};

}  // namespace nf::bingo
