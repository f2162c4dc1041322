#pragma once
// RecordingActivityIndicator: the busy spinner of tests and headless runs. It shows nothing and
// counts how often it was started and stopped.
#include "platform/services/activity_indicator.h"

namespace nf::services {

class RecordingActivityIndicator : public ActivityIndicator {
  public:
    void start() override {
        running_ = true;
        ++starts_;
    }
    void stop() override {
        running_ = false;
        ++stops_;
    }
    bool running() const override { return running_; }
    int starts() const { return starts_; }
    int stops() const { return stops_; }

  private:
    bool running_ = false;
    int starts_ = 0;
    int stops_ = 0;
};

}  // namespace nf::services
