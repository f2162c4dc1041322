#pragma once
// PlayHandlers: the handler names of the play screen's own buttons, in one place. The scene gives
// each button one of these names and GameScreen's handler table answers it; scripts, keys and the
// full-mode simulator press the same names. They are data (saved scripts and tests use them
// exactly as they stand), so they keep their historical spelling, "OnClickstopButton" included.
// The help and settings panels' names are HelpHandlers', the bingo panel's RETURN is BingoPrefabs'.
#include <array>

namespace nf::session {

struct PlayHandlers {
    static constexpr const char* kStart = "OnClickStartButton";
    static constexpr const char* kStop = "OnClickstopButton";
    static constexpr const char* kBet = "OnClickBetButton";
    static constexpr const char* kAuto = "OnClickAutoButton";
    static constexpr const char* kDouble = "OnClickdoubleButton";
    static constexpr const char* kCollect = "OnClickCollectButton";
    static constexpr const char* kChallenge = "OnClickChallengeButton";
    // The duel's three reel buttons, left to right.
    static constexpr std::array<const char*, 3> kYou = {"OnClickYouButton0", "OnClickYouButton1",
                                                        "OnClickYouButton2"};
    static constexpr const char* kShop = "OnClickShopButton";
    static constexpr const char* kOtherApps = "OnClickOtherAppButton";
    static constexpr const char* kStatistics = "OnClickMydataButton";
    static constexpr const char* kFreeCredits = "OnClickFreeCreditsButton";
    static constexpr const char* kBingo = "OnClickBingoButton";
    static constexpr const char* kMute = "OnClickMuteButton";
};

}  // namespace nf::session
