/*
 * Takes a non-waiting exclusive flock on an open descriptor of the folder and keeps it open while
 * held; closing it releases the lock.
 */
#include "store/writerlock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

WriterLock::WriterLock(const std::string &folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (fd_ < 0)
        return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::taken : State::unavailable;
    ::close(fd_);
    fd_ = -1;
}

WriterLock::~WriterLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}
