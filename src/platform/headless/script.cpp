/*
 * Turns script text into a list of timed handler calls, checked against the handlers of the given
 * scenes. load() reads the file whole and hands it to parse(), with the path as the source name
 * for messages. parse() stops at the first bad line, so the caller gets the complete script or
 * nothing, with the reason in `error`. Lines keep their file order and are not sorted by time.
 */
#include "platform/headless/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/compat/float_chars.h"
#include "platform/services/log.h"

namespace nf::headless {

namespace {

std::string_view trim(std::string_view s) {
    // Lines are split at '\n' alone, so the '\r' of a CRLF file has to be trimmed here.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool validHandlerName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// One scene with the handler is enough; whether the scene current at play time has it is decided
// when the line fires.
bool anySceneAnswers(const std::vector<engine::SceneInfo>& scenes, std::string_view handler) {
    for (const engine::SceneInfo& scene : scenes)
        if (std::find(scene.handlers.begin(), scene.handlers.end(), handler) !=
            scene.handlers.end())
            return true;
    return false;
}

}  // namespace

std::optional<Script> Script::parse(std::string_view text, std::string_view source,
                                    const std::vector<engine::SceneInfo>& scenes,
                                    std::string& error) {
    Script script;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = services::echoed(source) + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    std::size_t pos = 0;
    // Text without a final newline ends here too: `end` is clamped to the size, and `pos` becomes
    // size + 1.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the file.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trim(line);
        if (line.empty())
            continue;

        const auto gap = line.find_first_of(" \t");
        if (gap == std::string_view::npos)
            return fail("expected <seconds> <HandlerName>");
        const std::string_view timeText = line.substr(0, gap);
        // Takes the whole rest of the line: "1.5 OnFoo extra" yields "OnFoo extra", whose space
        // then fails the name check.
        const std::string_view handler = trim(line.substr(gap));
        double seconds = 0;
        const auto [ptr, ec] =
            compat::floatFromChars(timeText.data(), timeText.data() + timeText.size(), seconds);
        // NaN would pass `seconds < 0`, hence the separate finite check.
        if (ec != std::errc() || ptr != timeText.data() + timeText.size() ||
            !std::isfinite(seconds) || seconds < 0) {
            return fail("bad time '" + services::echoed(timeText) + "'");
        }
        if (!validHandlerName(handler))
            return fail("bad handler name '" + services::echoed(handler) + "'");
        if (!anySceneAnswers(scenes, handler))
            return fail("unknown handler " + services::echoed(handler));
        script.lines_.push_back({seconds, std::string(handler), number});
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path,
                                   const std::vector<engine::SceneInfo>& scenes,
                                   std::string& error) {
    // Only a regular file: a pipe or a device would wait for ever, or never end. Opened without
    // waiting, and looked at through the open file, so what is read is what was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = services::echoed(path) + ": cannot be read";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = services::echoed(path) + ": not a regular file";
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    // `n` still holds the last read's result: 0 at the end of the file, negative on an error, when
    // the text read so far is dropped.
    if (n < 0) {
        error = services::echoed(path) + ": cannot be read";
        return std::nullopt;
    }
    return parse(text, path, scenes, error);
}

}  // namespace nf::headless
