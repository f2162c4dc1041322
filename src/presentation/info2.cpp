/*
 * Shows a message picture that blinks for a limited number of frames after set, then stays hidden
 * although disping remains true.
 */
#include "presentation/info2.h"

#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "presentation/banner_sprites.h"

namespace nf::presentation {

engine::Image* info2::picture() {
    return img ? img : gameObject().getComponent<engine::Image>();
}

void info2::set(const std::string& s) {
    if (auto* p = picture())
        BannerSprites::load(launch().services().resources, BannerSprites::info2Path(s), p->sprite);
    time = 0;
    disping = true;
    str = s;
}

void info2::update() {
    auto* p = picture();
    if (!disping) {
        if (p)
            p->setEnabled(false);
        return;
    }
    ++delay;
    ++time;
    if (!p)
        return;
    // set restarts time but not delay, so each message gets its full span while the blink phase
    // carries over.
    p->setEnabled(delay % kBlinkPeriod < kShownFrames && time < kShowFrames);
}

}  // namespace nf::presentation
