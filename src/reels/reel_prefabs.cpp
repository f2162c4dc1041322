/*
 * Builds the reel block as a tree of scene objects: reels with their tapes, then the frame, the
 * panels, the line overlay and last the controller. Tapes get their size and window here but no
 * picture; the controller loads that by reel kind. The returned ReelBlock holds plain pointers to
 * objects created through the engine.
 */
#include "reels/reel_prefabs.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "platform/engine/line_renderer.h"
#include "platform/services/resources.h"
#include "reels/small_symbol.h"
#include "reels/tape_window_image.h"
#include "reels/win_line_overlay.h"

namespace nf::reels {

namespace {
services::SpritePtr picture(engine::Engine& e, std::string_view path) {
    services::Resources* r = e.services().resources;
    // Without a resource service the sprite is null and the block is still built, with the same
    // layout.
    return r ? r->sprite(path) : nullptr;
}

engine::Image& addPicture(engine::GameObject& o, services::SpritePtr sprite, float w, float h,
                          int order) {
    auto& image = o.addComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.width = w;
    image.height = h;
    image.sortingOrder = order;
    return image;
}
}  // namespace

engine::Vec3 ReelPrefabs::reelCentre(int reel) {
    // Reel 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so (0, 152), the top centre. The reel must
    // be 0..8, as both results index three-entry tables.
    return {kColumnX[reel % 3], kRowY[reel / 3], 0};
}

ReelBlock ReelPrefabs::buildReelBlock(engine::Engine& e, engine::GameObject* parent, int order) {
    ReelBlock block;
    const services::SpritePtr glass = picture(e, "Sprites/cabinet/reelwindow");
    for (int i = 0; i < ReelRules::CT_REEL; ++i) {
        auto& reel = e.createObject("Reel2D" + std::to_string(i), parent);
        reel.transform().localPosition = reelCentre(i);
        auto& tape = e.createObject("imageTape", &reel);
        auto& image = tape.addComponent<TapeWindowImage>();
        image.width = kTapeWidth;
        image.height = kTapeHeight;
        image.windowWidth = kWindowWidth;
        image.windowHeight = kWindowHeight;
        image.sortingOrder = order;
        tape.addComponent<ReelMove3D>();
        auto& window = e.createObject("reelwindow", &reel);
        addPicture(window, glass, kWindowWidth, kWindowHeight, order);
        block.reels[i] = &reel;
        block.tapes[i] = &tape;
    }
    auto& frame = e.createObject("reelframe", parent);
    // Entry 0 is the middle row, so the frame is centred on the nine windows.
    frame.transform().localPosition = {0, kRowY[0], 0};
    addPicture(frame, picture(e, "Sprites/cabinet/reelframe"), kFrameWidth, kFrameHeight,
               order + 3);

    auto& panels = e.createObject("PanelReels", parent);
    const services::SpritePtr panelPicture = picture(e, "Sprites/cabinet/winpanel");
    for (int i = 0; i < ReelRules::CT_REEL; ++i) {
        // The controller searches for panels by its own copy of this name, so the two must agree.
        auto& panel = e.createObject(ReelBlockView::kPanelObject + std::to_string(i), &panels);
        panel.transform().localPosition = reelCentre(i);
        addPicture(panel, panelPicture, kWindowWidth, kWindowHeight, order + 1).color = kPanelTint;
        auto& symbol = e.createObject(ReelBlockView::kSymbolObject, &panel);
        // There is no sprite yet, so the image stays disabled until a symbol is shown.
        addPicture(symbol, nullptr, kSymbolSize, kSymbolSize, order + 2).setEnabled(false);
        symbol.addComponent<SmallSymbol>();
        block.panels[i] = &panel;
    }
    block.reelPanel = &panels;

    auto& overlay = e.createObject("lines", parent);
    overlay.transform().localPosition = kLinesPosition;
    auto& line = overlay.addComponent<engine::LineRenderer>();
    // Points are relative to the overlay, so its centre point falls at 20 - 19 = 1, the middle
    // row's y.
    line.worldSpace = false;
    line.sortingOrder = order + 4;
    line.setEnabled(false);
    overlay.addComponent<WinLineOverlay>();
    block.lineObject = &overlay;

    auto& controller = e.createObject("ReelManager", parent);
    block.view = &controller.addComponent<ReelBlockView>();
    block.view->bind(&panels, &overlay);
    block.manager = &controller.addComponent<ReelManager3D>();
    // Both pointers are set after the controller is created; its awake uses neither, but clearing
    // the panels in start needs `display`.
    block.manager->reelPanel = &panels;
    block.manager->display = block.view;
    return block;
}

}  // namespace nf::reels
