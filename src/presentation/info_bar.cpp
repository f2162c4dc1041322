#include "presentation/info_bar.h"

#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "presentation/banner_sprites.h"

namespace nf::presentation {

void InfoBar::set(const std::string& s) {
    engine::Image* target = imgstring ? imgstring : gameObject().getComponent<engine::Image>();
    if (target)
        BannerSprites::load(launch().services().resources, BannerSprites::infoPath(s),
                            target->sprite);
    disping = true;
    fadeoff = false;
    str = s;
    const float z = transform().position().z;
    transform().setPosition({kStartX, kStartY, z});
}

void InfoBar::update() {
    if (!disping)
        return;
    if (++delay < 2)
        return;
    delay = 0;
    ++lampMusk;
    engine::Vec3 p = transform().position();
    p.x += kStepX;
    if (!fadeoff) {
        if (p.x > kRestX)
            p.x = kRestX;
    } else if (p.x > kGoneX) {
        disping = false;
    }
    transform().setPosition(p);
}

}  // namespace nf::presentation
