#pragma once
// HelpPrefabs: what the help adds to the play screen: the small "?" button right of FREE CREDITS
// (clear of every button of the deck), the help panel, the settings panel, the out-of-credits
// hint and the auto-play notice, each closed until asked for. Layers: the hint over the banners,
// the panels over the bingo panel and the "1000", under the frame-time text and the fade filter.
#include "platform/engine/math.h"

namespace nf::engine {
class Engine;
}

namespace nf::help {

class HelpPanel;
class SettingsPanel;
class CreditHint;
class AutoPlayNotice;
class MoveGameSheet;

struct HelpParts {
    HelpPanel* help = nullptr;
    SettingsPanel* settings = nullptr;
    CreditHint* hint = nullptr;
    AutoPlayNotice* autoPlay = nullptr;
    MoveGameSheet* moveGame = nullptr;
};

class HelpPrefabs {
  public:
    static constexpr int kLayerHint = 57;
    // Where the out-of-credits hint and the auto-play notice stand, over the reels.
    static constexpr engine::Vec3 kHintAt{0, -170, 0};
    static constexpr int kLayerPanel = 80;  // +0..+4 inside a panel
    // Right of FREE CREDITS, the one place beside the deck's own buttons with room for a whole
    // touch area (the settings are reached from the help, by Esc and by M).
    static constexpr engine::Vec3 kHelpButtonAt{266, -505, 0};
    static constexpr float kButtonSize = 72;
    static constexpr float kTouchSize = 85;  // 48 dp on a 360 dp wide phone

    static HelpParts build(engine::Engine& engine);
};

}  // namespace nf::help
