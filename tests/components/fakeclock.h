#pragma once
// A clock the test moves by hand: tasks run when advance() passes their time,
// in time order, on the calling thread.

#include "views/components/gestureclock.h"

#include <map>
#include <utility>

class FakeClock final : public GestureClock {
public:
    qint64 nowMs() const override { return now_; }

    TaskId after(qint64 delayMs, std::function<void()> task) override
    {
        const TaskId id = ++lastId_;
        tasks_.emplace(std::pair(now_ + delayMs, id), std::move(task));
        return id;
    }

    void cancel(TaskId id) override
    {
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
            if (it->first.second == id) {
                tasks_.erase(it);
                return;
            }
    }

    //! Moves time on by `ms`, running every task that falls due on the way.
    void advance(qint64 ms)
    {
        const qint64 until = now_ + ms;
        while (!tasks_.empty() && tasks_.begin()->first.first <= until) {
            auto first = tasks_.begin();
            now_ = first->first.first;
            std::function<void()> task = std::move(first->second);
            tasks_.erase(first);
            task();
        }
        now_ = until;
    }

    std::size_t pendingTasks() const { return tasks_.size(); }
    //! Forgets every pending task without running it.
    void dropPending() { tasks_.clear(); }

private:
    qint64 now_ = 1000;
    TaskId lastId_ = 0;
    std::map<std::pair<qint64, TaskId>, std::function<void()>> tasks_;
};
