#include "store/scriptworker.h"

#include "store/jsengine.h"
#include "store/processstats.h"
#include "store/scriptrun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

extern char **environ;

namespace ScriptWorker {

namespace {

// The worker stops a script itself at the budget; these margins only keep
// the watcher from killing it while it is about to do so.
constexpr double timeMarginSeconds = 0.25;
constexpr std::size_t memoryMarginBytes = std::size_t(64) << 20;
constexpr int lookEveryMilliseconds = 5;
// However its processor clock reads (a starved worker uses little), no check
// waits longer than this on the wall clock.
constexpr auto wallCeiling = std::chrono::seconds(60);
// The worker's end of its link, where it finds it when it starts.
constexpr int workerFd = 3;

// --- framing: a u32 length, then the payload; texts as a u32 length and bytes

bool sendAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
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

void putNumber(std::string &out, std::uint32_t value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void putText(std::string &out, const std::string &text)
{
    putNumber(out, std::uint32_t(text.size()));
    out += text;
}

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
        values.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string value;
            if (!text(value))
                return false;
            values.push_back(std::move(value));
        }
        return true;
    }

private:
    const char *m_at;
    std::size_t m_left;
};

bool sendFrame(int fd, const std::string &payload)
{
    std::string frame;
    putNumber(frame, std::uint32_t(payload.size()));
    return sendAll(fd, frame.data(), frame.size()) && sendAll(fd, payload.data(), payload.size());
}

bool receiveFrame(int fd, std::string &payload)
{
    std::uint32_t size = 0;
    if (!receiveAll(fd, reinterpret_cast<char *>(&size), sizeof size))
        return false;
    payload.resize(size);
    return receiveAll(fd, payload.data(), size);
}

// --- the worker's side

std::vector<std::string> answer(JsContext &context, const Request &request)
{
    switch (request.job) {
    case Job::syntax:
        return ScriptRun::syntax(context, request.script);
    case Job::errors:
        return ScriptRun::errors(context, request.script, request.names);
    case Job::tryRun:
        return ScriptRun::tryRun(context, request.script, request.function);
    }
    return {};
}

// Without its application the worker has nothing left to do, even in the
// middle of a job the engine cannot stop: it ends when its link hangs up.
void endWhenTheApplicationDoes(int fd)
{
    std::thread([fd] {
        for (;;) {
            pollfd link{fd, POLLRDHUP, 0};
            if (::poll(&link, 1, -1) > 0 && (link.revents & (POLLRDHUP | POLLHUP | POLLERR)))
                ::_exit(0);
        }
    }).detach();
}

[[noreturn]] void serve(int fd)
{
    // Nothing of the application's but the link to it stays open here.
    ::close_range(unsigned(fd) + 1, ~0u, 0);
    endWhenTheApplicationDoes(fd);

    const char ready = JsEngine::group() ? 1 : 0;
    if (!sendAll(fd, &ready, 1) || !ready)
        ::_exit(0);
    // The next job's context is made while the application works on its own,
    // so that a check does not wait for it.
    std::unique_ptr<JsContext> context = ScriptRun::prepare();
    std::string payload;
    while (receiveFrame(fd, payload)) {
        Reader reader(payload);
        Request request;
        std::uint32_t job = 0;
        std::string reply;
        if (reader.number(job) && job <= std::uint32_t(Job::tryRun) && reader.text(request.script) &&
            reader.text(request.function) && reader.texts(request.names)) {
            request.job = Job(job);
            const std::vector<std::string> lines = answer(*context, request);
            putNumber(reply, std::uint32_t(Status::answered));
            putNumber(reply, std::uint32_t(lines.size()));
            for (const std::string &line : lines)
                putText(reply, line);
        } else {
            putNumber(reply, std::uint32_t(Status::failed));
            putNumber(reply, 0);
        }
        if (!sendFrame(fd, reply))
            break;
        context.reset();
        context = ScriptRun::prepare();
    }
    ::_exit(0);
}

template <typename Number> bool parse(const char *text, Number &value)
{
    const char *end = text + std::char_traits<char>::length(text);
    const auto [at, error] = std::from_chars(text, end, value);
    return error == std::errc() && at == end;
}

template <typename Number> std::string text(Number value)
{
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return error == std::errc() ? std::string(digits, end) : std::string();
}

// The worker is its own executable, installed beside the application's
// libraries; a build keeps it in its own tree.
std::string workerProgram()
{
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string path(self, std::size_t(length));
        path.erase(path.rfind('/') + 1);
        path += ORBEL_WORKER_FROM_BINDIR;
        if (::access(path.c_str(), X_OK) == 0)
            return path;
    }
    if (::access(ORBEL_WORKER_IN_BUILD, X_OK) == 0)
        return ORBEL_WORKER_IN_BUILD;
    return {};
}

