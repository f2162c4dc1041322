#pragma once
// OutsidePages: the addresses the title's privacy button and the six other-app buttons open in
// the device's browser. They are one build setting (NINEFOLD_OUTSIDE_ADDRESSES: the privacy page,
// then the six app pages). An entry with a scheme ("https://...") is opened as it stands; any
// other entry is a page shipped with the game, relative to the resources folder ("Pages/...")
// and opened as a file:// address. The defaults are the pages shipped with the game.
#include <string>
#include <string_view>

namespace nf::services {
class Resources;
}

namespace nf::kit {

class OutsidePages {
  public:
    static constexpr int kOtherAppCount = 6;

    // The configured entries, as built.
    static std::string_view privacyEntry();
    static std::string_view otherAppEntry(int button);  // button 1..6

    static std::string privacyAddress(const services::Resources* resources);
    static std::string otherAppAddress(const services::Resources* resources, int button);

    // An entry as an address: entries with a scheme unchanged, others as a file:// address of the
    // file under `resourceRoot` (percent-encoded, so blanks in folder names survive).
    static std::string resolve(std::string_view entry, std::string_view resourceRoot);
};

}  // namespace nf::kit
