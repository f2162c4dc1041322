#pragma once
// Network: whether the device can reach its store.

namespace nf::services {

class Network {
  public:
    virtual ~Network() = default;
    virtual bool reachable() const = 0;
};

}  // namespace nf::services
