#include "platform/web/web_browser.h"

#include <emscripten.h>

namespace nf::web {

namespace {

// A new tab without a way back to the game's page (noopener).
EM_JS(void, nf_open_page, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener"); });

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string WebBrowser::pageAddress(std::string_view address) const {
    std::string shipped = "file://" + resourcesRoot_;
    if (!shipped.empty() && shipped.back() != '/')
        shipped += '/';
    if (startsWith(address, shipped)) {
        const std::string_view rest = address.substr(shipped.size());
        // Relative to the site; a path that climbs out of it is not a shipped page.
        if (rest.empty() || rest.find("..") != std::string_view::npos || rest.front() == '/')
            return {};
        return std::string(rest);
    }
    if (startsWith(address, "https://") || startsWith(address, "http://"))
        return std::string(address);
    return {};
}

void WebBrowser::open(std::string_view address) {
    const std::string page = pageAddress(address);
    if (page.empty()) {
        if (log_)
            log_->warning("Browser: cannot open " + std::string(address) + " in the page");
        return;
    }
    nf_open_page(page.c_str());
}

}  // namespace nf::web
