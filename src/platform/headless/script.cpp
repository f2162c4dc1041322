#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/compat/float_chars.h"
#include "platform/services/log.h"

namespace nf::headless {

namespace {

std::string_view trim(std::string_view s) {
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
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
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
        const std::string_view handler = trim(line.substr(gap));
        double seconds = 0;
        const auto [ptr, ec] =
            compat::floatFromChars(timeText.data(), timeText.data() + timeText.size(), seconds);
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = services::echoed(path) + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, scenes, error);
}

}  // namespace nf::headless
