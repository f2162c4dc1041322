/*
 * Splits a FRAME:PATH argument into its two parts and, as a separate check, tells whether the
 * folder for the picture exists.
 */
#include "platform/headless/screenshot_request.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/services/log.h"

namespace nf::headless {

std::optional<ScreenshotRequest> ScreenshotRequest::parse(std::string_view text) {
    // The first colon splits, so "5:a:b.png" gives frame 5 and path "a:b.png".
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) {
        return std::nullopt;
    }
    ScreenshotRequest request;
    const std::string_view number = text.substr(0, colon);
    const auto [ptr, ec] =
        std::from_chars(number.data(), number.data() + number.size(), request.frame);
    // Parsing stops at the first non-digit without an error, so the pointer comparison is what
    // refuses "12x:a.png".
    if (ec != std::errc() || ptr != number.data() + number.size() || request.frame == 0) {
        return std::nullopt;
    }
    request.path = std::string(text.substr(colon + 1));
    return request;
}

std::string ScreenshotRequest::folderProblem() const {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        return {};
    // With an error code, a failed lookup counts as no folder instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return {};
    return "no folder " + services::echoed(folder.string()) + " for " + services::echoed(path);
}

}  // namespace nf::headless
