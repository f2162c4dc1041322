#pragma once
// WebPage: the game's word to its page in the browser (web/site/phone.js, window.NinefoldPage):
// the words for the page's live region, the phone's buzzes, and whether a round is in play (the
// page keeps the screen awake and holds a waiting update's restart until the round is over).
// Every call is one call into the page's script; a page without that script hears nothing.
#include "platform/services/page_events.h"

namespace nf::web {

class WebPage : public services::PageEvents {
  public:
    WebPage();
    void say(std::string_view words) override;
    void screen(std::string_view words) override;
    bool canBuzz() const override { return canBuzz_; }
    void buzz(Buzz kind) override;
    void inPlay(bool playing) override;

    // The page's name of a buzz ("win", "feature", ...), which its patterns are kept under.
    static const char* buzzName(Buzz kind);

  private:
    bool canBuzz_ = false;
};

}  // namespace nf::web
