#include "presentation/prefab_parts.h"

#include "platform/services/resources.h"

namespace nf::presentation {

services::SpritePtr PrefabParts::spriteAt(engine::Engine& e, std::string_view path) {
    auto* resources = e.services().resources;
    return resources ? resources->sprite(path) : nullptr;
}

engine::GameObject& PrefabParts::object(engine::Engine& e, std::string name,
                                        engine::GameObject* parent, engine::Vec3 position) {
    auto& o = e.createObject(std::move(name), parent);
    o.transform().localPosition = position;
    return o;
}

engine::Image& PrefabParts::picture(engine::Engine& e, engine::GameObject& o, std::string_view path,
                                    float width, float height, int order) {
    auto& image = o.addComponent<engine::Image>();
    image.sprite = spriteAt(e, path);
    image.width = width;
    image.height = height;
    image.sortingOrder = order;
    return image;
}

}  // namespace nf::presentation
