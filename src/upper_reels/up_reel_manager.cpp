/*
 * Connects the upper reels' record with the objects that draw them. The view pointers are gathered
 * in awake and completed in start, and a reel kind goes to the record first and then to each tape
 * found so far.
 */
#include "upper_reels/up_reel_manager.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "upper_reels/up_reel_move.h"
#include "upper_reels/up_reel_small_symbol.h"

namespace nf::upper_reels {

// Looks up only the entries that are still null, so it can run again cheaply and leaves panels
// assigned beforehand alone.
void UpReelManager::findViews() {
    for (int i = 0; i < CT_REEL; ++i) {
        if (!tapes_[i]) {
            engine::GameObject* reel = engine().find(kReelObject + std::to_string(i));
            engine::GameObject* tape = reel ? reel->findChild(kTapeObject) : nullptr;
            tapes_[i] = tape ? tape->getComponent<UpReelMove>() : nullptr;
        }
        if (!reelPanels[i]) {
            const std::string name = kPanelObject + std::to_string(i);
            reelPanels[i] = reelPanel ? reelPanel->findChild(name) : engine().find(name);
        }
    }
}

UpReelSmallSymbol* UpReelManager::symbol(int i) const {
    engine::GameObject* image = reelPanels[i] ? reelPanels[i]->findChild(kSymbolObject) : nullptr;
    return image ? image->getComponent<UpReelSmallSymbol>() : nullptr;
}

void UpReelManager::awake() {
    findViews();
    setReelKind(0);
}

void UpReelManager::start() {
    // Views built after the controller are found now.
    findViews();
    // Applied again after the second search, because a tape found only now missed the call in
    // awake.
    setReelKind(
        launch().state<UpReelManagerState>().reelTable[0][UpReelManagerState::Slot::ReelKind]);
    for (int i = 0; i < CT_REEL; ++i)
        if (UpReelSmallSymbol* s = symbol(i))
            s->hide();
}

void UpReelManager::setReelKind(int kind) {
    UpReelRecord::setReelKind(launch().state<UpReelManagerState>(), kind);
    for (UpReelMove* tape : tapes_)
        if (tape)
            tape->setTapeSprite(kind);
}

// The answer comes from the record alone, so it does not depend on any view having been found.
bool UpReelManager::chkReelAllStop() {
    return UpReelRecord::chkReelAllStop(launch().state<UpReelManagerState>());
}

}  // namespace nf::upper_reels
