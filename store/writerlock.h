#pragma once
// One writer per data folder. Every process that writes the store (the
// window, the bus service) holds this lock on the store's folder for as long
// as it runs; a second one finds it taken and is refused, whichever session
// bus it is on. The headless modes that only read take none.
//
// It is an advisory lock (flock) on the folder itself: it needs no file of
// its own, works on a folder nobody may write, is not passed to the
// programs the application starts, and goes with the process however it ends.

#include <string>

class WriterLock {
public:
    enum class State {
        held,        //!< this process is the folder's writer
        taken,       //!< another process holds it
        unavailable, //!< the folder cannot be locked (missing, or a file system without locks)
    };

    //! Tries to take the lock on `folder`, without waiting.
    explicit WriterLock(const std::string &folder);
    ~WriterLock();
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::unavailable;
};
