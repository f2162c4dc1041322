/*
 * Turns the round's questions and commands into calls on the scene's components. Most methods
 * check one pointer and forward; polls read the component at that moment, so no progress is stored
 * here. Butterfly copies have no pointer and are found in the object tree by tag and name, while
 * the card fallback, sounds and save go through the engine's launch. Those paths use the engine
 * pointer unchecked, so bind must have run before them.
 */
#include "session/play_stage.h"

#include <string>

#include "bingo/bingo_board.h"
#include "bingo/bingo_card.h"
#include "bingo/bingo_draw_counter.h"
#include "bingo/bingo_panel_slide.h"
#include "bingo/bingo_state.h"
#include "bingo/butterfly_piece.h"
#include "bingo/decorative_butterfly.h"
#include "bingo/thousand_drop.h"
#include "kit/app_sound.h"
#include "kit/sound_manager.h"
#include "persistence/save_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "presentation/blinking_notice.h"
#include "presentation/double_result_banner.h"
#include "presentation/free_game_count_3579_selector.h"
#include "presentation/free_game_count_5720_selector.h"
#include "presentation/info_bar.h"
#include "presentation/multiplier_selector.h"
#include "presentation/roulette_wheel_view.h"
#include "presentation/sound_cue.h"
#include "session/game_round.h"

