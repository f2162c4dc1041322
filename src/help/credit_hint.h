#pragma once
// CreditHint: the short banner a START gets when the balance cannot cover the bet (the object
// "CreditHint"). Below the smallest bet it says so and points at the SHOP's free service coins
// with the time until they are due (or that they are ready); when only the bet is too high, it
// asks for a lower bet. It stays `kShowSeconds`, the countdown running, then hides itself.
#include <string>

#include "platform/engine/component.h"

namespace nf::engine {
class Text;
}

namespace nf::help {

class CreditHint : public engine::ComponentOf<CreditHint> {
  public:
    static constexpr float kShowSeconds = 4;

    engine::Text* words = nullptr;

    // Shows the hint for a balance of `cover` (credit and win together) against `bet`.
    void show(long long cover);
    void hide();
    bool showing() const;
    void update() override;
    // The hint's words on one line, for the player's screen reader.
    std::string spoken() const;

    // The words for that case, with the service coins due in `secondsLeft` (<= 0: ready), for a
    // player who plays by touch ("TAP") or has keys ("PRESS").
    static std::string text(long long cover, double secondsLeft, bool touch = false);

  private:
    void refresh();
    float left_ = 0;
    long long cover_ = 0;
};

}  // namespace nf::help
