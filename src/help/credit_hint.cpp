/*
 * Runs a timed banner whose text is rebuilt while it shows, so the countdown moves. show stores
 * the balance and starts the time, update counts it down by frame time and either hides the object
 * or refreshes the words, and text builds them from plain values without touching the banner.
 */
#include "help/credit_hint.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"
#include "platform/services/clock.h"
#include "record/game_screen_state.h"
#include "record/shop_screen_state.h"

namespace nf::help {

namespace {
std::string twoDigits(long long n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

std::string CreditHint::text(long long cover, double secondsLeft, bool touch) {
    const std::string press = touch ? "TAP" : "PRESS";
    // A balance equal to the smallest bet already gets the advice to lower the bet.
    if (cover >= record::GameScreenState::kBetMin)
        return "BET TOO HIGH FOR YOUR CREDIT\n" + press + " BET TO LOWER IT";
    std::string due = "READY NOW";
    if (secondsLeft > 0) {
        // Rounded up so that 0:00:00 is not shown while time is left: 3725.2 becomes 3726, shown
        // as 1:02:06.
        const auto s = static_cast<long long>(std::ceil(secondsLeft));
        due = "IN " + std::to_string(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" +
              twoDigits(s % 60);
    }
    return "NOT ENOUGH CREDITS\n" + std::to_string(record::ShopScreenState::kServiceCoins) +
           " FREE SERVICE COINS AT THE SHOP: " + due + "\n" + press + " SHOP BELOW";
}

std::string CreditHint::spoken() const {
    std::string line = words ? words->text : std::string();
    // The search goes on from the replaced spot, which no longer holds a line break.
    for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
        line.replace(at, 1, ". ");
    return line;
}

void CreditHint::show(long long cover) {
    cover_ = cover;
    left_ = kShowSeconds;
    gameObject().setActive(true);
    refresh();
}

void CreditHint::hide() {
    left_ = 0;
    gameObject().setActive(false);
}

bool CreditHint::showing() const {
    return gameObject().activeSelf();
}

void CreditHint::update() {
    left_ -= engine().deltaTime();
    if (left_ <= 0) {
        hide();
        return;
    }
    refresh();
}

void CreditHint::refresh() {
    double secondsLeft = 0;
    // Without a clock the wait stays 0 and the text says READY NOW.
    if (const services::Clock* clock = launch().services().clock) {
        const services::DateTime due = launch().state<record::ShopScreenState>().nextServiceTime;
        secondsLeft = due.secondsSince(clock->now());
    }
    const std::string next = text(cover_, secondsLeft, engine().touchInput());
    if (words && words->text != next)
        words->text = next;
}

}  // namespace nf::help
