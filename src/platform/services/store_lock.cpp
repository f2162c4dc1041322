/*
 * The constructor opens the lock file, checks it and tries the lock once without waiting; fd_
 * stays open only when the state is Held.
 */
#include "platform/services/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nf::services {

StoreLock::StoreLock(const std::filesystem::path& store) : path_(store) {
    path_ += std::string(kSuffix);
    // O_NONBLOCK keeps opening a special file from waiting, so the fstat check below gets to turn
    // it down.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        problem_ = std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem_ = "not a regular file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // errno is copied before later calls can change it.
    const int error = errno;
    state_ = error == EWOULDBLOCK ? State::Taken : State::Unavailable;
    problem_ = std::strerror(error);
    ::close(fd_);
    fd_ = -1;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0)
        ::close(fd_);  // the lock goes with the file
}

}  // namespace nf::services
