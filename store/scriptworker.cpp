#include "store/scriptworker.h"

#include "store/jsengine.h"
#include "store/processstats.h"
#include "store/scriptlink.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

extern char **environ;

namespace ScriptWorker {

namespace {

// The worker stops a script itself at the budget; this margin only keeps the
// watcher from killing it while it is about to do so. The engine looks at the
// budget from a timer thread of its own, which a busy machine can hold back
// well past a quarter second while the script runs on: a kill then would lose
// what the dry run recorded.
constexpr double timeMarginSeconds = 1.0;
constexpr int lookEveryMilliseconds = 5;
// However its processor clock reads (a starved worker uses little), no check
// waits longer than this on the wall clock.
constexpr auto wallCeiling = std::chrono::seconds(60);
// A worker beyond the first ends after this long without a check; its
// thread stays and starts a new one when checks queue up again.
constexpr auto idleEnd = std::chrono::seconds(30);
// The pool keeps a worker for every this many processors: a long file of
// scripts spreads over them, and the application's own reading and the
// machine's other work keep the rest.
constexpr unsigned processorsPerWorker = 2;
// What the workers together may hold: each keeps its engine and what its
// checks left behind (up to a sixteenth of its share, store/scriptserve.cpp)
// beside the share its check may grow by, so the application's whole process
// tree stays within its bound however many processors ask for workers. With
// one worker the share is the 1 GiB limit; with more, each check first runs
// within a share and, when it outgrows that, alone under the limit.
constexpr std::size_t poolMemoryBytes = std::size_t(1) << 30;
constexpr std::size_t workerKeepsBytes = std::size_t(64) << 20;
// No share is smaller than this (or than the limit, when that is smaller):
// a check that needs more runs twice, and the scripts of ordinary drafts grow
// by a few mebibytes.
constexpr std::size_t smallestShareBytes = std::size_t(64) << 20;
// Another worker starts only once more than this many checks wait for each
// one running: starting a worker (a process and its engine, 30 ms and more)
// costs as much as dozens of checks, so a short burst is answered by the
// workers already up, and only a long file spreads over all of them.
constexpr std::size_t waitingPerWorker = 16;

template <typename Number> std::string text(Number value)
{
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return error == std::errc() ? std::string(digits, end) : std::string();
}

// The worker is its own executable, installed beside the application's
// bin folder; a build keeps it in its own tree.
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

// `fd`, moved to a descriptor past the worker's own (closed on exec), so that
// copying the worker's descriptors into place overwrites none of them.
int pastWorkerFds(int fd)
{
    if (fd < 0 || fd > ScriptLink::workerStampFd)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, ScriptLink::workerStampFd + 1);
    ::close(fd);
    return moved;
}

//! Starts the worker program with `link` and `stamp` as its descriptors 3
//! and 4 and the limits as its arguments; its pid, or -1.
pid_t spawnWorker(const std::string &program, int link, int stamp, const JsLimits &limits)
{
    const std::string seconds = text(limits.seconds);
    const std::string memory = text(limits.memoryBytes);
    char *const arguments[] = {const_cast<char *>(program.c_str()), const_cast<char *>(seconds.c_str()),
                               const_cast<char *>(memory.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, link, ScriptLink::workerLinkFd);
    ::posix_spawn_file_actions_adddup2(&actions, stamp, ScriptLink::workerStampFd);
    pid_t child = -1;
    const int failed = ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

// One worker process and the application's end of its link. Between the
// looks at the check's clock it waits in the receive itself (its timeout),
// not in a poll before it: a system call less per check.
class Process {
public:
    Process() = default;
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    // At exit the worker sees its link close and ends by itself.
    ~Process()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_stampFd >= 0)
            ::close(m_stampFd);
        ScriptLink::release(m_stamp);
    }

    bool running() const { return m_pid > 0; }

    //! Whether the kernel refused the worker memory in its last check, also
    //! when the worker was killed afterwards.
    bool refusedMemory() const { return m_stamp && m_stamp->refused.load() != 0; }

    //! Starts the worker; its engine comes up there while the caller goes
    //! on. The worker is a fresh program, never a fork of this process (see
    //! store/scriptworker.h), and nothing ties it to the thread that started
    //! it: it ends when its link closes.
    bool launch(const JsLimits &limits)
    {
        const std::string program = workerProgram();
        m_notInstalled = program.empty();
        if (m_notInstalled)
            return false;
        if (!m_stamp)
            m_stamp = ScriptLink::newStamp(m_stampFd);
        m_stampFd = pastWorkerFds(m_stampFd);
        int link[2];
        if (!m_stamp || m_stampFd < 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0)
            return false;
        const int workerEnd = pastWorkerFds(link[1]);
        m_stamp->serial.store(0);
        const pid_t child = workerEnd < 0 ? -1 : spawnWorker(program, workerEnd, m_stampFd, limits);
        if (workerEnd >= 0)
            ::close(workerEnd);
        if (child < 0) {
            ::close(link[0]);
            return false;
        }
        m_pid = child;
        m_fd = link[0];
        m_receiver = ScriptLink::Receiver(m_fd);
        m_serial = 0;
        m_awaitingReady = true;
        return true;
    }

    void end()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            ::close(m_fd);
        m_pid = -1;
        m_fd = -1;
        m_awaitingReady = false;
    }

