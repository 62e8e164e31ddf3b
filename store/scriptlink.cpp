/*
 * Packs the messages between the store and a script worker process that share one socket, and sets
 * up a shared page for a job stamp. Each frame is a u32 payload length followed by the payload. A
 * request carries the memory budget, the job, the script, the function and the names; a reply
 * carries the status, the lines and a retiring flag. Receiver buffers what arrives and hands out
 * whole frames. newStamp makes the page in a memfd, and the other side maps that same descriptor.
 */
#include "store/scriptlink.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace ScriptLink {

namespace {

// Numbers as u32 in the machine's order (both ends are one machine), texts as
// a u32 length and their bytes.
void putNumber(std::string &out, std::uint32_t value)
{
    // The value's own bytes are appended, so the order is the machine's.
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void putText(std::string &out, const std::string &text)
{
    putNumber(out, std::uint32_t(text.size()));
    out += text;
}

void putTexts(std::string &out, const std::vector<std::string> &texts)
{
    putNumber(out, std::uint32_t(texts.size()));
    for (const std::string &text : texts)
        putText(out, text);
}

// Reads the payload front to back; each read either takes exactly its bytes or fails, and callers
// stop at the first failure.
class Reader {
public:
    explicit Reader(const std::string &payload) : m_at(payload.data()), m_left(payload.size()) {}

    bool number(std::uint32_t &value)
    {
        if (m_left < sizeof value)
            return false;
        std::copy(m_at, m_at + sizeof value, reinterpret_cast<char *>(&value));
        m_at += sizeof value;
        m_left -= sizeof value;
        return true;
    }

    bool text(std::string &value)
    {
        std::uint32_t size = 0;
        // A length larger than what remains fails instead of reading past the payload.
        if (!number(size) || m_left < size)
            return false;
        value.assign(m_at, size);
        m_at += size;
        m_left -= size;
        return true;
    }

    bool texts(std::vector<std::string> &values)
    {
        std::uint32_t count = 0;
        if (!number(count))
            return false;
        // The list is emptied first, so a failure midway leaves only the texts read so far.
        values.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string value;
            if (!text(value))
                return false;
            values.push_back(std::move(value));
        }
        return true;
    }

    // Leftover bytes make a decode fail, so a payload must be used up exactly.
    bool done() const { return m_left == 0; }

private:
    const char *m_at;
    std::size_t m_left;
};

} // namespace

bool sendAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
        // process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // Zero bytes sent counts as failure, so the loop cannot spin.
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

bool receiveAll(int fd, char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::recv(fd, data, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= std::size_t(got);
    }
    return true;
}

bool sendFrame(int fd, const std::string &payload)
{
    // Header and payload are built into one buffer so they go out through a single sendAll.
    std::string frame;
    putNumber(frame, std::uint32_t(payload.size()));
    frame += payload;
    return sendAll(fd, frame.data(), frame.size());
}

Receiver::Got Receiver::next(std::string &payload)
{
    constexpr std::size_t piece = 64 << 10;
    for (;;) {
        const std::size_t unread = m_buffer.size() - m_start;
        std::uint32_t size = 0;
        // A frame is returned once its 4-byte length and that many bytes are buffered; bytes after
        // it stay for the next call.
        if (unread >= sizeof size) {
            std::copy(m_buffer.data() + m_start, m_buffer.data() + m_start + sizeof size,
                      reinterpret_cast<char *>(&size));
            if (unread - sizeof size >= size) {
                payload.assign(m_buffer, m_start + sizeof size, size);
                m_start += sizeof size + size;
                return Got::frame;
            }
        }
        // Keep only what is unread, then read on behind it.
        m_buffer.erase(0, m_start);
        m_start = 0;
        const std::size_t have = m_buffer.size();
        // The buffer grows by at least 64 KiB, or by enough for the whole pending frame: with 10
        // bytes held and a header announcing 100000, it grows by 99994 to 100004. The subtraction
        // cannot wrap, because a complete frame would already have been returned.
        m_buffer.resize(have + std::max(piece, std::size_t(size) + sizeof size - have));
        const ssize_t got = ::recv(m_fd, m_buffer.data() + have, m_buffer.size() - have, 0);
        // A failed receive adds nothing: the buffer shrinks back to what it held.
        m_buffer.resize(have + std::size_t(std::max<ssize_t>(got, 0)));
        if (got < 0 && errno == EINTR)
            continue;
        // A receive that would block reports timedOut while the bytes already buffered are kept
        // for the next call.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Got::timedOut;
        if (got <= 0)
            return Got::closed;
    }
}

