/*
 * Builds scene objects in layers: node makes a placed object, the picture and text helpers add a
 * drawable to one, and button adds a handler to a sized picture. Sprites are looked up in one
 * place, which gives null for a missing one, and each kind of picture then chooses its own
 * fallback. The touch area is a separate step, taken once the button has its picture.
 */
#include "kit/scene_kit.h"

#include <algorithm>
#include <cmath>

#include "kit/screen_adjust.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/services/resources.h"

namespace nf::kit {

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

GameObject& SceneKit::createCamera(Engine& engine, engine::Color background) {
    GameObject& object = engine.createObject(std::string(kCameraName));
    auto& camera = object.addComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.background = background;
    object.addComponent<ScreenAdjust>().updateScreenAdjust = true;  // windows can be resized
    // A child of the camera's object, so the point moves along with the camera.
    engine.createObject(std::string(kFadeFilterPoint), &object);
    return object;
}

services::SpritePtr SceneKit::sprite(Engine& engine, std::string_view path) {
    services::Resources* resources = engine.services().resources;
    return resources ? resources->sprite(path) : nullptr;
}

GameObject& SceneKit::node(Engine& engine, std::string name, Vec3 at, GameObject* parent) {
    GameObject& object = engine.createObject(std::move(name), parent);
    object.transform().localPosition = at;
    return object;
}

engine::Image& SceneKit::picture(Engine& engine, GameObject& object, std::string_view path,
                                 int order, float scale) {
    auto& image = object.addComponent<engine::Image>();
    image.sprite = sprite(engine, path);
    image.sortingOrder = order;
    // Scaling works on the native size, so that is set first: a picture 200 wide at scale 0.5 ends
    // up 100 wide. Both steps need a sprite.
    if (image.sprite) {
        image.setNativeSize();
        image.width *= scale;
        image.height *= scale;
    } else {
        // The component stays on the object, only disabled, so the returned reference is valid
        // either way.
        image.setEnabled(false);
    }
    return image;
}

GameObject& SceneKit::pictureNode(Engine& engine, std::string name, std::string_view path, Vec3 at,
                                  int order, GameObject* parent, float scale) {
    GameObject& object = node(engine, std::move(name), at, parent);
    picture(engine, object, path, order, scale);
    return object;
}

engine::Image& SceneKit::sizedPicture(Engine& engine, std::string name, std::string_view path,
                                      Vec3 at, int order, GameObject* parent, float width,
                                      float height) {
    GameObject& object = node(engine, std::move(name), at, parent);
    auto& image = object.addComponent<engine::Image>();
    image.sprite = sprite(engine, path);
    image.sortingOrder = order;
    image.width = width;
    image.height = height;
    // Width and height are already set without asking the sprite, so the plate covers the same
    // area the picture would have.
    if (!image.sprite)
        image.color = kFaintPlate;
    return image;
}

GameObject& SceneKit::button(Engine& engine, std::string name, std::string_view path, Vec3 at,
                             std::string_view handler, float width, float height, int order,
                             GameObject* parent) {
    GameObject& object =
        sizedPicture(engine, std::move(name), path, at, order, parent, width, height).gameObject();
    // The button shares its object with the image, which is how touchArea can find both from the
    // one object.
    object.addComponent<engine::Button>(std::string(handler));
    return object;
}

void SceneKit::touchArea(GameObject& button, float minimum) {
    engine::Vec2 size{minimum, minimum};
    // Each side is raised on its own: a 60 x 120 picture with a minimum of 86 gets 86 x 120.
    // Without an image the area is a square of the minimum. The size is measured once, so call
    // this after the picture has its final size and scale; later changes aren't followed.
    if (const auto* image = button.getComponent<engine::Image>()) {
        engine::Vec2 c[4];
        image->worldCorners(c);
        // Corners 0 and 2 are taken as opposite ones, and the absolute difference keeps a side
        // positive whichever way the picture is flipped.
        size.x = std::max(size.x, std::fabs(c[2].x - c[0].x));
        size.y = std::max(size.y, std::fabs(c[2].y - c[0].y));
    }
    touchArea(button, size);
}

void SceneKit::touchArea(GameObject& button, engine::Vec2 size) {
    // An object without a button is left as it is.
    if (auto* b = button.getComponent<engine::Button>())
        b->touchSize = size;
}

engine::Text& SceneKit::text(Engine& engine, std::string name, Vec3 at, GameObject* parent,
                             float width, float height, float size, engine::Color color,
                             int order) {
    GameObject& object = node(engine, std::move(name), at, parent);
    auto& t = object.addComponent<engine::Text>();
    t.width = width;
    t.height = height;
    t.size = size;
    t.color = color;
    t.sortingOrder = order;
    return t;
}

}  // namespace nf::kit