// --- the application's side

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    bool unavailable = false;
    bool notInstalled = false;
    // The worker's size when it last went idle: what the next job grows is
    // counted from here.
    std::size_t idleResident = 0;
    // Launched, and its engine's ready byte not read yet.
    bool awaitingReady = false;

    Worker() = default;
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;
    // At exit the worker sees its link close and ends by itself.
    ~Worker()
    {
        if (fd >= 0)
            ::close(fd);
    }

    void end()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (fd >= 0)
            ::close(fd);
        pid = -1;
        fd = -1;
        awaitingReady = false;
    }

    //! Starts the worker; its engine comes up there while the caller goes on.
    //! The worker is a fresh program, never a fork of this process: a fork
    //! copies the locks other threads hold at that moment, and the child
    //! would wait on them forever.
    bool launch()
    {
        const std::string program = workerProgram();
        if (program.empty()) {
            notInstalled = true;
            return false;
        }
        int link[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0)
            return false;
        // The copy made onto workerFd is open in the worker; an end that is
        // workerFd already is moved out of the way first, so that it is copied.
        if (link[1] == workerFd) {
            link[1] = ::fcntl(workerFd, F_DUPFD_CLOEXEC, workerFd + 1);
            ::close(workerFd);
        }
        const std::string seconds = text(JsEngine::limits().seconds);
        const std::string memory = text(JsEngine::limits().memoryBytes);
        char *const arguments[] = {const_cast<char *>(program.c_str()), const_cast<char *>(seconds.c_str()),
                                   const_cast<char *>(memory.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, link[1], workerFd);
        pid_t child = -1;
        const int failed = link[1] < 0 ? EBADF
                                       : ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
        ::posix_spawn_file_actions_destroy(&actions);
        if (link[1] >= 0)
            ::close(link[1]);
        if (failed != 0) {
            ::close(link[0]);
            return false;
        }
        pid = child;
        fd = link[0];
        awaitingReady = true;
        return true;
    }

    //! Waits for the launched worker's engine (at once when it is up already).
    bool ready()
    {
        if (!awaitingReady)
            return true;
        awaitingReady = false;
        char up = 0;
        if (!receiveAll(fd, &up, 1) || !up) {
            // The engine cannot start here (an address-space cap too small
            // for it); every later check would fail the same way.
            unavailable = true;
            end();
            return false;
        }
        idleResident = ProcessStats::memory(pid).resident;
        return true;
    }
};

std::mutex workerLock;
Worker worker;

Reply decode(const std::string &payload)
{
    Reader reader(payload);
    Reply reply;
    std::uint32_t status = 0;
    if (!reader.number(status) || status != std::uint32_t(Status::answered) || !reader.texts(reply.lines))
        return {};
    reply.status = Status::answered;
    return reply;
}

} // namespace

void setLimits(const JsLimits &limits)
{
    std::lock_guard<std::mutex> hold(workerLock);
    worker.end();
    JsEngine::setLimits(limits);
}

void warm()
{
    std::unique_lock<std::mutex> hold(workerLock, std::try_to_lock);
    // A job running elsewhere has a worker already.
    if (hold.owns_lock() && !worker.unavailable && worker.pid < 0)
        worker.launch();
}

Reply run(const Request &request)
{
    std::lock_guard<std::mutex> hold(workerLock);
    if (worker.unavailable)
        return {Status::unavailable, {}};
    if ((worker.pid < 0 && !worker.launch()) || !worker.ready()) {
        const Status status = worker.unavailable    ? Status::unavailable
                              : worker.notInstalled ? Status::notInstalled
                                                    : Status::failed;
        worker.notInstalled = false; // it may be installed by the next check
        return {status, {}};
    }

    std::string payload;
    putNumber(payload, std::uint32_t(request.job));
    putText(payload, request.script);
    putText(payload, request.function);
    putNumber(payload, std::uint32_t(request.names.size()));
    for (const std::string &name : request.names)
        putText(payload, name);

    const auto wallStart = std::chrono::steady_clock::now();
    if (!sendFrame(worker.fd, payload)) {
        worker.end();
        return {};
    }
    // Most answers come before the first look; the worker's clock is read
    // only once one is late. Its main thread idles between jobs, so what it
    // used until the first look is at most that first wait.
    bool looked = false;
    double secondsAtStart = 0;
    for (;;) {
        pollfd ready{worker.fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, lookEveryMilliseconds);
        if (polled > 0) {
            std::string answer;
            if (!receiveFrame(worker.fd, answer)) {
                worker.end();
                return {};
            }
            worker.idleResident = ProcessStats::memory(worker.pid).resident;
            return decode(answer);
        }
        if (polled < 0 && errno != EINTR) {
            worker.end();
            return {};
        }
        const double seconds = ProcessStats::mainThreadSeconds(worker.pid);
        const std::size_t resident = ProcessStats::memory(worker.pid).resident;
        if (!looked) {
            looked = true;
            secondsAtStart = seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        }
        Status stop = Status::answered;
        if (seconds - secondsAtStart > JsEngine::limits().seconds + timeMarginSeconds ||
            std::chrono::steady_clock::now() - wallStart > wallCeiling)
            stop = Status::stoppedForTime;
        else if (resident > worker.idleResident &&
                 resident - worker.idleResident > JsEngine::limits().memoryBytes + memoryMarginBytes)
            stop = Status::stoppedForMemory;
        if (stop != Status::answered) {
            worker.end();
            return {stop, {}};
        }
    }
}

int workerMain(int argc, char **argv)
{
    JsLimits limits;
    if (argc != 3 || !parse(argv[1], limits.seconds) || !parse(argv[2], limits.memoryBytes))
        return 2;
    JsEngine::setLimits(limits);
    serve(workerFd);
}

} // namespace ScriptWorker
