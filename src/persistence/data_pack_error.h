#pragma once
// DataPackError: what the data-pack text, its stored form and the saved game record throw when a
// text does not read back (a cut group, a value that is not of its kind, invalid Base64, a missing
// entry). Nothing below the save and load of the whole record catches it; those two catch it once
// and log its message.
#include <stdexcept>
#include <string>

namespace nf::persistence {

class DataPackError : public std::runtime_error {
  public:
    explicit DataPackError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace nf::persistence
