#pragma once
// The link between the application and one sandbox worker: a stream socket
// that carries frames (a u32 length, then the payload), one request frame per
// check and one reply frame per request; and one shared page (a memory file
// both processes map) on which the worker stamps each check as it starts, so
// that the application can tell how much processor time the running check
// has used.

#include "store/scriptworker.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ScriptLink {

//! Where the worker program finds its end of the link and the stamp's memory
//! file when it starts.
constexpr int workerLinkFd = 3;
constexpr int workerStampFd = 4;

bool sendAll(int fd, const char *data, std::size_t size);
bool receiveAll(int fd, char *data, std::size_t size);
bool sendFrame(int fd, const std::string &payload);

//! The frames coming in on one end of a link, read in as large pieces as
//! the socket holds (a frame usually comes in one system call).
class Receiver {
public:
    enum class Got { frame, timedOut, closed };

    explicit Receiver(int fd = -1) : m_fd(fd) {}
    //! The next frame's payload; `timedOut` when the socket's receive timeout
    //! (SO_RCVTIMEO) passed first, `closed` at the end of the link.
    Got next(std::string &payload);

private:
    int m_fd;
    std::string m_buffer;
    std::size_t m_start = 0; // where the unread bytes begin
};

//! A request and the memory its check may grow by: the check's limit, or a
//! smaller share of the pool's budget (store/scriptworker.cpp).
std::string encode(const ScriptWorker::Request &request, std::uint64_t memoryBytes);
std::optional<ScriptWorker::Request> decodeRequest(const std::string &payload, std::uint64_t &memoryBytes);
//! With `retiring`, the worker ends after this reply (what the check left
//! behind is not worth keeping); the next check starts a fresh worker.
std::string encode(const ScriptWorker::Reply &reply, bool retiring = false);
//! A reply that does not decode reads as `failed`.
ScriptWorker::Reply decodeReply(const std::string &payload, bool *retiring = nullptr);

//! Stamped by the worker when it starts its n-th check (counted from 1):
//! first the processor time its main thread had used, then n. `refused` is
//! set while the check runs when the kernel refused the worker memory
//! (store/jobmemory.h), so that the application knows it also of a check it
//! had to kill.
struct JobStamp {
    std::atomic<std::int64_t> startNanoseconds{0};
    std::atomic<std::uint64_t> serial{0};
    std::atomic<std::uint32_t> refused{0};
};

//! A stamp on a fresh page of a memory file, whose descriptor (closed on
//! exec) goes to `fd`; null on failure.
JobStamp *newStamp(int &fd);
//! The stamp of the memory file `fd` made by newStamp; null on failure.
JobStamp *mapStamp(int fd);
void release(JobStamp *stamp);

} // namespace ScriptLink
