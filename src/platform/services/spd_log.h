#pragma once
// SpdLog: the platform log of a real run. Lines go to standard error and, when a file is given,
// to that file as well (the save folder's log). The file never grows past about 1 MB: a line that
// would pass that moves the file to "<name>.1.<ext>" (replacing the one there) and starts anew, so
// the log of a long-lived install holds the last 1 to 2 MB of lines. Debug lines are dropped unless
// the level is set to Debug. The logger is owned by this object, not registered anywhere, so
// several launches (simulator threads) can each have their own.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/services/log.h"

namespace spdlog {
class logger;
}

namespace nf::services {

class SpdLog : public Log {
  public:
    static constexpr std::size_t kLogFileLimit = std::size_t{1024} * 1024;
    static constexpr std::size_t kOldLogFiles = 1;

    // `filePath` empty: standard error only. A file that cannot be opened is reported once on
    // standard error and the log carries on without it.
    explicit SpdLog(LogLevel level = LogLevel::Info, const std::string& filePath = {});
    ~SpdLog() override;

    void write(LogLevel level, std::string_view line) override;
    void setLevel(LogLevel level);
    LogLevel level() const { return level_; }
    void flush();

  private:
    std::shared_ptr<spdlog::logger> logger_;
    LogLevel level_;
};

}  // namespace nf::services
