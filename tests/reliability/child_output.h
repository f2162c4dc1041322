#pragma once
// What the crash tests' helper processes share: a log that sends warnings to standard error, where
// the parent's failure message shows them, and the one-line reports they write on standard output
// for the parent, unbuffered, so that a kill loses none that was written.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/services/log.h"

namespace nf::reliability {

class StderrLog : public services::Log {
  public:
    void write(services::LogLevel level, std::string_view line) override {
        if (level >= services::LogLevel::Warning)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
};

inline bool say(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace nf::reliability
