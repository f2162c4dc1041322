#pragma once
// PageNotes: what the game asks its page to tell the player in a note over the game (see the
// site's notes.js), for what the player must know but the game's own screens do not show. No-op
// outside a page that has the notes.
#include <string_view>

namespace nf::web {

class PageNotes {
  public:
    // A flag of the page address that the game refused and starts without: its name ("seed"),
    // its value and what was wrong with it.
    static void refusedFlag(std::string_view flag, std::string_view value, std::string_view reason);
};

}  // namespace nf::web
