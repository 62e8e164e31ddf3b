#include "app/checkqueue.h"

#include "store/scriptworker.h"

#include <algorithm>

namespace {

// Enough items out to keep every worker busy while the file is read on.
constexpr std::size_t waitingPerWorker = 4;

} // namespace

CheckQueue::CheckQueue(Write write)
    : m_write(std::move(write)), m_mostWaiting(std::max<std::size_t>(8, waitingPerWorker * ScriptWorker::poolSize()))
{
}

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
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_entries.push_back(entry);
    }
    ScriptSandbox::submit(std::move(script), [this, entry](ScriptSandbox::Lines lines) {
        std::lock_guard<std::mutex> hold(m_lock);
        entry->lines = std::move(lines);
        entry->ready = true;
        m_answered.notify_all();
    });
    drain(m_mostWaiting);
}

void CheckQueue::push(std::shared_ptr<Entry> entry)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_entries.push_back(std::move(entry));
    }
    drain(m_mostWaiting);
}

void CheckQueue::finish() { drain(0); }

void CheckQueue::drain(std::size_t leave)
{
    for (;;) {
        std::shared_ptr<Entry> head;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            if (m_entries.empty())
                return;
            // Past the bound the writer waits for the head; below it, it
            // writes only what is ready and reads on.
            if (!m_entries.front()->ready) {
                if (m_entries.size() <= leave)
                    return;
                m_answered.wait(hold, [this] { return m_entries.front()->ready; });
            }
            head = std::move(m_entries.front());
            m_entries.pop_front();
        }
        m_write(head->finish ? head->finish(head->lines) : head->item);
    }
}
