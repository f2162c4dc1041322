#pragma once
// Log: the platform log. Diagnostics only; the player never sees them. Debug lines are off unless
// the run asks for them.
#include <optional>
#include <string_view>

namespace nf::services {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
  public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
    void debug(std::string_view line) { write(LogLevel::Debug, line); }
    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
};

// "debug", "info", "warning" (or "warn"), "error", "off"; nullopt for anything else.
std::optional<LogLevel> parseLogLevel(std::string_view name);

}  // namespace nf::services
