#pragma once
// The answer to one bus call and the handle that sends it. A call's message
// stays with the endpoint that took it, on the bus connection's own thread,
// until it is answered: the bus library counts the bytes of the messages it
// has read and not yet let go, stops reading past a limit and starts again
// only when one is let go on that thread. Work elsewhere holds a PendingReply
// instead, which carries no part of the message.

#include "shortcuts/intentresult.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace Shortcuts {

//! What a call gets back: its one text, or a D-Bus error.
struct BusAnswer {
    QString errorName; //!< empty for a reply
    QString text;      //!< the reply's text, or the error's message

    static BusAnswer reply(QString text) { return {{}, std::move(text)}; }
    static BusAnswer error(QString name, QString message) { return {std::move(name), std::move(message)}; }
    //! An action's outcome: its text, or its failure as app.orbelcomposer.Error.Failed.
    //! The result's text is let go once the answer holds its own copy.
    static BusAnswer of(IntentResult result);
    bool isError() const { return !errorName.isEmpty(); }
};

//! Sends the answer of one call, from any thread, at most once. A call that
//! is never answered (every handle went without sending) gets an error, so
//! that no caller waits for its time-out.
class PendingReply {
public:
    //! Where answers go: the endpoint's own thread, with the call's number.
    using Post = std::function<void(quint64 id, BusAnswer answer)>;

    //! `finished` is called once every handle has gone: nothing of the call
    //! runs any more, whether it was answered, abandoned or dropped.
    PendingReply(quint64 id, Post post, std::function<void()> finished);

    //! The caller left the bus before it was answered: nothing it asked for
    //! may happen any more, since it was never told.
    bool abandoned() const { return state_->abandoned.load(); }
    void send(BusAnswer answer) const;

    //! What marks the call abandoned later, without keeping it alive.
    std::function<void()> abandoner() const;

private:
    struct State {
        quint64 id;
        Post post;
        std::function<void()> finished;
        std::atomic<bool> abandoned{false};
        std::atomic<bool> sent{false};
        ~State();
    };
    std::shared_ptr<State> state_;
};

} // namespace Shortcuts
