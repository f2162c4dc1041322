#include "shell/other_app_screen.h"

#include "kit/outside_pages.h"
#include "kit/page_news.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"
#include "shell/shell_handlers.h"

namespace nf::shell {

// The table order does not choose the page: each onClickButton method passes its own fixed number,
// 1 to 6, to openApp. A new tile needs a name in ShellHandlers, a method and a row here, and the
// array size raised.
const std::array<kit::ScreenBase::Handler<OtherAppScreen>, 7> OtherAppScreen::kHandlers = {{
    {ShellHandlers::kReturn, &OtherAppScreen::onClickRetButton},
    {ShellHandlers::kOtherAppTiles[0], &OtherAppScreen::onClickButton1},
    {ShellHandlers::kOtherAppTiles[1], &OtherAppScreen::onClickButton2},
    {ShellHandlers::kOtherAppTiles[2], &OtherAppScreen::onClickButton3},
    {ShellHandlers::kOtherAppTiles[3], &OtherAppScreen::onClickButton4},
    {ShellHandlers::kOtherAppTiles[4], &OtherAppScreen::onClickButton5},
    {ShellHandlers::kOtherAppTiles[5], &OtherAppScreen::onClickButton6},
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
    kit::PageNews::screenOpened(launch(), "OTHER APPS");
}

void OtherAppScreen::onClickRetButton() {
    leaveEffects();
    // The target scene is set before the jump is scheduled.
    jumpSceneName = std::string(kReturnScene);
    scheduleSceneJump();
}

void OtherAppScreen::openApp(int button) {
    // Opening a page schedules no scene jump, so the player stays on this screen.
    playMenuOk();
    openOutside(kit::OutsidePages::otherAppAddress(launch().services().resources, button));
}

}  // namespace nf::shell
