#pragma once
// RecordKey: the keys of indexed entries of the saved game record. Indices follow the name in
// decimal without leading zeros ("history0" .. "history99"); two indices are joined with a hyphen
// ("minisymbol3-1"). Note that "datasFreeGame2" + 0 and "datasFreeGame" + 2 are different keys.
#include <string>
#include <string_view>

namespace nf::persistence {

struct RecordKey {
    static std::string of(std::string_view name, int index) {
        std::string key(name);
        key += std::to_string(index);
        return key;
    }
    static std::string of(std::string_view name, int first, int second) {
        std::string key = of(name, first);
        key += '-';
        key += std::to_string(second);
        return key;
    }
};

}  // namespace nf::persistence
