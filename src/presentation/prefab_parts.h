#pragma once
// PrefabParts: the cabinet parts the play scene's builders share: a label, a button with its lit
// picture, a captioned counter, a row of selector lamps. Every picture comes from the art table at
// its own pixel size (kit::SceneKit); `order` is the drawing order of the part's lowest picture.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/text.h"

namespace nf::presentation {

class Lamp;

class PrefabParts {
  public:
    // Counter frames: caption band on top, the value in the dark window below it.
    static constexpr float kCounterValueY = -19;  // the middle of the value window (y 46..88 of 96)
    static constexpr float kCounterTextSize = 44;
    static constexpr engine::Color kCounterInk{1.0f, 0.93f, 0.55f, 1};
    // The pitch of the lamps in a selector's row.
    static constexpr float kSelectorPitch = 120;

    // A text box `width` wide, lines `size` high.
    static engine::Text& label(engine::Engine& e, std::string name, engine::Vec3 at,
                               engine::GameObject* parent, float size, float width, int order,
                               engine::Color color = engine::Color::white());
    // A button: its picture is the hit area and a press calls `handler`; the lit picture
    // ("<path>_lamp") is a child "Lamp" drawn over it, whose lamp is returned (null when the lit
    // picture is missing). `made`, when given, receives the button's object.
    static Lamp* button(engine::Engine& e, std::string name, std::string_view path, engine::Vec3 at,
                        std::string_view handler, engine::GameObject* parent, int order,
                        float scale = 1, engine::GameObject** made = nullptr);
    // A counter: the captioned frame and its value text "Value".
    static engine::Text& counter(engine::Engine& e, std::string name, std::string_view path,
                                 engine::Vec3 at, float scale, engine::GameObject* parent,
                                 int order);
    // Lamps "Image0".. under a selector, in a row centred on it, from Sprites/selector/<cell>_lamp.
    static void selectorLamps(engine::Engine& e, engine::GameObject& selector,
                              std::initializer_list<const char*> cells, int order);
};

}  // namespace nf::presentation
