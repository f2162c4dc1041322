#include "platform/web/browser_storage.h"

#include <emscripten.h>

namespace nf::web {

namespace {

// Module.ninefoldStorage is set up by the page's loader before the game's main() runs.
EM_JS(void, nf_request_save_flush, (), {
    if (Module["ninefoldStorage"])
        Module["ninefoldStorage"].flush();
});

}  // namespace

void BrowserStorage::requestFlush() {
    nf_request_save_flush();
}

}  // namespace nf::web
