#pragma once
// SceneKit: the small steps every screen's builder takes to lay out its scene: a sprite looked up
// by resource path, an object at a local position, a picture at its own size (or scaled), a
// picture drawn at a given size, a text box and a button with its picture and handler. A missing
// picture never stops a screen: a picture at its own size is then simply not drawn, one drawn at
// a given size becomes a faint plate of that size, so a button without its picture still shows
// where it is and answers. What is particular to one screen (its faces, counters, lamps, stripes)
// stays with that screen's builder.
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/services/sprite.h"

namespace nf::engine {
class Image;
class Text;
}  // namespace nf::engine

namespace nf::kit {

class SceneKit {
  public:
    // The plate a picture drawn at a given size shows when its picture is missing.
    static constexpr engine::Color kFaintPlate{1, 1, 1, 0.15f};
    // The inks of the screens around the play screen: gold titles and figures, pale words.
    static constexpr engine::Color kGold{0.97f, 0.80f, 0.36f, 1.0f};
    static constexpr engine::Color kPale{0.93f, 0.91f, 1.0f, 1.0f};
    // Their drawing orders, back to front: the backdrop, pictures, texts, buttons.
    static constexpr int kLayerBackground = 0;
    static constexpr int kLayerPicture = 10;
    static constexpr int kLayerText = 15;
    static constexpr int kLayerButton = 20;
    static constexpr std::string_view kCameraName = "Main Camera";
    static constexpr std::string_view kFadeFilterPoint = "FadeFilterPoint";
    // The camera's size where the screen is no taller than the adjust ratio (so the view is
    // continuous with the adjusted one at that ratio).
    static constexpr float kCameraSize = 470.0f;

    // The scene's camera: adjusted to the window by PelkScreenAdjust, with the point the fade
    // filter follows ("FadeFilterPoint") at its centre. Every scene that fades needs one.
    static engine::GameObject& createCamera(engine::Engine& engine,
                                            engine::Color background = engine::Color::black());

    // The sprite at `path` in the launch's resources; null when it is missing or there are none.
    static services::SpritePtr sprite(engine::Engine& engine, std::string_view path);

    // An empty object at `at` in its parent's frame (the scene's root without a parent).
    static engine::GameObject& node(engine::Engine& engine, std::string name, engine::Vec3 at,
                                    engine::GameObject* parent = nullptr);

    // Gives `object` the picture at `path` at its own pixel size times `scale`, drawn in `order`;
    // a missing picture draws nothing.
    static engine::Image& picture(engine::Engine& engine, engine::GameObject& object,
                                  std::string_view path, int order, float scale = 1);
    // A new object with such a picture.
    static engine::GameObject& pictureNode(engine::Engine& engine, std::string name,
                                           std::string_view path, engine::Vec3 at, int order,
                                           engine::GameObject* parent = nullptr, float scale = 1);

    // A new object with the picture at `path` drawn `width` x `height`; without the picture a
    // faint plate of that size.
    static engine::Image& sizedPicture(engine::Engine& engine, std::string name,
                                       std::string_view path, engine::Vec3 at, int order,
                                       engine::GameObject* parent, float width, float height);
    // A button: such a picture is its hit area, and a press calls `handler` on the screen.
    static engine::GameObject& button(engine::Engine& engine, std::string name,
                                      std::string_view path, engine::Vec3 at,
                                      std::string_view handler, float width, float height,
                                      int order, engine::GameObject* parent = nullptr);

    // The smallest touch area a button gets: 48 dp on a phone 360 dp wide.
    static constexpr float kMinTouch = 86;
    // Gives a button its own touch area: the picture's size, each side at least `minimum`, or
    // exactly `size` when given (where neighbours leave less room).
    static void touchArea(engine::GameObject& button, float minimum = kMinTouch);
    static void touchArea(engine::GameObject& button, engine::Vec2 size);

    // A new object with an empty text box of `width` x `height`, lines `size` high, in `color`,
    // drawn in `order` (face, alignment and words are the caller's).
    static engine::Text& text(engine::Engine& engine, std::string name, engine::Vec3 at,
                              engine::GameObject* parent, float width, float height, float size,
                              engine::Color color, int order);

    // The object of the scene's screen component `S`, named after the scene.
    template <class S>
    static S& screen(engine::Engine& engine, std::string_view name) {
        return engine.createObject(std::string(name)).template addComponent<S>();
    }
};

}  // namespace nf::kit
