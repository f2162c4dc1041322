#pragma once
// ScreenshotRenderer: draws one frame's DrawList into an off-screen picture of the given pixel
// size and writes it as a PNG. Used by headless runs (`--screenshot FRAME:PATH`), which have no
// window; the SDL backend implements it with its software renderer, so no display is needed.
#include <string>

#include "platform/engine/draw_list.h"

namespace nf::engine {

class ScreenshotRenderer {
  public:
    virtual ~ScreenshotRenderer() = default;
    // False (and nothing written, or a partial file removed) when the picture could not be made.
    virtual bool renderToPng(const DrawList& list, int pixelWidth, int pixelHeight,
                             const std::string& path) = 0;
};

}  // namespace nf::engine
