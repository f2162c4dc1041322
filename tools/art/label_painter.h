#pragma once
// LabelPainter: draws a word in the display font onto a rasterised frame, for the banners and
// buttons whose sources are pictures without text. The word is centred in a box of the frame,
// shrunk until it fits, and painted in one of the house styles (a vertical fill with an outline
// and a soft drop shadow).
#include <string>

#include "surface.h"

namespace nf::art {

struct LabelBox {
    int x = 0, y = 0, width = 0, height = 0;  // 0 width: the whole frame less a margin
};

class LabelPainter {
  public:
    // Styles: "gold" (gold fill, dark outline), "lit" (white-hot fill, gold glow), "ink" (deep
    // indigo fill on light frames), "white" (white fill, dark outline), "red" (scarlet fill, gold
    // outline), "blue" (sky-blue fill, dark outline). Throws std::invalid_argument otherwise.
    // Lines in `text` are separated by '\n'.
    static void paint(Surface& frame, const std::string& fontPath, const std::string& text,
                      const std::string& style, int pixelSize, LabelBox box);
};

}  // namespace nf::art
