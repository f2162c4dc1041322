#pragma once
// PlainFile: a file read or written whole, for the game's own files beside its store (a moved
// game's file, the game an import replaced). A read takes a plain file only: a path that names a
// link, a folder, a pipe or a device is not opened for its contents, so a path handed in from
// outside (a file dropped on the window) can make the game read nothing but one file's bytes, and
// never more than the caller's limit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace nf::services {

class PlainFile {
  public:
    // At most `limit` bytes of the plain file at `path`; nothing when it is not a plain file or
    // cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path, std::size_t limit);
    // Writes `bytes` to `path` whole: under another name first, then renamed into place, so a
    // write cut short never leaves half a file there. False when either step failed.
    static bool writeWhole(const std::filesystem::path& path, const std::string& bytes);
};

}  // namespace nf::services
