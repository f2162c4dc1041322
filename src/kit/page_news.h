#pragma once
// PageNews: how the screens tell the page around the game what changed (services::PageEvents),
// with the rules every screen shares. Words go out as the game shows them, one line per change;
// a screen is named once when it opens (the play scene reloading after a feature is not a new
// screen); a buzz goes out only where the phone can buzz and the player's VIBRATION setting is on;
// the in-play flag only when it changes. Without a page (desktop, headless) nothing happens.
#include <string_view>

#include "platform/services/page_events.h"

namespace nf::engine {
class Launch;
}

namespace nf::kit {

class PageNews {
  public:
    using Buzz = services::PageEvents::Buzz;

    static void say(engine::Launch& launch, std::string_view words);
    static void buzz(engine::Launch& launch, Buzz kind);
    // The device can buzz: the settings show their VIBRATION row.
    static bool canBuzz(engine::Launch& launch);
    static void inPlay(engine::Launch& launch, bool playing);
    // A screen opened: its words, unless it is the screen named last. A screen other than the
    // play screen ends the round's hold on the page (`roundScreen` false).
    static void screenOpened(engine::Launch& launch, std::string_view words,
                             bool roundScreen = false);
};

}  // namespace nf::kit
