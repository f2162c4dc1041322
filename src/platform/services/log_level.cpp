/*
 * Turns a level name into its LogLevel by exact, case-sensitive comparison, so "Info" gives
 * nullopt and the caller must handle that.
 */
#include "platform/services/log.h"

namespace nf::services {

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    if (name == "debug")
        return LogLevel::Debug;
    if (name == "info")
        return LogLevel::Info;
    if (name == "warning" || name == "warn")
        return LogLevel::Warning;
    if (name == "error")
        return LogLevel::Error;
    if (name == "off")
        return LogLevel::Off;
    return std::nullopt;
}

}  // namespace nf::services