    //! Runs one check, whose memory may grow by `memoryBytes`, launching the
    //! worker first when none runs. Sets `noEngine` when the engine cannot
    //! start in this process at all.
    Reply check(const Request &request, const JsLimits &limits, std::size_t memoryBytes, bool &noEngine)
    {
        if (!running() && !launch(limits))
            return {m_notInstalled ? Status::notInstalled : Status::failed, {}};
        if (m_awaitingReady && !ready(noEngine))
            return {noEngine ? Status::unavailable : Status::failed, {}};
        if (!ScriptLink::sendFrame(m_fd, ScriptLink::encode(request, memoryBytes))) {
            end();
            return {};
        }
        ++m_serial;
        bool retiring = false;
        const Reply reply = watch(limits, retiring);
        if (reply.status != Status::answered || retiring)
            end();
        return reply;
    }

private:
    //! Waits for the launched worker's engine.
    bool ready(bool &noEngine)
    {
        m_awaitingReady = false;
        char up = 0;
        if (!ScriptLink::receiveAll(m_fd, &up, 1) || !up) {
            // An address-space cap too small for the engine: every later
            // check would fail the same way.
            noEngine = up == 0;
            end();
            return false;
        }
        // From now on a wait for a reply looks at the clock this often.
        const timeval look{0, lookEveryMilliseconds * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &look, sizeof look);
        return true;
    }

    //! Waits for the reply, or kills the worker once its check has used the
    //! time budget and the margin.
    Reply watch(const JsLimits &limits, bool &retiring)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        std::string answer;
        for (;;) {
            const ScriptLink::Receiver::Got got = m_receiver.next(answer);
            if (got == ScriptLink::Receiver::Got::frame)
                return ScriptLink::decodeReply(answer, &retiring);
            if (got == ScriptLink::Receiver::Got::closed)
                return {};
            if (std::chrono::steady_clock::now() - wallStart > wallCeiling)
                return {Status::stoppedForTime, {}};
            // Only once the worker has stamped this check does its clock count.
            if (m_stamp->serial.load(std::memory_order_acquire) != m_serial)
                continue;
            const double started = double(m_stamp->startNanoseconds.load(std::memory_order_relaxed)) / 1e9;
            if (ProcessStats::mainThreadUserSeconds(m_pid) - started > limits.seconds + timeMarginSeconds)
                return {Status::stoppedForTime, {}};
        }
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    ScriptLink::Receiver m_receiver;
    ScriptLink::JobStamp *m_stamp = nullptr;
    int m_stampFd = -1;
    bool m_notInstalled = false;
    std::uint64_t m_serial = 0;
    bool m_awaitingReady = false;
};

// The queue of checks and the workers that take them, each worker served by
// a thread of its own that sends it one check at a time and watches it.
// Every check runs first within its worker's share of the memory budget; one
// that outgrows it is run again, alone, under the whole limit: the other
// workers finish what they run and end, so the process tree holds no more
// than that one check's limit, and the check's answer is the one the limit
// gives, whatever the share was.
class Pool {
public:
    static Pool &shared()
    {
        // Never destroyed: its threads may still wait while the process ends.
        static Pool *pool = new Pool;
        return *pool;
    }

