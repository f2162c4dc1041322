#pragma once
// SettableNetwork: network reachability as a switch. Reachable unless set otherwise (the real
// game runs with it on, `--offline` turns it off; tests flip it).
#include "platform/services/network.h"

namespace nf::services {

class SettableNetwork : public Network {
  public:
    explicit SettableNetwork(bool reachable = true) : reachable_(reachable) {}
    bool reachable() const override { return reachable_; }
    void setReachable(bool on) { reachable_ = on; }

  private:
    bool reachable_;
};

}  // namespace nf::services
