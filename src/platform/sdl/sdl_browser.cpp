/*
 * Passes an address to SDL_OpenURL, copied first because a string_view need not be
 * null-terminated.
 */
#include "platform/sdl/sdl_browser.h"

#include <SDL.h>

#include <string>

namespace nf::sdl {

void SdlBrowser::open(std::string_view address) {
    const std::string url(address);
    if (SDL_OpenURL(url.c_str()) != 0 && log_)
        log_->warning("Browser: cannot open " + url + ": " + SDL_GetError());
}

}  // namespace nf::sdl
