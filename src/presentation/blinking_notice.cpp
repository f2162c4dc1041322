/*
 * set() loads the picture and restarts the time count; update() then counts frames and switches
 * the picture on or off from the two counters.
 */
#include "presentation/blinking_notice.h"

#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "presentation/banner_sprites.h"

namespace nf::presentation {

engine::Image* BlinkingNotice::picture() {
    return img ? img : gameObject().getComponent<engine::Image>();
}

void BlinkingNotice::set(const std::string& s) {
    if (auto* p = picture())
        BannerSprites::load(launch().services().resources, BannerSprites::info2Path(s), p->sprite);
    time = 0;
    displaying = true;
    str = s;
}

void BlinkingNotice::update() {
    auto* p = picture();
    if (!displaying) {
        if (p)
            p->setEnabled(false);
        return;
    }
    ++delay;
    ++time;
    if (!p)
        return;
    // After a first set(), delay 1 to 15 shows, 16 to 31 hides and 32 shows again, until time
    // reaches 151.
    p->setEnabled(delay % kBlinkPeriod < kShownFrames && time < kShowFrames);
}

}  // namespace nf::presentation
