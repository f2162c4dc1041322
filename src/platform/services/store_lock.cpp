#include "platform/services/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nf::services {

namespace {
constexpr int kOpenFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
}  // namespace

StoreLock::StoreLock(const std::filesystem::path& store) : store_(store), path_(store) {
    path_ += std::string(kSuffix);
    if (takeLockFile(lockFd_) == Take::Taken) {
        state_ = State::Taken;
        return;
    }
    const std::string lockFileProblem = problem_;
    switch (takeStoreFile(storeFd_)) {
        case Take::Held:
            state_ = State::Held;
            problem_ = lockFileProblem;
            return;
        case Take::Taken:
            state_ = State::Taken;
            break;
        case Take::Unavailable:
            state_ = State::Unavailable;
            break;
    }
    // Nothing has opened the store yet: what was opened can be let go at once.
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
}

StoreLock::~StoreLock() {
    // The locks go with the files.
    for (int fd : formerStoreFds_)
        ::close(fd);
    if (storeFd_ >= 0)
        ::close(storeFd_);
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

StoreLock::Take StoreLock::lockOpened(int fd, const char* what) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem_ = std::string(what) + " is not a regular file";
        return Take::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Take::Held;
    const int error = errno;
    problem_ = std::strerror(error);
    return error == EWOULDBLOCK ? Take::Taken : Take::Unavailable;
}

StoreLock::Take StoreLock::takeLockFile(int& fd) {
    fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | kOpenFlags, 0644);
    if (fd < 0) {
        problem_ = std::strerror(errno);
        return Take::Unavailable;
    }
    const Take took = lockOpened(fd, "the lock file");
    if (took != Take::Held) {
        ::close(fd);  // never the store file: closing it drops no lock of the store's
        fd = -1;
    }
    return took;
}

StoreLock::Take StoreLock::takeStoreFile(int& fd) {
    // Made empty when missing (an empty file is an empty store); a link is followed to a file
    // that exists but never makes one; a folder or disk that refuses writes still lets an
    // existing file be locked.
    fd = ::open(store_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | kOpenFlags, 0644);
    if (fd < 0 && (errno == ELOOP || errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(store_.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        problem_ = std::strerror(errno);
        return Take::Unavailable;
    }
    return lockOpened(fd, "the store");
}

bool StoreLock::isAt(int fd, const std::filesystem::path& p, bool follow) {
    struct stat open {
    }, there{};
    if (fd < 0 || ::fstat(fd, &open) != 0)
        return false;
    if ((follow ? ::stat(p.c_str(), &there) : ::lstat(p.c_str(), &there)) != 0)
        return false;
    return open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

bool StoreLock::holdsStore() {
    if (state_ != State::Held || lost_)
        return false;
    if (!isAt(storeFd_, store_, true)) {
        int fd = -1;
        const Take took = takeStoreFile(fd);
        if (took != Take::Held) {
            if (fd >= 0)
                formerStoreFds_.push_back(fd);
            // Another copy owns the store that is there now; no file that can be locked is
            // there for the moment (the store may still be made again).
            lost_ = took == Take::Taken;
            return false;
        }
        formerStoreFds_.push_back(storeFd_);
        storeFd_ = fd;
    }
    if (!isAt(lockFd_, path_, false)) {
        // A lock file that went is made again, so that a copy started now stops at it; one that
        // cannot be had stops nothing, the store's own lock does.
        int fd = -1;
        if (takeLockFile(fd) == Take::Held) {
            if (lockFd_ >= 0)
                ::close(lockFd_);
            lockFd_ = fd;
        }
    }
    return true;
}

}  // namespace nf::services
