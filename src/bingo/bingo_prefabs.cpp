/*
 * Assembles the object trees of the bingo panel, the three collection panels and the butterfly
 * templates, and returns structs of pointers into them. The three builders do not depend on one
 * another. The child names and pointers set here are wiring that other code relies on: BingoBoard
 * finds its cells and history texts by name, and the draw counter is given the card object. Draw
 * orders come from the caller, and the bingo panel adds fixed offsets so that numbers draw above
 * cells, cells above the card and the card above the panel.
 */
#include "bingo/bingo_prefabs.h"

#include <string>

#include "bingo/butterfly_piece.h"
#include "bingo/decorative_butterfly.h"
#include "kit/scene_kit.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "presentation/lamp.h"
#include "presentation/prefab_parts.h"

namespace nf::bingo {

using engine::GameObject;
using kit::SceneKit;
using presentation::PrefabParts;

namespace {

// The inactive template of a butterfly piece: tagged, at the piece scale, with a picture that
// starts clear.
template <class Piece>
GameObject& pieceTemplate(engine::Engine& e, std::string name, std::string tag, int order) {
    GameObject& piece = SceneKit::node(e, std::move(name), {0, 0, -200});
    // Switched off before any component is added, so the object is already inactive when Piece is
    // attached.
    piece.setActive(false);
    piece.setTag(std::move(tag));
    piece.transform().localScale = {BingoPrefabs::kPieceScale, BingoPrefabs::kPieceScale, 1};
    auto& r = piece.addComponent<engine::SpriteRenderer>();
    r.sortingOrder = order;
    r.color.a = 0;
    piece.addComponent<Piece>();
    return piece;
}

}  // namespace

BingoPrefabs::BingoPanel BingoPrefabs::buildBingoPanel(engine::Engine& e, reels::ReelView* lines,
                                                       int order, int dropOrder) {
    BingoPanel out;
    GameObject& drop =
        SceneKit::pictureNode(e, "Image1000", "Sprites/bingo/1000", {0, 1000, 0}, dropOrder);
    out.dropObject = &drop;
    out.drop = &drop.addComponent<ThousandDrop>();

    // Closed until the draw or the BINGO button opens it.
    GameObject& parent =
        SceneKit::pictureNode(e, kPanelName, "Sprites/bingo/panel", {0, 1500, 0}, order);
    parent.getComponent<engine::Image>()->raycastTarget = true;
    out.parent = &parent;
    out.panel = &parent.addComponent<BingoPanelSlide>();
    out.panel->lines = lines;
    GameObject& cardObject =
        SceneKit::pictureNode(e, "BingoCard", "Sprites/bingo/card", {0, 90, 0}, order + 1, &parent);
    out.card = &cardObject.addComponent<BingoBoard>();
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            // The same row-major index from which BingoBoard::update builds its lookup, so the
            // names "Panel n", "Image" and "Text" must stay in step with it; a cell it cannot find
            // is skipped silently and never redrawn.
            const int n = i * 5 + j;
            // Columns step right by 96 from -195 and rows step down by 96 from 164, so the centre
            // cell, i = 2 and j = 2, lands at (-3, -28).
            GameObject& cell = SceneKit::node(
                e, "Panel " + std::to_string(n),
                {96.0f * static_cast<float>(j) - 195.0f, 164.0f - 96.0f * static_cast<float>(i), 0},
                &cardObject);
            SceneKit::pictureNode(e, "Image",
                                  n == 12 ? "Sprites/bingo/cell_free" : "Sprites/bingo/cell", {},
                                  order + 2, &cell);
            PrefabParts::label(e, "Text", {0, -2, 0}, &cell, 40, 90, order + 3);
        }
    }
    GameObject& history = SceneKit::pictureNode(e, "PanelHistry", "Sprites/bingo/history",
                                                {0, -265, 0}, order + 1, &parent);
    // The texts run from x -206 to 206. BingoBoard puts the newest number in "Text 0", so the
    // history reads from newest on the left to oldest on the right.
    for (int k = 0; k < BingoBoard::kHistoryLines; ++k)
        PrefabParts::label(e, "Text " + std::to_string(k),
                           {-206.0f + 103.0f * static_cast<float>(k), 0, 0}, &history, 36, 90,
                           order + 3, engine::Color::black());
    out.card->historyPanel = &history;
    out.card->thousandDrop = &drop;
    engine::Text& drawnNumber = PrefabParts::counter(e, "CounterBingo", "Sprites/ui/counter_bingo",
                                                     {-110, -360, 0}, 1.0f, &parent, order + 1);
    out.counter = &drawnNumber.gameObject().addComponent<BingoDrawCounter>();
    // The counter is attached to the object of its own text, not to the card, so it needs this
    // pointer to reach the card.
    out.counter->bingo = &cardObject;
    out.counter->countText = &drawnNumber;
    // Filled in by the button call through its last argument and dereferenced right after, so that
    // call must set it.
    GameObject* back = nullptr;
    PrefabParts::button(e, "BingoRetButton", "Sprites/ui/button_bingo_return", {150, -360, 0},
                        kReturnHandler, &parent, order + 1, 1, &back);
    SceneKit::touchArea(*back);
    // Done last, once the whole tree is built. The "1000" drop has no parent here, so it stays
    // active while the panel is closed.
    parent.setActive(false);
    return out;
}

