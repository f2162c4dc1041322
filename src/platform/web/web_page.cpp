/*
 * Forwards the game's words, buzzes and play state to the page's script, turning each value into a
 * C string or an int on the way. The script is looked up again on every call, so one that loads
 * late is heard from then on.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <string>

namespace nf::web {

namespace {

// A touch screen with a vibrator: desktop browsers have the call too, with nothing to buzz.
EM_JS(int, nf_page_can_buzz, (), {
    var touch = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    return touch && typeof navigator.vibrate == "function" ? 1 : 0;
});
EM_JS(void, nf_page_say, (const char* words), {
    if (window.NinefoldPage)
        window.NinefoldPage.say(UTF8ToString(words));
});
EM_JS(void, nf_page_screen, (const char* words), {
    if (window.NinefoldPage)
        window.NinefoldPage.screen(UTF8ToString(words));
});
EM_JS(void, nf_page_buzz, (const char* kind), {
    if (window.NinefoldPage)
        window.NinefoldPage.buzz(UTF8ToString(kind));
});
// The bool crosses as an int, and the comparison makes it a JavaScript boolean again.
EM_JS(void, nf_page_in_play, (int playing), {
    if (window.NinefoldPage)
        window.NinefoldPage.inPlay(playing != 0);
});

}  // namespace

// Asked once here; canBuzz() keeps this answer even if the pointer or screen changes later.
WebPage::WebPage() : canBuzz_(nf_page_can_buzz() != 0) {}

void WebPage::say(std::string_view words) {
    const std::string text(words);
    nf_page_say(text.c_str());
}

const char* WebPage::buzzName(Buzz kind) {
    switch (kind) {
        case Buzz::Win:
            return "win";
        case Buzz::FeatureStart:
            return "feature";
        case Buzz::CollectionComplete:
            return "collection";
        case Buzz::BingoLine:
            return "bingo";
        case Buzz::DoubleUpWin:
            return "double";
    }
    // Reached only by a value outside the cases above. A new Buzz without its own case would also
    // buzz as a win.
    return "win";
}

void WebPage::screen(std::string_view words) {
    const std::string text(words);
    nf_page_screen(text.c_str());
}

void WebPage::buzz(Buzz kind) {
    nf_page_buzz(buzzName(kind));
}

void WebPage::inPlay(bool playing) {
    nf_page_in_play(playing ? 1 : 0);
}

}  // namespace nf::web
