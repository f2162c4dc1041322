/*
 * Keeps the banner's word and its showing flag, which set and init change without touching the
 * object's active state; draw, reached through move, later brings the object into line.
 */
#include "presentation/double_result_banner.h"

#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "presentation/banner_sprites.h"

namespace nf::presentation {

engine::Image* DoubleResultBanner::image() {
    return picture ? picture : gameObject().getComponent<engine::Image>();
}

void DoubleResultBanner::start() {
    type = pat = framePattern = delay = 0;
}

void DoubleResultBanner::set(const std::string& s) {
    // With no picture assigned and no Image on the object, loading is skipped but the banner still
    // counts as displaying.
    if (auto* img = image())
        BannerSprites::load(launch().services().resources, BannerSprites::dispwinPath(s),
                            img->sprite);
    displaying = true;
    str = s;
}

void DoubleResultBanner::init() {
    displaying = false;
    str.clear();
}

void DoubleResultBanner::move() {
    draw();
}

void DoubleResultBanner::draw() {
    if (gameObject().activeSelf() != displaying)
        gameObject().setActive(displaying);
}

}  // namespace nf::presentation
