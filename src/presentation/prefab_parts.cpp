/*
 * Assembles small reusable parts from SceneKit nodes and attaches the behaviour they need. Layers
 * within a part are offsets from `order`: a button's lit picture is one above its face, and a
 * counter's value is two above its frame. Sizes and offsets that depend on `scale` are worked out
 * here.
 */
#include "presentation/prefab_parts.h"

#include "kit/scene_kit.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "presentation/lamp.h"

namespace nf::presentation {

using kit::SceneKit;

// The box is 1.3 times as high as the text size, so size 44 gets a height of 57.2.
engine::Text& PrefabParts::label(engine::Engine& e, std::string name, engine::Vec3 at,
                                 engine::GameObject* parent, float size, float width, int order,
                                 engine::Color color) {
    return SceneKit::text(e, std::move(name), at, parent, width, size * 1.3f, size, color, order);
}

Lamp* PrefabParts::button(engine::Engine& e, std::string name, std::string_view path,
                          engine::Vec3 at, std::string_view handler, engine::GameObject* parent,
                          int order, float scale, engine::GameObject** made) {
    engine::GameObject& o =
        SceneKit::pictureNode(e, std::move(name), path, at, order, parent, scale);
    o.addComponent<engine::Button>(std::string(handler));
    // Handed out before the lit picture is looked up, so the caller gets the button even when the
    // returned lamp is null.
    if (made)
        *made = &o;
    engine::GameObject& lit = SceneKit::node(e, "Lamp", {}, &o);
    const std::string litPath = std::string(path) + "_lamp";
    // The "Lamp" child already exists at this point; without a lit picture it stays an empty node
    // with no Lamp component.
    if (!SceneKit::sprite(e, litPath))
        return nullptr;
    SceneKit::picture(e, lit, litPath, order + 1, scale);
    return &lit.addComponent<Lamp>();
}

engine::Text& PrefabParts::counter(engine::Engine& e, std::string name, std::string_view path,
                                   engine::Vec3 at, float scale, engine::GameObject* parent,
                                   int order) {
    engine::GameObject& frame =
        SceneKit::pictureNode(e, std::move(name), path, at, order, parent, scale);
    const auto* image = frame.getComponent<engine::Image>();
    // The value is 16 narrower than the frame's picture; 200 stands in when there is no sprite to
    // measure.
    const float width = image && image->sprite ? image->width - 16 : 200;
    return label(e, "Value", {0, kCounterValueY * scale, 0}, &frame, kCounterTextSize * scale,
                 width, order + 2, kCounterInk);
}

void PrefabParts::selectorLamps(engine::Engine& e, engine::GameObject& selector,
                                std::initializer_list<const char*> cells, int order) {
    int i = 0;
    // Half the row's span to the left of centre: four cells start at -180 and end at 180, three
    // run from -120 to 120.
    const float left = -kSelectorPitch / 2 * static_cast<float>(cells.size() - 1);
    for (const char* cell : cells) {
        engine::GameObject& lamp = SceneKit::pictureNode(
            e, "Image" + std::to_string(i), std::string("Sprites/selector/") + cell + "_lamp",
            {left + kSelectorPitch * static_cast<float>(i), 0, 0}, order, &selector);
        lamp.addComponent<Lamp>();
        ++i;
    }
}

}  // namespace nf::presentation
