/*
 * Turns a configured entry into an address a browser can open. Entry 0 is the privacy page and
 * entries 1 to 6 are the app pages, so a button number serves directly as the index. Both address
 * functions pick an entry and leave the path work to resolve.
 */
#include "kit/outside_pages.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "kit/outside_addresses.inc"
#include "platform/services/resources.h"

namespace nf::kit {

// A list of another length stops the build, which keeps the clamped index below within the array.
static_assert(std::size(kOutsideAddresses) == 1 + OutsidePages::kOtherAppCount,
              "the privacy page and one page per other-app button");

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

std::string percentEncodePath(std::string_view path) {
    std::string out;
    for (unsigned char c : path) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator. The byte is unsigned,
            // so 0xC3 prints as C3 without sign extension; a blank becomes %20.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

std::string_view OutsidePages::privacyEntry() {
    return kOutsideAddresses[0];
}

std::string_view OutsidePages::otherAppEntry(int button) {
    // Button 0 opens the first app page and button 9 the sixth.
    button = std::clamp(button, 1, kOtherAppCount);
    return kOutsideAddresses[button];
}

std::string OutsidePages::privacyAddress(const services::Resources* resources) {
    return resolve(privacyEntry(), resources ? resources->root() : std::string());
}

std::string OutsidePages::otherAppAddress(const services::Resources* resources, int button) {
    return resolve(otherAppEntry(button), resources ? resources->root() : std::string());
}

std::string OutsidePages::resolve(std::string_view entry, std::string_view resourceRoot) {
    if (entry.find("://") != std::string_view::npos)
        return std::string(entry);
    std::error_code error;
    std::filesystem::path file = std::filesystem::path(resourceRoot) / std::filesystem::path(entry);
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (!error)
        file = absolute;
    return "file://" + percentEncodePath(file.lexically_normal().generic_string());
}

}  // namespace nf::kit
