/*
 * Builds one spdlog logger over standard error and, if it opens, a rotating file, then passes
 * lines to it. The threshold is held both here and in the logger, so the constructor and
 * setLevel() must set the two together.
 */
#include "platform/services/spd_log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <vector>

namespace nf::services {

namespace {

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            break;
    }
    return spdlog::level::off;
}

}  // namespace

SpdLog::SpdLog(LogLevel level, const std::string& filePath) : level_(level) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    // Holds the error text until the logger exists to report it.
    std::string fileProblem;
    if (!filePath.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                filePath, kLogFileLimit, kOldLogFiles));
        } catch (const spdlog::spdlog_ex& e) {
            fileProblem = e.what();
        }
    }
    logger_ = std::make_shared<spdlog::logger>("ninefold", sinks.begin(), sinks.end());
    logger_->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger_->set_level(toSpd(level));
    // Warnings and errors are flushed at once; lesser lines may stay buffered until then, or until
    // flush() or destruction.
    logger_->flush_on(spdlog::level::warn);
    if (!fileProblem.empty())
        logger_->warn("Log file not opened: {}", fileProblem);
}

SpdLog::~SpdLog() {
    logger_->flush();
}

void SpdLog::write(LogLevel level, std::string_view line) {
    // Off is a threshold, not a severity: without the second test, an Off line would pass the
    // comparison.
    if (level < level_ || level == LogLevel::Off)
        return;
    // The line is passed as an argument, so braces in it are not read as format fields.
    logger_->log(toSpd(level), "{}", line);
}

void SpdLog::setLevel(LogLevel level) {
    level_ = level;
    logger_->set_level(toSpd(level));
}

void SpdLog::flush() {
    logger_->flush();
}

}  // namespace nf::services
