#pragma once
// Browser: opens an address outside the game. No result reaches the caller.
#include <string_view>

namespace nf::services {

class Browser {
  public:
    virtual ~Browser() = default;
    virtual void open(std::string_view address) = 0;
};

}  // namespace nf::services
