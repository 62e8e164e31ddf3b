#include "shortcuts/actionlanes.h"

#include <QThread>

#include <algorithm>

namespace Shortcuts {
namespace {

// Checks wait on the script sandbox for most of their time, so a few threads
// keep it busy; more would only wait longer in its queue.
constexpr int kScriptThreads = 4;

} // namespace

ActionLanes::ActionLanes()
{
    quick_.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    scripts_.setMaxThreadCount(kScriptThreads);
    for (QThreadPool *pool : {&quick_, &scripts_})
        pool->setExpiryTimeout(10000);
}

ActionLanes::~ActionLanes()
{
    waitForDone();
}

void ActionLanes::run(Lane lane, std::function<void()> work)
{
    (lane == Lane::quick ? quick_ : scripts_).start(std::move(work));
}

void ActionLanes::waitForDone()
{
    // Work of the quick lane may hand on to the scripts lane: wait for it first.
    quick_.waitForDone();
    scripts_.waitForDone();
}

} // namespace Shortcuts
