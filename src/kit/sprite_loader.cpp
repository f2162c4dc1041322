/*
 * Finds a sprite by walking through its sheet in order; the overload taking a launch only fetches
 * the resources and passes the search on.
 */
#include "kit/sprite_loader.h"

#include <string>

#include "platform/engine/launch.h"
#include "platform/services/resources.h"

namespace nf::kit {

services::SpritePtr SpriteLoader::load(services::Resources& resources, std::string_view fileName,
                                       std::string_view spriteName) {
    // Tested before the sheet is fetched, so an empty name costs no load.
    if (spriteName.empty())
        return nullptr;  // no sprite of the sheets is nameless
    std::string path(kSpriteFolder);
    path += fileName;
    for (const services::SpritePtr& sprite : resources.sheet(path)) {
        // Empty entries are skipped before their name is read.
        if (sprite && sprite->name == spriteName)
            return sprite;
    }
    return nullptr;
}

services::SpritePtr SpriteLoader::load(engine::Launch& launch, std::string_view fileName,
                                       std::string_view spriteName) {
    services::Resources* resources = launch.services().resources;
    return resources ? load(*resources, fileName, spriteName) : nullptr;
}

}  // namespace nf::kit
