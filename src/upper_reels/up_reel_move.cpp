/*
 * Chooses the tape picture by reel kind and sets it on the object's image; with no image,
 * `setTapeSprite` does nothing and loads nothing.
 */
#include "upper_reels/up_reel_move.h"

#include "kit/sprite_loader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"

namespace nf::upper_reels {

std::string_view UpReelMove::tapeName(int kind) {
    return kind >= 0 && kind <= 2 ? "uptape00" : "";
}

void UpReelMove::setTapeSprite(int kind) {
    if (engine::Image* i = image())
        i->sprite = kit::SpriteLoader::load(launch(), kTapeSheet, tapeName(kind));
}

}  // namespace nf::upper_reels
