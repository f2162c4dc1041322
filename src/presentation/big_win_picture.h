#pragma once
// BigWinPicture (historical name: bigwin): the big-win picture shown while a completed collection
// is announced. The play controller shows and hides the object as a whole; the picture itself is
// static.
#include "platform/engine/component.h"

namespace nf::presentation {

class BigWinPicture : public engine::ComponentOf<BigWinPicture> {
  public:
    void start() override { init(); }
    void init() { displaying = false; }
    bool displaying = false;
};

}  // namespace nf::presentation
