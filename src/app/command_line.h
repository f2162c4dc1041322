#pragma once
// CommandLine: the program's flags. Every flag but --headless works in a window too (a scripted
// run in a real window). Bad flags print CLI11's message; the caller exits 2 (0 for --help).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/screenshot_request.h"
#include "platform/services/date_time.h"
#include "platform/services/log.h"

namespace nf::app {

struct CommandLine {
    bool headless = false;
    std::optional<std::uint32_t> seed;
    std::optional<services::DateTime> clock;  // a fake local clock starting here
    std::optional<float> dt;                  // fixed game seconds per frame
    std::uint64_t frames = 0;                 // 0: no limit
    std::string scene;                        // loaded after start-up instead of the logo
    std::string script;
    std::string prefs;
    std::vector<headless::ScreenshotRequest> screenshots;
    services::LogLevel logLevel = services::LogLevel::Info;
    bool offline = false;
    // MOVE MY GAME without a window: write the store's saved game to a file, replace it with a
    // file's, or bring back the game the last import replaced; the program ends after it.
    std::string exportPath;
    std::string importPath;
    bool undoImport = false;
    // --size WxH: the screen in pixels (headless: what is drawn and pressed; in a window: its
    // first size in screen points). 0: the default (640 x 1136 headless, the desktop's fit).
    int width = 0, height = 0;

    static constexpr float kDefaultDeltaTime = 1.0f / 60.0f;
    static constexpr int kMaxSide = 4096;  // pixels a side of --size may have at most

    // "WxH" with whole numbers 1 ... kMaxSide; nullopt for anything else.
    static std::optional<std::pair<int, int>> parseSize(std::string_view text);

    // Parses the arguments. Returns nullopt when the program should exit at once with
    // `exitCode` (0 after --help, 2 after a bad flag, the message already printed; into
    // `failure` instead, when given).
    static std::optional<CommandLine> parse(int argc, const char* const* argv, int& exitCode,
                                            std::string* failure = nullptr);
};

}  // namespace nf::app
