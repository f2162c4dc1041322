/*
 * Turns the program's arguments into a CommandLine, or into an exit code and a message. CLI11
 * writes simple values straight into the result, while times, screenshots, the log level and the
 * size arrive as text, are checked during the parse and are converted afterwards. The conversions
 * rely on those checks having passed, so they must stay behind app.parse. Size text goes through
 * one parser both times, so the check and the stored value cannot disagree.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "platform/services/log.h"

namespace nf::app {

namespace {
// Room for a whole list of unexpected arguments before the cut.
constexpr std::size_t kEchoedFlagLimit = 400;
}  // namespace

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv, int& exitCode,
                                              std::string* failure) {
    CommandLine out;
    CLI::App app{"Ninefold: nine reels in a 3 x 3 block, butterflies, bingo and double-up.",
                 "ninefold"};
    // CLI11 keeps references to these locals and fills them inside app.parse, so they must live
    // until the parse is over.
    std::string clockText, logLevelText = "info";
    std::vector<std::string> shotTexts;
    std::uint32_t seed = 0;
    float dt = kDefaultDeltaTime;

    app.add_flag("--headless", out.headless, "Run without a window or audio device");
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--clock", clockText, "Fake local clock start, \"YYYY-MM-DD HH:MM:SS\"")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // A validator answers with an empty string to accept the text; anything else
                // becomes the error message.
                return services::DateTime::parseIso(text) ? "" : "expected \"YYYY-MM-DD HH:MM:SS\"";
            },
            "DATETIME"));
    // The library's own range checks would answer a word with the whole range of a double.
    auto* dtOption = app.add_option("--dt", dt, "Fixed game seconds per frame (default 1/60)")
                         ->check(CLI::Validator(
                             [](std::string& text) -> std::string {
                                 char* end = nullptr;
                                 const double v = std::strtod(text.c_str(), &end);
                                 // Held as a float: it must stay a finite, ordinary number
                                 // above 0 there (inf, 1e39 or 1e-300 would stop or freeze the
                                 // clock).
                                 const float f = static_cast<float>(v);
                                 // strtod stops at the first character it cannot use, so "0.5s"
                                 // leaves end on the "s" and is refused, as is a word, where end
                                 // never moves. The lower bound is the smallest normal float,
                                 // which also shuts out 0 and negative numbers.
                                 return !text.empty() && *end == '\0' && std::isfinite(f) &&
                                                f >= std::numeric_limits<float>::min()
                                            ? ""
                                            : "expected a number of seconds above 0";
                             },
                             "SECONDS"));
    // A whole number of frames: "-3" would otherwise wrap round to a run without end.
    app.add_option("--frames", out.frames, "Stop after this many frames (exit 0)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                const bool digits =
                    !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
                // And within 64 bits: a longer number must not wrap round to another limit.
                std::uint64_t frames = 0;
                const auto [end, error] =
                    std::from_chars(text.data(), text.data() + text.size(), frames);
                return digits && error == std::errc() && end == text.data() + text.size()
                           ? ""
                           : "expected a whole number of frames (0: no limit)";
            },
            "FRAMES"));
    // Any text passes here, because the scenes are registered later; GameProgram::makeEngine
    // checks the name.
    app.add_option("--scene", out.scene, "Scene to load after start-up instead of the logo");
    app.add_option("--script", out.script, "Script of timed handler presses")
        ->check(CLI::ExistingFile);
    app.add_option("--prefs", out.prefs, "Preference store file");
    app.add_option("--screenshot", shotTexts, "Write frame FRAME as a PNG at PATH (repeatable)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                const auto request = headless::ScreenshotRequest::parse(text);
                // A folder that is not there is refused now, not after the run to that frame.
                return request ? request->folderProblem() : "expected FRAME:PATH";
            },
            "FRAME:PATH"))
        ->take_all();
    app.add_option("--log-level", logLevelText, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    app.add_flag("--offline", out.offline, "Report the network as unreachable");
    auto* exportOption =
        app.add_option("--export", out.exportPath, "Write the saved game to this file and exit");
    auto* importOption = app.add_option("--import", out.importPath,
                                        "Replace the saved game with this file's and exit");
    auto* undoOption = app.add_flag("--undo-import", out.undoImport,
                                    "Bring back the game the last import replaced and exit");
    // An exclusion works in both directions in CLI11, so these two statements cover all three
    // pairs of the move flags.
    exportOption->excludes(importOption)->excludes(undoOption);
    importOption->excludes(undoOption);
    // The library's messages quote what was typed: escaped and cut like any echoed text.
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        const std::string what = e.what();
        // The simple message is the error text, a newline and then the hint about --help. Skipping
        // what.size() + 1 characters keeps just the hint, so the raw text is not repeated after
        // its escaped copy.
        return services::echoed(what, kEchoedFlagLimit) + "\n" +
               CLI::FailureMessage::simple(failed, e).substr(what.size() + 1);
    });
    std::string sizeText;
    app.add_option("--size", sizeText, "Screen size in pixels, WxH (default 640x1136)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return parseSize(text)
                           ? ""
                           : "expected WxH, each 1 to " + std::to_string(kMaxSide) + " pixels";
            },
            "WxH"));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream message;
        // CLI11 also reports --help as a ParseError, with code 0. It sends help to the first
        // stream and errors to the second; passing the same stream twice captures either one for
        // the caller.
        const int code = failure != nullptr ? app.exit(e, message, message) : app.exit(e);
        if (failure != nullptr)
            *failure = message.str();
        // CLI11 has a different nonzero code for each kind of error; they all become 2 here.
        exitCode = code == 0 ? 0 : 2;
        return std::nullopt;
    }
    // The count tells a typed "--seed 0" from no flag at all. Left unset, the seed is drawn fresh
    // in GameProgram::makeServices.
    if (seedOption->count() > 0)
        out.seed = seed;
    if (dtOption->count() > 0)
        out.dt = dt;
    if (!clockText.empty())
        out.clock = services::DateTime::parseIso(clockText);
    // Dereferenced without a test because the validator has already parsed the same text
    // successfully.
    for (const std::string& text : shotTexts)
        out.screenshots.push_back(*headless::ScreenshotRequest::parse(text));
    out.logLevel = services::parseLogLevel(logLevelText).value_or(services::LogLevel::Info);
    // Without --size the text is empty and has no "x", so width and height keep 0, meaning the
    // default.
    if (const auto size = parseSize(sizeText)) {
        out.width = size->first;
        out.height = size->second;
    }
    exitCode = 0;
    return out;
}

// Splits at the first "x": "640x1136" gives 640 and 1136. In "640x1136x2" the second part is
// "1136x2", which is refused because its number ends before the text does.
std::optional<std::pair<int, int>> CommandLine::parseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto side = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const char* end = digits.data() + digits.size();
        const auto [stop, error] = std::from_chars(digits.data(), end, value);
        // The empty test must come first, since front() needs a character. A number too big for
        // int sets error, and 4096 passes where 4097 does not.
        if (digits.empty() || digits.front() == '-' || error != std::errc() || stop != end ||
            value < 1 || value > kMaxSide)
            return std::nullopt;
        return value;
    };
    const auto w = side(text.substr(0, x));
    // For "640x" this starts exactly at the end of the text, which substr allows; the empty part
    // is then refused by side.
    const auto h = side(text.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace nf::app
