#pragma once
// ShellHandlers: the handler names of the title and other-apps screens' buttons, in one place.
// The scenes give their buttons these names and the screens' handler tables answer them. They are
// data (scripts and tests press them as they stand): the title's START is "OnClickButton2" and its
// privacy link "OnClickButtonP", and the other-apps tiles reuse "OnClickButton1" .. "6".
#include <array>

namespace nf::shell {

struct ShellHandlers {
    static constexpr const char* kTitleStart = "OnClickButton2";
    static constexpr const char* kTitlePrivacy = "OnClickButtonP";
    // The other-apps tiles, first to sixth.
    static constexpr std::array<const char*, 6> kOtherAppTiles = {
        "OnClickButton1", "OnClickButton2", "OnClickButton3",
        "OnClickButton4", "OnClickButton5", "OnClickButton6"};
    static constexpr const char* kReturn = "OnClickRetButton";
};

}  // namespace nf::shell
