#pragma once
// CaptureLog: a log for tests that keeps every line it is given (all levels, debug included) so a
// test can assert what the game wrote. Optionally forwards to another log as well.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/log.h"

namespace nf::services {

class CaptureLog : public Log {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit CaptureLog(Log* forward = nullptr) : forward_(forward) {}
    void write(LogLevel level, std::string_view line) override;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line of that level equals `text` exactly.
    bool has(LogLevel level, std::string_view text) const;
    // True when some line of any level contains `fragment`.
    bool contains(std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

  private:
    Log* forward_;
    std::vector<Line> lines_;
};

}  // namespace nf::services
