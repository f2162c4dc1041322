#pragma once
// SdlBrowser: opens an address in the system's browser through SDL_OpenURL. The game's own
// links are all it is given; a failure is only logged, as the player gets no answer either way.
#include "platform/services/browser.h"
#include "platform/services/log.h"

namespace nf::sdl {

class SdlBrowser : public services::Browser {
  public:
    explicit SdlBrowser(services::Log* log) : log_(log) {}
    void open(std::string_view address) override;

  private:
    services::Log* log_;
};

}  // namespace nf::sdl
