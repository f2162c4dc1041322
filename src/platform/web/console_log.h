#pragma once
// ConsoleLog: the platform log of the web build. Lines go to the browser's console, each level
// to its own console method (debug, info, warn, error), so a page's console shows the game's
// warnings as warnings and only real errors as errors. Debug lines are dropped unless the level
// is set to Debug. There is no log file: the save folder holds the save alone.
#include "platform/services/log.h"

namespace nf::web {

class ConsoleLog : public services::Log {
  public:
    explicit ConsoleLog(services::LogLevel level = services::LogLevel::Info) : level_(level) {}
    void write(services::LogLevel level, std::string_view line) override;
    void flush() {}  // the console has nothing waiting

  private:
    services::LogLevel level_;
};

}  // namespace nf::web
