#pragma once
// The items of a check report, written in the file's order while their
// scripts are checked side by side in the sandbox's workers. An item whose
// script is still out waits, and the items behind it with it; only a bounded
// number of items and of script bytes wait, so a long file never stands in
// memory whole. How many wait tells the sandbox how many workers to start.

#include "store/scriptsandbox.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CheckQueue {
public:
    using Write = std::function<void(const nlohmann::json &item)>;
    //! Makes the item once its script's lines are known.
    using Finish = std::function<nlohmann::json(const ScriptSandbox::Lines &scriptLines)>;

    //! Items go to `write`, always on the thread that calls add() and finish().
    explicit CheckQueue(Write write);
    CheckQueue(const CheckQueue &) = delete;
    CheckQueue &operator=(const CheckQueue &) = delete;
    //! Waits for the items still out (finish() was not reached).
    ~CheckQueue();

    //! An item whose problems are all known.
    void add(nlohmann::json item);
    //! An item that waits for `script`, which the sandbox runs meanwhile.
    void add(ScriptSandbox::Job script, Finish finish);
    //! Waits for every item and writes the last of them.
    void finish();

private:
    struct Entry {
        nlohmann::json item;
        Finish finish;
        ScriptSandbox::Lines lines;
        std::size_t scriptBytes = 0;
        bool ready = false;
    };

    void push(std::shared_ptr<Entry> entry);
    //! Writes the items at the head that are ready, and waits for the head
    //! while more items or script bytes are out than the bounds allow.
    void drain(bool all);
    bool overBounds() const;

    Write m_write;
    std::size_t m_waitingBytes = 0;
    std::mutex m_lock;
    std::condition_variable m_answered;
    std::deque<std::shared_ptr<Entry>> m_entries;
};
