#pragma once
// BrowserStorage: where the web build keeps its save, and how a save gets there. The page mounts
// the browser's persistent storage (IndexedDB, through Emscripten's IDBFS) at kSaveFolder and
// fills it from IndexedDB before the game starts; the store's file lives there. The copy in
// memory reaches IndexedDB only when it is synchronised: requestFlush() asks the page for that,
// and the page runs it once the current frame has returned to the browser, so a commit made in a
// frame is copied whole. Flushes asked for while one runs are merged into one more after it.
// IndexedDB writes a flush as one transaction: a tab closed or killed meanwhile keeps the last
// flushed save, never a mixture.
#include <string_view>

namespace nf::web {

class BrowserStorage {
  public:
    static constexpr std::string_view kSaveFolder = "/save";

    // Asks the page to copy the save folder to IndexedDB after this frame (no-op outside a page
    // that set the storage up).
    static void requestFlush();
};

}  // namespace nf::web
