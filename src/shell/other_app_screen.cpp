#include "shell/other_app_screen.h"

#include "kit/outside_pages.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"

namespace nf::shell {

const std::array<kit::ScreenBase::Handler<OtherAppScreen>, 7> OtherAppScreen::kHandlers = {{
    {"OnClickRetButton", &OtherAppScreen::OnClickRetButton},
    {"OnClickButton1", &OtherAppScreen::OnClickButton1},
    {"OnClickButton2", &OtherAppScreen::OnClickButton2},
    {"OnClickButton3", &OtherAppScreen::OnClickButton3},
    {"OnClickButton4", &OtherAppScreen::OnClickButton4},
    {"OnClickButton5", &OtherAppScreen::OnClickButton5},
    {"OnClickButton6", &OtherAppScreen::OnClickButton6},
}};

std::vector<std::string> OtherAppScreen::handlerNames() {
    return namesOf(kHandlers);
}

bool OtherAppScreen::invoke(std::string_view handler) {
    return invokeFrom(*this, kHandlers, handler);
}

void OtherAppScreen::onKey(engine::Key key) {
    if (key == engine::Key::Escape)
        OnClickRetButton();
}

void OtherAppScreen::start() {
    StartTitleMusicAndFadeIn();
}

void OtherAppScreen::OnClickRetButton() {
    LeaveEffects();
    jumpSceneName = std::string(kReturnScene);
    ScheduleSceneJump();
}

void OtherAppScreen::openApp(int button) {
    PlayMenuOk();
    OpenOutside(kit::OutsidePages::otherAppAddress(launch().services().resources, button));
}

}  // namespace nf::shell
