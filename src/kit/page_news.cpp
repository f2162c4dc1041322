/*
 * Passes the game's news to the page and drops repeats. What was last told is kept in the launch's
 * state, so it outlasts a single scene. Callers needn't check for a page, since each method does.
 */
#include "kit/page_news.h"

#include <optional>
#include <string>

#include "kit/game_settings.h"
#include "platform/engine/launch.h"

namespace nf::kit {

namespace {

// What the page was last told, for the whole launch.
struct PageNewsState {
    // Empty until the first report, so a first `false` still differs and goes out.
    std::optional<bool> inPlay;
    std::string screen;
};

services::PageEvents* page(engine::Launch& launch) {
    return launch.services().page;
}

}  // namespace

void PageNews::say(engine::Launch& launch, std::string_view words) {
    if (services::PageEvents* p = page(launch); p && !words.empty())
        p->say(words);
}

bool PageNews::canBuzz(engine::Launch& launch) {
    services::PageEvents* p = page(launch);
    return p && p->canBuzz();
}

void PageNews::buzz(engine::Launch& launch, Buzz kind) {
    if (canBuzz(launch) && SoundSettings::current(launch).vibration)
        page(launch)->buzz(kind);
}

void PageNews::inPlay(engine::Launch& launch, bool playing) {
    services::PageEvents* p = page(launch);
    auto& state = launch.state<PageNewsState>();
    // Without a page the flag isn't recorded, since nobody was told.
    if (!p || state.inPlay == playing)
        return;
    state.inPlay = playing;
    p->inPlay(playing);
}

void PageNews::screenOpened(engine::Launch& launch, std::string_view words, bool roundScreen) {
    if (!roundScreen)
        inPlay(launch, false);
    auto& state = launch.state<PageNewsState>();
    if (state.screen == words)
        return;
    // Recorded even when there is no page to tell.
    state.screen = std::string(words);
    if (services::PageEvents* p = page(launch))
        p->screen(words);
}

}  // namespace nf::kit