namespace nf::session {

// --- butterfly pieces ---

bool PlayStage::pieceInFlight() {
    // Nothing is counted: a piece is in flight exactly as long as the tree holds an object of this
    // name.
    return engine_->find(kPieceName) != nullptr;
}

// An invalid reel or a missing template releases nothing, so pieceInFlight does not turn true
// afterwards. The reel check must stay ahead of the array access.
void PlayStage::releasePiece(int reel, bool hit, int kind) {
    if (!butterflyPiece || reel < 0 || reel >= static_cast<int>(GameRound::kPieceStart.size()))
        return;
    const engine::Vec2 at = GameRound::kPieceStart[static_cast<std::size_t>(reel)];
    engine_->instantiate(*butterflyPiece, {at.x, at.y, GameRound::kPieceDepth});
    // The copy is in the tree at once: start every waiting piece (there is only the new one,
    // since the round releases a reel only when no piece is in flight).
    for (engine::GameObject* o : engine_->findAllWithTag(kPieceTag)) {
        // The tag alone is not enough: an object with the same tag but another name is passed
        // over.
        if (o->name() != kPieceName)
            continue;
        // The argument order changes here: releasePiece(2, true, 4) becomes set(1, 4, 2), that is
        // hit, kind, reel.
        if (auto* piece = o->getComponent<bingo::ButterflyPiece>())
            piece->set(hit ? 1 : 0, kind, reel);
    }
}

void PlayStage::removeDecorativeButterflies() {
    // Several decorations can be out at once, so each match is told to go; with none the loop does
    // nothing.
    for (engine::GameObject* o : engine_->findAllWithTag(kDecorationTag)) {
        if (o->name() != kDecorationName)
            continue;
        if (auto* deco = o->getComponent<bingo::DecorativeButterfly>())
            deco->dest();
    }
}

// --- bingo panel, number draw and card ---

bool PlayStage::bingoPanelOpen() {
    return bingoPanel && bingoPanel->isDisplaying();
}

void PlayStage::openBingoPanel() {
    // The object is activated first so that set works on an active panel.
    if (bingoPanelObject)
        bingoPanelObject->setActive(true);
    if (bingoPanel)
        bingoPanel->set();
}

void PlayStage::closeBingoPanel() {
    // Only the fade starts here and the object is not deactivated, so bingoPanelOpen follows what
    // the slide reports.
    if (bingoPanel)
        bingoPanel->fadeOut();
}

void PlayStage::startBingoDraw() {
    if (bingoCounter)
        bingoCounter->set();
}

bool PlayStage::bingoDrawEnded() {
    // Missing means finished here, the reverse of the showing polls. Without a counter,
    // startBingoDraw does nothing and the first poll already answers true, so the round moves on.
    return !bingoCounter || bingoCounter->isDispEnd();
}

bool PlayStage::bingoLineComplete() {
    // Any number of lines counts, so two at once also give true. Without a board in the scene, a
    // temporary card over the launch's BingoState gives the answer.
    if (bingoCard)
        return bingoCard->countBingoLines() != 0;
    return bingo::BingoCard(engine_->launch().state<bingo::BingoState>()).countBingoLines() != 0;
}

void PlayStage::dealBingoCard() {
    if (bingoCard) {
        bingoCard->dealRandomCard();
        return;
    }
    // The board's own deal takes no generator, but the bare card must be given one, so this path
    // needs the engine's random service to be set.
    bingo::BingoCard(engine_->launch().state<bingo::BingoState>())
        .dealRandomCard(*engine_->services().random);
}

void PlayStage::showThousand() {
    if (thousandImage)
        thousandImage->set();
}

bool PlayStage::showingThousand() {
    return thousandImage && thousandImage->isDisplaying();
}

// --- selectors and roulette ---

bool PlayStage::rouletteEnded() {
    return !rouletteWheel || rouletteWheel->isDispEnd();
}

bool PlayStage::countSelectorShowing() {
    // One visible selector is enough for true; a missing one counts as hidden.
    return (selector3579 && selector3579->isDisplaying()) ||
           (selector5720 && selector5720->isDisplaying());
}

bool PlayStage::oddsSelectorMoving() {
    return oddsSelector && oddsSelector->isMoving();
}

void PlayStage::oddsSelectorOff() {
    if (oddsSelector)
        oddsSelector->hide();
}

// --- banners and messages ---

void PlayStage::infoSet(std::string_view text) {
    // The text is copied into a string, so the caller's view only has to live for the duration of
    // this call.
    if (info)
        info->set(std::string(text));
}

void PlayStage::infoFadeout() {
    if (info)
        info->fadeOut();
}

void PlayStage::info2Set(std::string_view text) {
    if (blinkingNotice)
        blinkingNotice->set(std::string(text));
}

void PlayStage::dispwinSet(std::string_view text) {
    if (winDisplay)
        winDisplay->set(std::string(text));
}

void PlayStage::dispwinInit() {
    if (winDisplay)
        winDisplay->init();
}

void PlayStage::showBigwin(bool shown) {
    if (bigWin)
        bigWin->setActive(shown);
}

void PlayStage::hideStopButton() {
    if (stopButton)
        stopButton->setActive(false);
}

void PlayStage::setBackcolor(engine::Color color) {
    // The alpha is replaced along with the colour, so a caller wanting a solid backdrop must pass
    // an opaque one.
    if (backImage)
        backImage->color = color;
}

// --- sound ---

// The round's sounds go the way every display's do (a slot without a player does nothing).
void PlayStage::play(SoundSlot slot) {
    presentation::SoundCue::play(engine_->launch(), slot);
}

void PlayStage::playUnlessPlaying(SoundSlot slot) {
    // The check lets a caller ask on every tick without restarting a sound that is still running.
    if (!presentation::SoundCue::isPlaying(engine_->launch(), slot))
        presentation::SoundCue::play(engine_->launch(), slot);
}

void PlayStage::stop(SoundSlot slot) {
    presentation::SoundCue::stop(engine_->launch(), slot);
}

bool PlayStage::isPlaying(SoundSlot slot) {
    return presentation::SoundCue::isPlaying(engine_->launch(), slot);
}

void PlayStage::stopAllSound() {
    // This goes through the manager rather than slot by slot, and does nothing if no manager of
    // that name is found.
    if (auto* manager = kit::SoundManager::getInstance(*engine_, kSoundManagerName))
        manager->stopAllSound();
}

// --- save and scenes ---

void PlayStage::saveGame() {
    persistence::SaveData(engine_->launch()).saveGamePlay();
}

void PlayStage::splash() {
    // Calling an empty std::function throws, so the check is needed until the play controller has
    // set it.
    if (onSplash)
        onSplash();
}

void PlayStage::splashWhite() {
    if (onSplashWhite)
        onSplashWhite();
}

}  // namespace nf::session
