#include "shell/title_screen.h"

#include "kit/outside_pages.h"
#include "kit/page_news.h"
#include "persistence/save_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"
#include "record/save_data_state.h"
#include "shell/shell_handlers.h"

namespace nf::shell {

// Maps the names carried by the scene's buttons to methods; handlerNames and invoke both read this
// table, so the names registered and the names answered cannot differ.
const std::array<kit::ScreenBase::Handler<TitleScreen>, 2> TitleScreen::kHandlers = {{
    {ShellHandlers::kTitleStart, &TitleScreen::onClickButton2},
    {ShellHandlers::kTitlePrivacy, &TitleScreen::onClickButtonP},
}};

std::vector<std::string> TitleScreen::handlerNames() {
    return namesOf(kHandlers);
}

bool TitleScreen::invoke(std::string_view handler) {
    return invokeFrom(*this, kHandlers, handler);
}

void TitleScreen::onKey(engine::Key key) {
    switch (key) {
        case engine::Key::Enter:
        case engine::Key::Space:
            // The keys go through the handler table like a press of the button, so both take the
            // same path.
            invoke(ShellHandlers::kTitleStart);
            break;
        case engine::Key::Escape:
            engine().requestQuit();
            break;
        default:
            break;
    }
}

void TitleScreen::start() {
    startTitleMusicAndFadeIn();
    kit::PageNews::screenOpened(launch(), "TITLE");
}

void TitleScreen::onClickButton2() {
    leaveEffects();
    jumpSceneName = std::string(kPlayScene);
    // This must come before the save, or the stored game would still name the previous scene.
    launch().state<record::SaveDataState>().gameScene = std::string(kPlayScene);
    persistence::SaveData(launch()).saveGamePlay();
    scheduleSceneJump();
}

void TitleScreen::onClickButtonP() {
    playMenuOk();
    openOutside(kit::OutsidePages::privacyAddress(launch().services().resources));
}

}  // namespace nf::shell
