#pragma once
// Text: a UI text inside a `width` x `height` box centred on its object. `size` is the line height
// in world units. Newlines break lines.
#include <string>

#include "platform/engine/drawable.h"

namespace nf::engine {

class Text : public DrawableOf<Text> {
  public:
    std::string text;
    FontFace font = FontFace::Display;
    float size = 32;
    TextAlign align = TextAlign::MiddleCenter;
    float width = 200, height = 50;
    bool bold = false;
    void emit(std::vector<DrawCommand>& out) const override;
};

}  // namespace nf::engine
