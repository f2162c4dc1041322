/*
 * Builds the upper reel block: first the frame, then a reel with its tape for each window, then a
 * panel with its symbol for each window, and last the controller that is handed the panels. Frame,
 * reels and panel parent are siblings under `parent`, so each placement adds `position` itself.
 * The returned block keeps plain pointers to what was made.
 */
#include "upper_reels/up_reel_prefabs.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "platform/services/resources.h"
#include "reels/tape_window_image.h"
#include "upper_reels/up_reel_move.h"
#include "upper_reels/up_reel_small_symbol.h"

namespace nf::upper_reels {

UpperReels UpReelPrefabs::buildUpperReels(engine::Engine& e, engine::GameObject* parent,
                                          engine::Vec3 position, int order) {
    UpperReels block;
    auto& frame = e.createObject("upperreelframe", parent);
    frame.transform().localPosition = position;
    auto& framePicture = frame.addComponent<engine::Image>();
    // Without a resource service the frame keeps its size and layer but is given no sprite.
    if (services::Resources* r = e.services().resources)
        framePicture.sprite = r->sprite("Sprites/cabinet/upperreelframe");
    framePicture.width = kFrameWidth;
    framePicture.height = kFrameHeight;
    framePicture.sortingOrder = order;
    block.frame = &frame;

    for (int i = 0; i < UpReelManager::CT_REEL; ++i) {
        auto& reel = e.createObject(UpReelManager::kReelObject + std::to_string(i), parent);
        reel.transform().localPosition = position + engine::Vec3{kWindowX[i], 0, 0};
        auto& tape = e.createObject(UpReelManager::kTapeObject, &reel);
        auto& image = tape.addComponent<reels::TapeWindowImage>();
        image.width = kTapeWidth;
        // 1680 / 120 = 14 digit rows for a strip of ten: the four extra rows repeat digits past
        // the ends.
        image.height = kTapeHeight;
        image.windowWidth = kWindowWidth;
        image.windowHeight = kWindowHeight;
        image.sortingOrder = order + 1;
        tape.addComponent<UpReelMove>();
        block.reels[i] = &reel;
        block.tapes[i] = &tape;
    }

    auto& panels = e.createObject("UpPanelReels", parent);
    for (int i = 0; i < UpReelManager::CT_REEL; ++i) {
        auto& panel = e.createObject(UpReelManager::kPanelObject + std::to_string(i), &panels);
        // The panel parent is given no position, so each panel carries the whole offset; placing
        // the parent as well would shift the symbols twice.
        panel.transform().localPosition = position + engine::Vec3{kWindowX[i], 0, 0};
        auto& symbol = e.createObject(UpReelManager::kSymbolObject, &panel);
        auto& picture = symbol.addComponent<engine::Image>();
        picture.width = kSymbolWidth;
        picture.height = kSymbolHeight;
        picture.sortingOrder = order + 2;
        // Disabled at once, so the symbol is already hidden before its first update.
        picture.setEnabled(false);
        symbol.addComponent<UpReelSmallSymbol>();
        block.panels[i] = &panel;
    }
    block.reelPanel = &panels;

    auto& controller = e.createObject("UpReelManager", parent);
    block.manager = &controller.addComponent<UpReelManager>();
    block.manager->reelPanel = &panels;
    block.manager->reelPanels = block.panels;
    return block;
}

}  // namespace nf::upper_reels
