/*
 * Slides a message picture across the screen: set() loads the sprite and rewinds the position,
 * then update() moves it on every second call until it rests or, once fading, leaves.
 */
#include "presentation/info_bar.h"

#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "presentation/banner_sprites.h"

namespace nf::presentation {

engine::Image* InfoBar::picture() {
    return messagePicture ? messagePicture : gameObject().getComponent<engine::Image>();
}

void InfoBar::set(const std::string& s) {
    if (engine::Image* target = picture()) {
        BannerSprites::load(launch().services().resources, BannerSprites::infoPath(s),
                            target->sprite);
        target->setEnabled(true);
    }
    displaying = true;
    fadingOut = false;
    str = s;
    const float z = transform().position().z;
    transform().setPosition({kStartX, kStartY, z});
}

void InfoBar::update() {
    if (!displaying)
        return;
    if (++delay < 2)
        return;
    delay = 0;
    ++lampBeat;
    engine::Vec3 p = transform().position();
    // From -700, five steps land exactly on 0. When fading from rest, the eighth step reaches
    // 1120, the first value past 1000, and hides the picture.
    p.x += kStepX;
    if (!fadingOut) {
        if (p.x > kRestX)
            p.x = kRestX;
    } else if (p.x > kGoneX) {
        // Past the right edge: the bar stops showing until the next `set`.
        displaying = false;
        if (engine::Image* target = picture())
            target->setEnabled(false);
    }
    transform().setPosition(p);
}

}  // namespace nf::presentation
