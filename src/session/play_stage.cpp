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
    return engine_->find(kPieceName) != nullptr;
}

void PlayStage::releasePiece(int reel, bool hit, int kind) {
    if (!minib || reel < 0 || reel >= static_cast<int>(GameRound::kPieceStart.size()))
        return;
    const engine::Vec2 at = GameRound::kPieceStart[static_cast<std::size_t>(reel)];
    engine_->instantiate(*minib, {at.x, at.y, GameRound::kPieceDepth});
    // The copy is in the tree at once: start every waiting piece (there is only the new one,
    // since the round releases a reel only when no piece is in flight).
    for (engine::GameObject* o : engine_->findAllWithTag(kPieceTag)) {
        if (o->name() != kPieceName)
            continue;
        if (auto* piece = o->getComponent<bingo::ButterflyPiece>())
            piece->set(hit ? 1 : 0, kind, reel);
    }
}

void PlayStage::removeDecorativeButterflies() {
    for (engine::GameObject* o : engine_->findAllWithTag(kDecorationTag)) {
        if (o->name() != kDecorationName)
            continue;
        if (auto* deco = o->getComponent<bingo::DecorativeButterfly>())
            deco->dest();
    }
}

// --- bingo panel, number draw and card ---

bool PlayStage::bingoPanelOpen() {
    return bingoPanel && bingoPanel->isdisping();
}

void PlayStage::openBingoPanel() {
    if (bingoparent)
        bingoparent->setActive(true);
    if (bingoPanel)
        bingoPanel->set();
}

void PlayStage::closeBingoPanel() {
    if (bingoPanel)
        bingoPanel->fadeout();
}

void PlayStage::startBingoDraw() {
    if (bingoct)
        bingoct->set();
}

bool PlayStage::bingoDrawEnded() {
    return !bingoct || bingoct->isDispEnd();
}

bool PlayStage::bingoLineComplete() {
    if (bingoCard)
        return bingoCard->bingohitchk() != 0;
    return bingo::BingoCard(engine_->launch().state<bingo::BingoState>()).bingohitchk() != 0;
}

void PlayStage::dealBingoCard() {
    if (bingoCard) {
        bingoCard->setrandamcard();
        return;
    }
    bingo::BingoCard(engine_->launch().state<bingo::BingoState>())
        .setrandamcard(*engine_->services().random);
}

void PlayStage::show1000() {
    if (image1000)
        image1000->set();
}

bool PlayStage::showing1000() {
    return image1000 && image1000->isdisping();
}

// --- selectors and roulette ---

bool PlayStage::rouletteEnded() {
    return !roulet || roulet->isDispEnd();
}

bool PlayStage::countSelectorShowing() {
    return (g3579 && g3579->isdisping()) || (g5720 && g5720->isdisping());
}

bool PlayStage::oddsSelectorMoving() {
    return oddsselect && oddsselect->ismoving();
}

void PlayStage::oddsSelectorOff() {
    if (oddsselect)
        oddsselect->dispoff();
}

// --- banners and messages ---

void PlayStage::infoSet(std::string_view text) {
    if (info)
        info->set(std::string(text));
}

void PlayStage::infoFadeout() {
    if (info)
        info->fadeout();
}

void PlayStage::info2Set(std::string_view text) {
    if (info2)
        info2->set(std::string(text));
}

void PlayStage::dispwinSet(std::string_view text) {
    if (dispwin)
        dispwin->set(std::string(text));
}

void PlayStage::dispwinInit() {
    if (dispwin)
        dispwin->init();
}

void PlayStage::showBigwin(bool shown) {
    if (bigwin)
        bigwin->setActive(shown);
}

void PlayStage::hideStopButton() {
    if (stopbutton)
        stopbutton->setActive(false);
}

void PlayStage::setBackcolor(engine::Color color) {
    if (backimage)
        backimage->color = color;
}

// --- sound ---

// The round's sounds go the way every display's do (a slot without a player does nothing).
void PlayStage::play(SoundSlot slot) {
    presentation::SoundCue::play(engine_->launch(), slot);
}

void PlayStage::playUnlessPlaying(SoundSlot slot) {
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
    if (auto* manager = kit::SoundManager::GetInstance(*engine_, kSoundManagerName))
        manager->StopAllSound();
}

// --- save and scenes ---

void PlayStage::saveGame() {
    persistence::SaveData(engine_->launch()).SaveGamePlay();
}

void PlayStage::splashset() {
    if (onSplash)
        onSplash();
}

void PlayStage::splashsetwhite() {
    if (onSplashWhite)
        onSplashWhite();
}

}  // namespace nf::session
