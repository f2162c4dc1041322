#pragma once
// StoreLock: one running game per store. Two locks (flock, exclusive) are held for as long as this
// object lives, which is the whole run: one on a lock file beside the store (its name and
// ".lock"), which a second copy finds held before it opens anything, and one on the store file
// itself, made empty when there is none yet. A second copy that finds either held stops. Locks go
// with the process, so a killed game never leaves a store locked.
//
// The lock on the store file is what a run must hold to write: whatever happens to the lock
// file's path (deleted while the game runs, or a folder, a pipe or a link there), a second copy
// still finds the store itself locked. Before each write the store asks holdsStore(): the file at
// the store's path must be the one locked here, and when it is another (the store deleted and
// made again, or its folder deleted and remade), that one is locked first; if another copy holds
// it, the answer is no from then on. A lock file that went is made and locked again on the way.
// Where no store file can be locked (no file can be made there, or the system refuses the lock)
// the run may read the store but not write it.
//
// Files are opened without following a link, except a store file that is a link to a regular
// file, which is followed as the store follows it. A descriptor of the store file is never closed
// before the end of the run: closing one would drop the locks SQLite holds on that file.
//
// Desktop only (not in the web build, where the page lets one tab at a time run the game).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/store_owner.h"

namespace nf::services {

class StoreLock final : public StoreOwner {
  public:
    static constexpr std::string_view kSuffix = ".lock";
    enum class State {
        Held,        // this run owns the store
        Taken,       // another running game holds it
        Unavailable  // no lock can be had on the store file (see `problem()`)
    };

    explicit StoreLock(const std::filesystem::path& store);
    ~StoreLock() override;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    // The lock file's path.
    const std::filesystem::path& path() const { return path_; }
    // Why no lock could be had on the store file when Unavailable, or on the lock file when only
    // that one could not be had (the system's words); empty when both are held.
    const std::string& problem() const { return problem_; }
    bool lockFileHeld() const { return lockFd_ >= 0; }

    bool holdsStore() override;

  private:
    enum class Take { Held, Taken, Unavailable };
    // Opens and locks the lock file, or the store file; the descriptor in `fd` when held.
    Take takeLockFile(int& fd);
    Take takeStoreFile(int& fd);
    Take lockOpened(int fd, const char* what);
    // True when the file at `p` (followed when `follow`) is the one open as `fd`.
    static bool isAt(int fd, const std::filesystem::path& p, bool follow);

    std::filesystem::path store_;
    std::filesystem::path path_;
    int lockFd_ = -1;
    int storeFd_ = -1;                 // the locked store file
    std::vector<int> formerStoreFds_;  // store files no longer at the path, closed at the end
    State state_ = State::Unavailable;
    bool lost_ = false;  // another copy took the store made again at the path
    std::string problem_;
};

}  // namespace nf::services
