/*
 * Picks the picture of a reel's tape by turning the reel kind into a sprite name and loading that
 * sprite, doing nothing when the tape has no image.
 */
#include "reels/reel_move_3d.h"

#include "kit/sprite_loader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"

namespace nf::reels {

std::string_view ReelMove3D::tapeName(int kind) {
    switch (kind) {
        case 0:
            return "tape0";
        case 1:
            return "tape1";
        case 2:
            return "tape2";
        default:
            return "";
    }
}

void ReelMove3D::setTapeSprite(int kind) {
    if (engine::Image* i = image())
        i->sprite = kit::SpriteLoader::load(launch(), kTapeSheet, tapeName(kind));
}

}  // namespace nf::reels
