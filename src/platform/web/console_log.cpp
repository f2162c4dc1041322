/*
 * Filters a line by level, then picks the console flag and the printed name for it and hands both
 * to Emscripten.
 */
#include "platform/web/console_log.h"

#include <emscripten.h>

#include <string>

namespace nf::web {

void ConsoleLog::write(services::LogLevel level, std::string_view line) {
    // Relies on the levels being declared in rising severity; a line marked Off is dropped
    // whatever level_ is.
    if (level < level_ || level == services::LogLevel::Off)
        return;
    int flags = EM_LOG_CONSOLE;
    const char* name = "info";
    switch (level) {
        case services::LogLevel::Debug:
            flags |= EM_LOG_DEBUG;
            name = "debug";
            break;
        case services::LogLevel::Info:
            flags |= EM_LOG_INFO;
            break;
        case services::LogLevel::Warning:
            flags |= EM_LOG_WARN;
            name = "warning";
            break;
        case services::LogLevel::Error:
        case services::LogLevel::Off:
            flags |= EM_LOG_ERROR;
            name = "error";
            break;
    }
    // %s needs a terminating null, which a string_view does not promise.
    const std::string text(line);
    emscripten_log(flags, "[%s] %s", name, text.c_str());
}

}  // namespace nf::web
