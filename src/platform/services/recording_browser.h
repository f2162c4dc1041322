#pragma once
// RecordingBrowser: the browser of tests and headless runs. It opens nothing and keeps the
// addresses it was asked to open, in order.
#include <string>
#include <vector>

#include "platform/services/browser.h"

namespace nf::services {

class RecordingBrowser : public Browser {
  public:
    void open(std::string_view address) override { opened_.emplace_back(address); }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace nf::services
