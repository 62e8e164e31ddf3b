#include "app/cli/checkqueue.h"

#include <algorithm>

namespace {

// Enough items out to keep every worker busy while the file is read on, and
// to show the sandbox a long file; the scripts waiting with them (a mebibyte
// at most each) stay within a few dozen mebibytes.
constexpr std::size_t mostWaitingItems = 256;
constexpr std::size_t mostWaitingScriptBytes = std::size_t(32) << 20;

} // namespace

CheckQueue::CheckQueue(Write write) : m_write(std::move(write)) {}

CheckQueue::~CheckQueue()
{
    // The scripts' answers refer to the entries, which they share; waiting
    // here only keeps their order for the writer.
    std::unique_lock<std::mutex> hold(m_lock);
    m_answered.wait(hold, [this] {
        return std::all_of(m_entries.begin(), m_entries.end(), [](const auto &entry) { return entry->ready; });
    });
}

void CheckQueue::add(nlohmann::json item)
{
    auto entry = std::make_shared<Entry>();
    entry->item = std::move(item);
    entry->ready = true;
    push(std::move(entry));
}

void CheckQueue::add(ScriptSandbox::Job script, Finish finish)
{
    auto entry = std::make_shared<Entry>();
    entry->finish = std::move(finish);
    entry->scriptBytes = script.script.size();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_entries.push_back(entry);
        m_waitingBytes += entry->scriptBytes;
    }
    ScriptSandbox::submit(std::move(script), [this, entry](ScriptSandbox::Lines lines) {
        std::lock_guard<std::mutex> hold(m_lock);
        entry->lines = std::move(lines);
        entry->ready = true;
        m_answered.notify_all();
    });
    drain(false);
}

void CheckQueue::push(std::shared_ptr<Entry> entry)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_entries.push_back(std::move(entry));
    }
    drain(false);
}

void CheckQueue::finish() { drain(true); }

bool CheckQueue::overBounds() const
{
    return m_entries.size() > mostWaitingItems || m_waitingBytes > mostWaitingScriptBytes;
}

void CheckQueue::drain(bool all)
{
    for (;;) {
        std::shared_ptr<Entry> head;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            if (m_entries.empty())
                return;
            // Past the bounds the writer waits for the head; within them, it
            // writes only what is ready and reads on.
            if (!m_entries.front()->ready) {
                if (!all && !overBounds())
                    return;
                m_answered.wait(hold, [this] { return m_entries.front()->ready; });
            }
            head = std::move(m_entries.front());
            m_entries.pop_front();
            m_waitingBytes -= head->scriptBytes;
        }
        m_write(head->finish ? head->finish(head->lines) : head->item);
    }
}
