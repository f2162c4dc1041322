#pragma once
// DrawList: what one frame shows, built by the engine from the active drawables and handed to a
// render backend. Commands are already sorted back to front; coordinates are world units with
// the camera's view attached, so a backend only projects and rasterises.
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"
#include "platform/services/sprite.h"

namespace nf::engine {

enum class FontFace { Display, Body };
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A textured (or, without a sprite, solid) quad. Corners in world units: bottom-left,
// bottom-right, top-right, top-left of the picture as it stands unturned.
struct DrawQuad {
    services::SpritePtr sprite;
    Vec2 corners[4];
    Color color;
    bool additive = false;
    bool round = false;  // a soft round dot (sparks) instead of a square when there is no sprite
    bool operator==(const DrawQuad&) const = default;  // the same picture object, not its pixels
};

// Text laid out inside a box. `corners` is the box as for DrawQuad; the backend measures the
// text at `size` world units per line and places it by `align` inside the box.
struct DrawText {
    std::string text;
    FontFace font = FontFace::Body;
    float size = 24;
    TextAlign align = TextAlign::MiddleCenter;
    Vec2 corners[4];
    Color color;
    bool bold = false;
    bool operator==(const DrawText&) const = default;
};

// A polyline of constant width in world units.
struct DrawLine {
    std::vector<Vec2> points;
    float width = 1;
    Color color;
    bool additive = false;
    bool operator==(const DrawLine&) const = default;
};

struct DrawCommand {
    std::variant<DrawQuad, DrawText, DrawLine> item;
    bool operator==(const DrawCommand&) const = default;
};

struct CameraView {
    Vec2 center{};
    float orthographicSize = 568;  // half the visible height in world units
    Color background = Color::black();
    Vec2 designHalfSize{};  // the camera's design area (zero: none); the bars are in `commands`
    Color outside = Color::black();
    bool operator==(const CameraView&) const = default;
};

// Two lists are equal when they would draw the same picture at the same size: a display keeps
// the last list it showed and draws nothing new for an equal one.
struct DrawList {
    CameraView view;
    std::vector<DrawCommand> commands;  // back to front
    void clear() { commands.clear(); }
    bool operator==(const DrawList&) const = default;
};

// The backend interface the engine renders through.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void render(const DrawList& list) = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

}  // namespace nf::engine