    void submit(Request request, Answered answered)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_queue.emplace_back(std::move(request), std::move(answered));
        if (m_idle == 0 && m_slots.size() < budgeted() && m_queue.size() > waitingPerWorker * m_slots.size())
            addSlot();
        // All of them: a slot past the memory budget does not take it.
        m_work.notify_all();
    }

    void warm()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_unavailable)
            return;
        if (m_slots.empty())
            addSlot();
        m_warm = true;
        m_work.notify_all();
    }

    void setLimits(const JsLimits &limits)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_work.wait(hold, [this] { return m_queue.empty() && m_running == 0; });
        JsEngine::setLimits(limits); // what workers started from now on run under
        ++m_generation;
        m_work.notify_all();
    }

    void setSize(std::size_t size)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_size = std::max<std::size_t>(1, size);
    }

    std::size_t size()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return budgeted();
    }

    std::size_t share()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return shareOf(budgeted());
    }

private:
    struct Slot {
        Process process;
        bool busy = false; // runs a check (its thread may touch the process)
        bool live = false; // its worker may be running
    };

    Pool() : m_size(defaultPoolSize()) {}

    //! What each of `workers` workers may grow by in one check: the limit,
    //! or less where the budget cannot hold that many limits.
    static std::size_t shareOf(std::size_t workers)
    {
        const std::size_t limit = std::max<std::size_t>(1, JsEngine::limits().memoryBytes);
        if (workers <= 1)
            return limit;
        const std::size_t each = poolMemoryBytes / workers;
        return std::min(limit, each > workerKeepsBytes ? each - workerKeepsBytes : 0);
    }

    //! The size asked for, within the memory budget: no share smaller than
    //! the least a check gets (or the limit, when that is smaller).
    std::size_t budgeted() const
    {
        const std::size_t limit = std::max<std::size_t>(1, JsEngine::limits().memoryBytes);
        std::size_t workers = std::max<std::size_t>(1, m_size);
        while (workers > 1 && shareOf(workers) < std::min(limit, smallestShareBytes))
            --workers;
        return workers;
    }

    void addSlot()
    {
        const std::size_t index = m_slots.size();
        m_slots.push_back(std::make_unique<Slot>());
        std::thread(&Pool::serve, this, std::ref(*m_slots.back()), index).detach();
    }

    //! Whether every slot but `self` is idle with no worker.
    bool othersEnded(const Slot &self) const
    {
        return std::all_of(m_slots.begin(), m_slots.end(),
                           [&](const auto &slot) { return slot.get() == &self || (!slot->busy && !slot->live); });
    }

    //! Runs `request` again under the whole limit once the other workers
    //! have ended; called and returning with the lock held.
    Reply alone(Slot &slot, const Request &request, const JsLimits &limits, std::unique_lock<std::mutex> &hold)
    {
        ++m_exclusive; // no slot takes a check, nor keeps its worker, meanwhile
        slot.busy = false;
        m_work.notify_all();
        m_work.wait(hold, [&] { return !m_alone; });
        m_alone = true;
        m_work.wait(hold, [&] { return othersEnded(slot); });
        slot.busy = true;
        hold.unlock();
        bool noEngine = false;
        Reply reply = slot.process.check(request, limits, limits.memoryBytes, noEngine);
        // Its worker may keep what the whole limit let it grow by.
        slot.process.end();
        hold.lock();
        m_alone = false;
        --m_exclusive;
        m_unavailable = m_unavailable || noEngine;
        m_work.notify_all();
        return reply;
    }

    void serve(Slot &slot, std::size_t index)
    {
        Process &process = slot.process;
        std::unique_lock<std::mutex> hold(m_lock);
        std::uint64_t generation = m_generation;
        bool launchFailed = false;
        // The first worker starts ahead when asked to, and again after a stop
        // ended it, so that the next check does not wait for it.
        const auto launchAhead = [&] {
            return index == 0 && m_warm && !m_unavailable && !launchFailed && m_exclusive == 0 && !slot.live;
        };
        // A check that runs alone waits for this worker to end.
        const auto makeRoom = [&] { return m_exclusive > 0 && slot.live; };
        // Ends or launches the worker with the lock let go.
        const auto outside = [&](auto change) {
            hold.unlock();
            change();
            const bool running = process.running();
            hold.lock();
            slot.live = running;
            m_work.notify_all();
        };
        for (;;) {
            if (launchAhead() || generation != m_generation || makeRoom()) {
                const bool restart = generation != m_generation || makeRoom();
                generation = m_generation;
                const JsLimits limits = JsEngine::limits();
                if (restart)
                    outside([&] { process.end(); });
                else
                    outside([&] { launchFailed = !process.launch(limits); });
                continue;
            }
            // A slot made under a smaller memory limit stays idle while the
            // limit in force leaves no budget for it.
            const auto inBudget = [&] { return index < budgeted(); };
            const auto asked = [&] {
                return (!m_queue.empty() && inBudget() && m_exclusive == 0) || generation != m_generation ||
                       launchAhead() || makeRoom();
            };
            ++m_idle;
            const bool woken = m_work.wait_for(hold, idleEnd, asked);
            --m_idle;
            if (!woken) {
                if (index > 0 && slot.live)
                    outside([&] { process.end(); });
                continue;
            }
            // New limits, a launch ahead or a check alone come before the next check.
            if (m_queue.empty() || generation != m_generation || !inBudget() || m_exclusive > 0)
                continue;
            auto [request, answered] = std::move(m_queue.front());
            m_queue.pop_front();
            ++m_running;
            slot.busy = true;
            const JsLimits limits = JsEngine::limits();
            const std::size_t share = shareOf(budgeted());
            const bool unavailable = m_unavailable;
            hold.unlock();

            launchFailed = false;
            bool noEngine = false;
            Reply reply = unavailable ? Reply{Status::unavailable, {}}
                                      : process.check(request, limits, share, noEngine);
            // Within a share, a stop at its memory or an end without an
            // answer says nothing of what the whole limit gives.
            const bool again = share < limits.memoryBytes &&
                               (reply.status == Status::outgrown || reply.status == Status::stoppedForMemory ||
                                reply.status == Status::failed || process.refusedMemory());
            if (again)
                process.end();
            hold.lock();
            slot.live = process.running();
            m_unavailable = m_unavailable || noEngine;
            if (again && !m_unavailable)
                reply = alone(slot, request, limits, hold);
            slot.live = process.running();
            slot.busy = false;
            hold.unlock();
            answered(std::move(reply));
            hold.lock();
            --m_running;
            m_work.notify_all();
        }
    }

    std::mutex m_lock;
    // A check queued or answered, the limits changed, a warm-up asked for,
    // or a worker started or ended.
    std::condition_variable m_work;
    std::deque<std::pair<Request, Answered>> m_queue;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::size_t m_size;
    std::size_t m_idle = 0;
    std::size_t m_running = 0;
    std::size_t m_exclusive = 0; // checks waiting to run alone, or running so
    bool m_alone = false;        // one of them runs
    std::uint64_t m_generation = 0;
    bool m_warm = false;
    bool m_unavailable = false;
};

} // namespace

void setLimits(const JsLimits &limits) { Pool::shared().setLimits(limits); }

void warm() { Pool::shared().warm(); }

void submit(Request request, Answered answered) { Pool::shared().submit(std::move(request), std::move(answered)); }

Reply run(const Request &request)
{
    std::promise<Reply> promise;
    std::future<Reply> reply = promise.get_future();
    submit(request, [&promise](Reply answer) { promise.set_value(std::move(answer)); });
    return reply.get();
}

std::size_t poolSize() { return Pool::shared().size(); }

std::size_t memoryShare() { return Pool::shared().share(); }

std::size_t defaultPoolSize()
{
    bool given = false;
    const int workers = qEnvironmentVariableIntValue("ORBEL_SCRIPT_WORKERS", &given);
    if (given && workers > 0)
        return std::size_t(workers);
    return std::max(1u, std::thread::hardware_concurrency() / processorsPerWorker);
}

void setPoolSize(std::size_t size) { Pool::shared().setSize(size); }

} // namespace ScriptWorker
