#include "shell/other_app_screen.h"

#include "kit/outside_pages.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"

namespace nf::shell {

const std::array<kit::ScreenBase::Handler<OtherAppScreen>, 7> OtherAppScreen::kHandlers = {{
    {"OnClickRetButton", &OtherAppScreen::onClickRetButton},
    {"OnClickButton1", &OtherAppScreen::onClickButton1},
    {"OnClickButton2", &OtherAppScreen::onClickButton2},
    {"OnClickButton3", &OtherAppScreen::onClickButton3},
    {"OnClickButton4", &OtherAppScreen::onClickButton4},
    {"OnClickButton5", &OtherAppScreen::onClickButton5},
    {"OnClickButton6", &OtherAppScreen::onClickButton6},
}};

std::vector<std::string> OtherAppScreen::handlerNames() {
    return namesOf(kHandlers);
}

bool OtherAppScreen::invoke(std::string_view handler) {
    return invokeFrom(*this, kHandlers, handler);
}

void OtherAppScreen::onKey(engine::Key key) {
    if (key == engine::Key::Escape)
        onClickRetButton();
}

void OtherAppScreen::start() {
    startTitleMusicAndFadeIn();
}

void OtherAppScreen::onClickRetButton() {
    leaveEffects();
    jumpSceneName = std::string(kReturnScene);
    scheduleSceneJump();
}

void OtherAppScreen::openApp(int button) {
    playMenuOk();
    openOutside(kit::OutsidePages::otherAppAddress(launch().services().resources, button));
}

}  // namespace nf::shell
