/*
 * Keeps an owned copy of each line in arrival order; every query scans that list afresh, so
 * clear() makes them all start from nothing.
 */
#include "platform/services/capture_log.h"

namespace nf::services {

void CaptureLog::write(LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
    // Recording comes first and forwarding is optional: a null forward_ means lines are only kept.
    if (forward_ != nullptr)
        forward_->write(level, line);
}

bool CaptureLog::has(LogLevel level, std::string_view text) const {
    for (const Line& l : lines_)
        if (l.level == level && l.text == text)
            return true;
    return false;
}

bool CaptureLog::contains(std::string_view fragment) const {
    for (const Line& l : lines_)
        if (l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

int CaptureLog::count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.level == level)
            ++n;
    return n;
}

}  // namespace nf::services
