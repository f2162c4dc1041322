#pragma once
// PresentationPrefabs: builds the scene objects of the feature presentations with their pictures.
// Only the showcase tests build with it today; the play scene (session/play_scene.cpp) still
// builds these objects itself, under other names and positions. Each builder makes its object under
// `parent` (null: a scene root) at `position`, with drawables at `order` and above, and returns
// the component to start. Pictures come from the art table (Sprites/selector, Sprites/parts,
// Sprites/rogo); a missing picture leaves a plain rectangle.
//
// Layout notes:
// - A selector lamp is an unlit cell with the lit cell over it; the lamp fades the lit one.
// - The roulette's picture has sector 0 centred at the top, while the wheel's sectors start at
//   its edges: the picture sits on a child turned 15 degrees clockwise so the pointer at the top
//   reads the sector the wheel reports.
// - The coin's picture is on a child at 1/40 of the coin's scale: the coin grows by 0.5 a physics
//   step, from a speck to full size as it flies toward the player.
#include "platform/engine/engine.h"
#include "presentation/blinking_notice.h"
#include "presentation/double_result_banner.h"
#include "presentation/dragon_effect.h"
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
    static constexpr float kCellWidth = 110, kCellHeight = 90, kCellPitch = 120;
    static constexpr float kWheelSize = 460;
    static constexpr float kWheelPictureTurn = -15;  // clockwise, see above
    static constexpr float kCoinPictureScale = 1.0f / 40.0f;

    static FreeGameCount3579Selector& buildG3579(engine::Engine& e, engine::GameObject* parent,
                                                 engine::Vec3 position, int order);
    static FreeGameCount5720Selector& buildG5720(engine::Engine& e, engine::GameObject* parent,
                                                 engine::Vec3 position, int order);
    static MultiplierSelector& buildOddsselect(engine::Engine& e, engine::GameObject* parent,
                                               engine::Vec3 position, int order);
    static RouletteWheelView& buildRoulet(engine::Engine& e, engine::GameObject* parent,
                                          engine::Vec3 position, int order);
    // Jackpot star number n (object "star" + n).
    static JackpotStar& buildStar(engine::Engine& e, engine::GameObject* parent, int n, int order);
    static DoubleResultBanner& buildDispwin(engine::Engine& e, engine::GameObject* parent,
                                            engine::Vec3 position, int order);
    static InfoBar& buildInfo(engine::Engine& e, engine::GameObject* parent, int order);
    static BlinkingNotice& buildInfo2(engine::Engine& e, engine::GameObject* parent,
                                      engine::Vec3 position, int order);
    static engine::GameObject& buildBigwin(engine::Engine& e, engine::GameObject* parent,
                                           engine::Vec3 position, int order);
    static DragonEffect& buildDragon(engine::Engine& e, engine::GameObject* parent, int order);
    // The coin template (inactive); the play controller throws copies of it.
    static engine::GameObject& buildCoinTemplate(engine::Engine& e, engine::GameObject* parent,
                                                 int order);
};

}  // namespace nf::presentation
