#pragma once
// StoredTextCheck: what the game does with a stored value it did not write itself (a damaged
// disk, an edited file, a save of another build), and what must hold afterwards. The value is
// read as the record under "PlayerData" (armour, text, pack, every typed entry of the record) and
// once more as a plain pack text put in the armour. Reading may refuse the value; it may not
// crash, hang or read out of bounds, and whatever is accepted must write itself back unchanged:
//  - an armoured value that decodes is exactly what the encoder writes for its text;
//  - the encoder's text of a decoded pack decodes to a pack that encodes to that same text;
//  - a record that loads saves as a text that loads again and saves identically.
// A broken promise is reported by name, so the fuzz target can stop on it and a test can show it.
#include <string>
#include <string_view>

namespace nf::reliability {

class StoredTextCheck {
  public:
    // The first promise broken by `stored`, or empty when every promise holds.
    static std::string check(std::string_view stored);
};

}  // namespace nf::reliability
