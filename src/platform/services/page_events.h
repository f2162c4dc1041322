#pragma once
// PageEvents: what the game tells the page around it, on a phone. The words a sighted player sees
// change (a win, the credit after a round, a feature, the screen that opened) for a screen reader
// to say, briefly; a buzz of the phone for the big moments; and whether a round is in play, which
// keeps the screen awake and holds a new build's restart until the round is over. The game calls
// it at those moments only, never once a frame. The desktop and headless runs have no page
// (QuietPage); the browser's page is platform/web's WebPage.
#include <string_view>

namespace nf::services {

class PageEvents {
  public:
    // The buzzes the phone gives: short on a win, longer on the rest.
    enum class Buzz { Win, FeatureStart, CollectionComplete, BingoLine, DoubleUpWin };

    virtual ~PageEvents() = default;
    // Words for the player's screen reader, spoken when it is free (a polite live region).
    virtual void say(std::string_view words) = 0;
    // A screen opened, named in the game's words ("TITLE", "PLAY", "SHOP"): said like `say`, and
    // the page shows what belongs to that screen (the title's INSTALL).
    virtual void screen(std::string_view words) = 0;
    // Whether this device can buzz at all (the VIBRATION setting is shown only where it can).
    virtual bool canBuzz() const = 0;
    virtual void buzz(Buzz kind) = 0;
    // A round, a feature, auto play or the double-up is under way (true), or the player is
    // between rounds or away from the play screen (false). Told on change only.
    virtual void inPlay(bool playing) = 0;
};

// The page of a run with no page: nothing to tell, nothing to buzz.
class QuietPage : public PageEvents {
  public:
    void say(std::string_view) override {}
    void screen(std::string_view) override {}
    bool canBuzz() const override { return false; }
    void buzz(Buzz) override {}
    void inPlay(bool) override {}
};

}  // namespace nf::services
