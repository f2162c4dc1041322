/*
 * Writes an exported file into the folder under the first free name, and returns its path.
 */
#include "platform/services/move_files.h"

#include <system_error>

#include "platform/services/plain_file.h"

namespace nf::services {

std::optional<std::string> FolderMoveFiles::give(const std::string& name,
                                                 const std::string& bytes) {
    if (folder_.empty())
        return std::nullopt;
    constexpr int kMostTries = 100;
    const std::filesystem::path asked = folder_ / name;
    std::filesystem::path path = asked;
    std::error_code ec;
    // With "game.dat" taken, "game-2.dat" is tried next, up to "game-100.dat". The check after the
    // loop gives up if that last name is taken too.
    for (int n = 2; std::filesystem::exists(path, ec) && n <= kMostTries; ++n)
        path = folder_ /
               (asked.stem().string() + "-" + std::to_string(n) + asked.extension().string());
    if (std::filesystem::exists(path, ec) || !PlainFile::writeWhole(path, bytes))
        return std::nullopt;
    return path.string();
}

}  // namespace nf::services