std::string encode(const ScriptWorker::Request &request, std::uint64_t memoryBytes)
{
    std::string payload;
    // The 64-bit budget goes as its low half, then its high half: 5 GiB (0x140000000) goes as
    // 0x40000000, then 1.
    putNumber(payload, std::uint32_t(memoryBytes));
    putNumber(payload, std::uint32_t(memoryBytes >> 32));
    putNumber(payload, std::uint32_t(request.job));
    putText(payload, request.script);
    putText(payload, request.function);
    putTexts(payload, request.names);
    return payload;
}

std::optional<ScriptWorker::Request> decodeRequest(const std::string &payload, std::uint64_t &memoryBytes)
{
    Reader reader(payload);
    ScriptWorker::Request request;
    std::uint32_t low = 0, high = 0, job = 0;
    // Any job number above tryRun's is refused before the cast.
    if (!reader.number(low) || !reader.number(high) || !reader.number(job) || job > std::uint32_t(ScriptWorker::Job::tryRun) || !reader.text(request.script) ||
        !reader.text(request.function) || !reader.texts(request.names) || !reader.done())
        return std::nullopt;
    request.job = ScriptWorker::Job(job);
    memoryBytes = std::uint64_t(high) << 32 | low;
    return request;
}

std::string encode(const ScriptWorker::Reply &reply, bool retiring)
{
    std::string payload;
    putNumber(payload, std::uint32_t(reply.status));
    putTexts(payload, reply.lines);
    putNumber(payload, retiring ? 1 : 0);
    return payload;
}

ScriptWorker::Reply decodeReply(const std::string &payload, bool *retiring)
{
    Reader reader(payload);
    ScriptWorker::Reply reply;
    std::uint32_t status = 0;
    std::uint32_t retire = 0;
    // A malformed reply decodes to a default Reply and leaves *retiring unchanged.
    if (!reader.number(status) || status > std::uint32_t(ScriptWorker::Status::outgrown) ||
        !reader.texts(reply.lines) || !reader.number(retire) || !reader.done())
        return {};
    reply.status = ScriptWorker::Status(status);
    if (retiring)
        *retiring = retire != 0;
    return reply;
}

JobStamp *newStamp(int &fd)
{
    // An anonymous memory file gives a descriptor that the other process can map; MFD_CLOEXEC
    // keeps it from passing into programs started by exec.
    fd = ::memfd_create("orbel-script-stamp", MFD_CLOEXEC);
    if (fd >= 0 && ::ftruncate(fd, sizeof(JobStamp)) == 0)
        if (void *page = ::mmap(nullptr, sizeof(JobStamp), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            page != MAP_FAILED)
            return new (page) JobStamp;
    // On any failure the descriptor is closed, fd is set to -1 and no stamp is returned.
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    return nullptr;
}

// The atomics are lock-free, so the page's bytes are the stamp in both processes.
static_assert(std::atomic<std::int64_t>::is_always_lock_free && std::atomic<std::uint64_t>::is_always_lock_free);

JobStamp *mapStamp(int fd)
{
    // Maps the stamp without constructing it; the descriptor stays open and stays the caller's.
    void *page = ::mmap(nullptr, sizeof(JobStamp), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return page == MAP_FAILED ? nullptr : static_cast<JobStamp *>(page);
}

void release(JobStamp *stamp)
{
    // Only the mapping is undone; no descriptor is closed here.
    if (stamp)
        ::munmap(stamp, sizeof(JobStamp));
}

} // namespace ScriptLink
