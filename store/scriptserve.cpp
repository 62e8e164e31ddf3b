#include "store/scriptserve.h"

#include "store/jobmemory.h"
#include "store/jsengine.h"
#include "store/processstats.h"
#include "store/scriptrun.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <thread>

namespace ScriptServe {

namespace {

// A check that grew the worker's resident size by this much leaves enough
// behind to be collected at once, before the next check.
constexpr std::size_t collectAfterGrowth = std::size_t(16) << 20;
// One that grew it by a sixteenth of its limit (64 MiB of 1 GiB), or of its
// share of the pool, ends the worker: the memory its engine and allocators
// keep, and give back at moments of their own, would change what the next
// checks may grow by and what their collections cost, and would count
// against the pool's budget, so the next check gets a fresh worker.
std::size_t retireAfterGrowthOf(std::uint64_t share, std::size_t limit)
{
    return std::size_t(std::min<std::uint64_t>(share, limit)) / 16;
}

// The reply frames of a stop at the memory limit and of a check that outgrew
// its share of the pool, made before any check runs.
std::string memoryStopFrame;
std::string outgrownFrame;
std::size_t crashGrowth = 0;
// Whether the running check has only a share of the limit: any end of it is
// then no verdict, and it runs again under the whole limit.
volatile sig_atomic_t underShare = 0;

// The engine ends the process on the allocations it cannot refuse: its heap
// cells, and tables of its own that grow by doubling (a nesting of ten
// million arrays in JSON.parse ends it 80-110 MiB below a 1 GiB bound, where
// the next doubling does not fit). Such an end once a check has grown the
// memory by half its limit is that check's stop at the memory limit, however
// far below the bound the refused request left it; any other end stays a
// crash.
void reportCrash(int signal)
{
    if (underShare) {
        ScriptLink::sendAll(ScriptLink::workerLinkFd, outgrownFrame.data(), outgrownFrame.size());
        ::_exit(0);
    }
    if (JobMemory::grownBy(crashGrowth)) {
        ScriptLink::sendAll(ScriptLink::workerLinkFd, memoryStopFrame.data(), memoryStopFrame.size());
        ::_exit(0);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

std::string frameOf(ScriptWorker::Status status)
{
    const std::string payload = ScriptLink::encode(ScriptWorker::Reply{status, {}});
    const auto size = std::uint32_t(payload.size());
    return std::string(reinterpret_cast<const char *>(&size), sizeof size) + payload;
}

void reportCrashesAtTheBound()
{
    memoryStopFrame = frameOf(ScriptWorker::Status::stoppedForMemory);
    outgrownFrame = frameOf(ScriptWorker::Status::outgrown);
    struct sigaction action{};
    action.sa_handler = reportCrash;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGABRT, SIGILL, SIGTRAP})
        ::sigaction(signal, &action, nullptr);
}

// The check's start on the clock its owner watches (the main thread's user
// time, store/processstats.h).
std::int64_t userNanoseconds()
{
    return std::int64_t(ProcessStats::threadUserSeconds() * 1e9);
}

std::vector<std::string> answer(JsContext &context, const ScriptWorker::Request &request)
{
    switch (request.job) {
    case ScriptWorker::Job::syntax:
        return ScriptRun::syntax(context, request.script);
    case ScriptWorker::Job::errors:
        return ScriptRun::errors(context, request.script, request.names);
    case ScriptWorker::Job::tryRun:
        return ScriptRun::tryRun(context, request.script, request.function);
    }
    return {};
}

// Without its application the worker has nothing left to do, even in the
// middle of a job the engine cannot stop: it ends when its link hangs up.
// (Not a parent-death signal: that comes when the thread that started the
// worker ends, not the application.)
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

template <typename Number> bool parse(const char *text, Number &value)
{
    const char *end = text + std::char_traits<char>::length(text);
    const auto [at, error] = std::from_chars(text, end, value);
    return error == std::errc() && at == end;
}

[[noreturn]] void serve(int fd, ScriptLink::JobStamp *stamp)
{
    endWhenTheApplicationDoes(fd);
    JobMemory::noteRefusalsIn(&stamp->refused);
    const char ready = JsEngine::group() ? 1 : 0;
    if (!ScriptLink::sendAll(fd, &ready, 1) || !ready)
        ::_exit(0);
    reportCrashesAtTheBound();
    const std::size_t limit = JsEngine::limits().memoryBytes;

    // The next check's context is made while the application works on its
    // own, so that a check does not wait for it.
    std::unique_ptr<JsContext> context = ScriptRun::prepare();
    std::uint64_t serial = 0;
    std::string payload;
    ScriptLink::Receiver link(fd);
    while (link.next(payload) == ScriptLink::Receiver::Got::frame) {
        stamp->startNanoseconds.store(userNanoseconds(), std::memory_order_relaxed);
        stamp->serial.store(++serial, std::memory_order_release);
        ScriptWorker::Reply reply;
        JobMemory::Growth grown;
        std::uint64_t share = limit;
        if (const auto request = ScriptLink::decodeRequest(payload, share)) {
            const std::size_t memory = std::size_t(std::min<std::uint64_t>(share, limit));
            crashGrowth = memory / 2;
            underShare = memory < limit;
            JobMemory::Bound bound(memory);
            context->begin(memory);
            reply = {ScriptWorker::Status::answered, answer(*context, *request)};
            grown = bound.growth();
            // Stopped at its share, or refused memory there (which the script
            // may have caught): what the whole limit gives is not known yet.
            if (underShare && (context->stop() == JsStop::memory || JobMemory::refused()))
                reply = {ScriptWorker::Status::outgrown, {}};
            underShare = 0;
        }
        const bool retiring = std::max(grown.resident, grown.data) >= retireAfterGrowthOf(share, limit);
        if (!ScriptLink::sendFrame(fd, ScriptLink::encode(reply, retiring)) || retiring)
            break;
        context.reset(); // a stopped check takes the engine's group with it
        context = ScriptRun::prepare();
        if (grown.resident >= collectAfterGrowth)
            context->collectGarbage();
    }
    ::_exit(0);
}

} // namespace

int workerMain(int argc, char **argv)
{
    JsLimits limits;
    if (argc != 3 || !parse(argv[1], limits.seconds) || !parse(argv[2], limits.memoryBytes))
        return 2;
    // Nothing of the application's but the link and the stamp stays open here.
    ::close_range(unsigned(ScriptLink::workerStampFd) + 1, ~0u, 0);
    ScriptLink::JobStamp *stamp = ScriptLink::mapStamp(ScriptLink::workerStampFd);
    if (!stamp)
        return 2;
    JsEngine::setLimits(limits);
    serve(ScriptLink::workerLinkFd, stamp);
}

} // namespace ScriptServe