BingoPrefabs::Collections BingoPrefabs::buildCollections(engine::Engine& e, engine::Vec3 sevenAt,
                                                         engine::Vec3 completeAt,
                                                         engine::Vec3 superAt, int order,
                                                         int lampOrder) {
    Collections out;
    GameObject& complete = SceneKit::pictureNode(e, "PanelComplete", "Sprites/panels/complete",
                                                 completeAt, order, nullptr, kCompleteScale);
    for (int k = 0; k < 9; ++k) {
        // The middle lamp, k = 4, gives 44 + 256 - 300 = 0, and the end lamps fall at -158.72 and
        // 158.72 after scaling. Object names count from 0 while the lamp pictures count from 1.
        const float x = (44.0f + 64.0f * static_cast<float>(k) - 300.0f) * kCompleteScale;
        GameObject& lamp =
            SceneKit::pictureNode(e, "Imagecomp" + std::to_string(k),
                                  "Sprites/panels/complete_lamp" + std::to_string(k + 1), {x, 0, 0},
                                  lampOrder, &complete, kCompleteScale);
        lamp.addComponent<presentation::Lamp>();
    }
    GameObject& seven = SceneKit::pictureNode(e, "Panel7bingo", "Sprites/panels/sevenbingo",
                                              sevenAt, order, nullptr, kSevenBingoScale);
    for (int k = 0; k < 9; ++k) {
        // The grid is a picture of the block: cell k stands where reel k does (reels 0 1 2
        // across the middle row, 3 4 5 across the top, 6 7 8 across the bottom).
        const float x = static_cast<float>(k % 3 - 1) * 92.0f * kSevenBingoScale;
        // For k = 4 the column is 4 % 3 - 1 = 0 and the row entry is kSevenBingoRowUp[1] = 1, so
        // the cell stands at (0, 23.92), the middle of the top row.
        const float y =
            kSevenBingoRowUp[static_cast<std::size_t>(k / 3)] * 92.0f * kSevenBingoScale;
        GameObject& cell = SceneKit::node(e, "Panel7b" + std::to_string(k), {x, y, 0}, &seven);
        // The picture is drawn at 84 / 140 = 0.6 of the panel's scale, which comes to 0.156.
        GameObject& image = SceneKit::pictureNode(e, "Image", "Sprites/reel/b0", {}, lampOrder,
                                                  &cell, 84.0f / 140.0f * kSevenBingoScale);
        image.addComponent<presentation::Lamp>();
    }
    GameObject& super = SceneKit::pictureNode(e, "PanelSuper", "Sprites/panels/super", superAt,
                                              order, nullptr, kSuperScale);
    for (int k = 0; k < 10; ++k) {
        // Ten lamps leave none in the centre: k = 0 gives -270 * 0.7 = -189 and k = 9 gives 189,
        // symmetric about the panel's middle.
        const float x = (50.0f + 60.0f * static_cast<float>(k) - 320.0f) * kSuperScale;
        GameObject& lamp =
            SceneKit::pictureNode(e, "imagesuper" + std::to_string(k), "Sprites/panels/super_lamp",
                                  {x, 0, 0}, lampOrder, &super, kSuperScale);
        // Entry k is the lamp of "imagesuper" k, counted from the left. For the other two panels
        // the refreshers receive the panel object instead of its lamps.
        out.refreshers.superLampImages[static_cast<std::size_t>(k)] =
            &lamp.addComponent<presentation::Lamp>();
    }
    out.sevenBingoPanel = &seven;
    out.panelComplete = &complete;
    out.panelSuper = &super;
    out.refreshers.sevenBingoPanel = &seven;
    out.refreshers.panelComplete = &complete;
    return out;
}

BingoPrefabs::Templates BingoPrefabs::buildButterflyTemplates(engine::Engine& e, int order) {
    Templates out;
    // Both templates go through the same setup at the same draw order and differ only in
    // component, object name and tag.
    out.butterflyTemplate =
        &pieceTemplate<ButterflyPiece>(e, "mb01", ButterflyPiece::kPieceTag, order);
    out.bonusButterflyTemplate =
        &pieceTemplate<DecorativeButterfly>(e, "mb02", ButterflyPiece::kDecorationTag, order);
    return out;
}

}  // namespace nf::bingo
