/*
 * Loads the picture for a word and remembers whether it should show. set and init only change that
 * flag; the object's active state follows at the next move or draw.
 */
#include "presentation/dispwin.h"

#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "presentation/banner_sprites.h"

namespace nf::presentation {

engine::Image* dispwin::image() {
    return picture ? picture : gameObject().getComponent<engine::Image>();
}

void dispwin::start() {
    type = pat = wakupat = delay = 0;
}

void dispwin::set(const std::string& s) {
    if (auto* img = image())
        BannerSprites::load(launch().services().resources, BannerSprites::dispwinPath(s),
                            img->sprite);
    disping = true;
    str = s;
}

void dispwin::init() {
    disping = false;
    str.clear();
}

void dispwin::move() {
    draw();
}

void dispwin::draw() {
    // Comparing first limits setActive to real changes of state.
    if (gameObject().activeSelf() != disping)
        gameObject().setActive(disping);
}

}  // namespace nf::presentation
