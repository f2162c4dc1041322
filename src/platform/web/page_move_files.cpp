/*
 * Passes an export's bytes to the page's move script as a download, and asks the same script to
 * choose a file.
 */
#include "platform/web/page_move_files.h"

#include <emscripten.h>

namespace nf::web {

namespace {

// slice copies the bytes out of the game's memory, so the page's copy outlives the caller's
// string.
EM_JS(int, nf_move_download, (const char* name, const char* bytes, int length), {
    var move = Module["ninefoldMove"];
    if (!move)
        return 0;
    return move.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
});
EM_JS(void, nf_move_choose, (), {
    if (Module["ninefoldMove"])
        Module["ninefoldMove"].choose();
});

}  // namespace

std::optional<std::string> PageMoveFiles::give(const std::string& name, const std::string& bytes) {
    if (nf_move_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 0)
        return std::nullopt;
    return name;
}

void PageMoveFiles::choose() {
    nf_move_choose();
}

}  // namespace nf::web
