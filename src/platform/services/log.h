#pragma once
// Log: the platform log. Diagnostics only; the player never sees them. Debug lines are off unless
// the run asks for them.
#include <cstddef>
#include <optional>
#include <string>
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

// Text from outside the game (a script line, a handler or scene name, a stored value) as it may be
// echoed in a log or error line: control characters are written as escapes (\n, \t, \x1b,
// \u009b), so they cannot move the terminal or forge a line of their own, and text longer than
// `limit` bytes is cut at a character boundary, saying how long it was.
inline constexpr std::size_t kEchoLimit = 200;
std::string echoed(std::string_view text, std::size_t limit = kEchoLimit);

// "debug", "info", "warning" (or "warn"), "error", "off"; nullopt for anything else.
std::optional<LogLevel> parseLogLevel(std::string_view name);

}  // namespace nf::services
