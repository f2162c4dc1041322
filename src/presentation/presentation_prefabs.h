#pragma once
// PresentationPrefabs: builds the scene objects of the feature presentations with their pictures,
// exactly as the play scene ships them (session/play_scene.cpp builds with these, and so do the
// showcase tests). Each builder makes its object as a scene root at the play screen's place, with
// drawables at `order` and above, and returns the component to start. Pictures come from the art
// table at their own pixel size (Sprites/selector, Sprites/parts, Sprites/rogo); a missing picture
// draws nothing.
//
// Layout notes:
// - A selector lamp is the lit cell; the lamp fades it.
// - The coin's picture is on a child at 1/32 of the coin's scale: the coin grows by 0.5 a physics
//   step from 32, so the picture starts at its own 64 px.
#include "platform/engine/engine.h"
#include "presentation/blinking_notice.h"
#include "presentation/double_result_banner.h"
#include "presentation/free_game_count_3579_selector.h"
#include "presentation/free_game_count_5720_selector.h"
#include "presentation/info_bar.h"
#include "presentation/jackpot_star.h"
#include "presentation/multiplier_selector.h"
#include "presentation/payout_coin.h"
#include "presentation/roulette_wheel_view.h"

namespace nf::presentation {

class PresentationPrefabs {
  public:
    static constexpr float kCoinScale = 32;

    // The count selectors "selector3579" and "selector5720" and the multiplier selector
    // "oddsSelector", each with its row of lamps.
    static FreeGameCount3579Selector& buildG3579(engine::Engine& e, engine::Vec3 position,
                                                 int order);
    static FreeGameCount5720Selector& buildG5720(engine::Engine& e, engine::Vec3 position,
                                                 int order);
    static MultiplierSelector& buildOddsselect(engine::Engine& e, engine::Vec3 position, int order);
    // The roulette wheel "rouletteWheel" at the centre; its picture is drawn only while a roulette
    // runs.
    static RouletteWheelView& buildRoulet(engine::Engine& e, int order);
    // Jackpot star number n (object "star" + n).
    static JackpotStar& buildStar(engine::Engine& e, engine::GameObject* parent, int n, int order);
    // The double-up's result banner "winDisplay" (inactive).
    static DoubleResultBanner& buildDispwin(engine::Engine& e, engine::Vec3 position, int order);
    // The "SELECT YOUR REEL" bar "info", parked at its start.
    static InfoBar& buildInfo(engine::Engine& e, int order);
    // The blinking notice "blinkingNotice".
    static BlinkingNotice& buildInfo2(engine::Engine& e, engine::Vec3 position, int order);
    // The big-win picture "bigWin" (inactive).
    static engine::GameObject& buildBigwin(engine::Engine& e, engine::Vec3 position, int order);
    // The coin template "coin" (inactive); the play controller throws copies of it.
    static engine::GameObject& buildCoinTemplate(engine::Engine& e, int order);
};

}  // namespace nf::presentation
