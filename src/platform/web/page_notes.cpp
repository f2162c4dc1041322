/*
 * Passes a refused flag on to the page's notes script, and does nothing without a window or that
 * script.
 */
#include "platform/web/page_notes.h"

#include <emscripten.h>

#include <string>

namespace nf::web {

namespace {

EM_JS(void, nf_note_refused_flag, (const char* flag, const char* value, const char* reason), {
    var notes = typeof window == "object" ? window["ninefoldNotes"] : null;
    if (notes)
        notes.refusedFlag(UTF8ToString(flag), UTF8ToString(value), UTF8ToString(reason));
});

}  // namespace

void PageNotes::refusedFlag(std::string_view flag, std::string_view value,
                            std::string_view reason) {
    // A view need not end in a zero, which UTF8ToString stops at, so each is copied first.
    const std::string f(flag), v(value), r(reason);
    nf_note_refused_flag(f.c_str(), v.c_str(), r.c_str());
}

}  // namespace nf::web
