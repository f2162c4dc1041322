#pragma once
// WebBrowser: opens the game's outside pages in a new tab of the browser. The pages ship with the
// site at the same relative paths as in the resources folder ("Pages/privacy.html"), so an address
// the game makes for a shipped page (file://<resources>/Pages/...) opens as that page of the
// site; addresses with http or https open as they are. Nothing else is opened.
#include <string>
#include <string_view>

#include "platform/services/browser.h"
#include "platform/services/log.h"

namespace nf::web {

class WebBrowser : public services::Browser {
  public:
    // `resourcesRoot`: the folder the game reads its resources from ("/resources").
    WebBrowser(std::string resourcesRoot, services::Log* log)
        : resourcesRoot_(std::move(resourcesRoot)), log_(log) {}
    void open(std::string_view address) override;

    // The address to open in the page for a game address; empty when it must not be opened.
    std::string pageAddress(std::string_view address) const;

  private:
    std::string resourcesRoot_;
    services::Log* log_;
};

}  // namespace nf::web
