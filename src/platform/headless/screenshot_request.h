#pragma once
// ScreenshotRequest: "take a picture of frame N and write it to PATH", from `--screenshot N:PATH`.
// Frames count from 1, the first frame of the run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nf::headless {

struct ScreenshotRequest {
    std::uint64_t frame = 0;
    std::string path;

    // "600:shot.png" -> {600, "shot.png"}; nullopt when the frame is not a whole number of at
    // least 1 or the path is empty.
    static std::optional<ScreenshotRequest> parse(std::string_view text);
    // Why the picture could not be written at its path, found before the run begins: empty when
    // the folder it goes into is there (a path without a folder goes into the current one).
    std::string folderProblem() const;
};

}  // namespace nf::headless
