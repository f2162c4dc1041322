#pragma once
// ActivityIndicator: the system's busy spinner shown while a purchase is on its way.

namespace nf::services {

class ActivityIndicator {
  public:
    virtual ~ActivityIndicator() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

}  // namespace nf::services
