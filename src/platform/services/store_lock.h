#pragma once
// StoreLock: one running game per store. A lock file beside the store (its name and ".lock") is
// locked exclusively (flock) for as long as this object lives, which is the whole run; a second
// copy of the game on the same store finds it held and stops before it opens the store. The lock
// goes with the process, so a killed game never leaves a store locked. The file is opened without
// following a link and must be a regular file. Where no lock file can be made (a read-only or
// missing folder) the store cannot be written either, and the run goes on without one.
//
// Desktop only (not in the web build, where the page lets one tab at a time run the game).
#include <filesystem>
#include <string>

namespace nf::services {

class StoreLock {
  public:
    static constexpr std::string_view kSuffix = ".lock";
    enum class State {
        Held,        // this run owns the store
        Taken,       // another running game holds it
        Unavailable  // no lock file can be made here (see `problem()`)
    };

    explicit StoreLock(const std::filesystem::path& store);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    const std::filesystem::path& path() const { return path_; }
    // Why no lock could be had when Unavailable (the system's words).
    const std::string& problem() const { return problem_; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string problem_;
};

}  // namespace nf::services
