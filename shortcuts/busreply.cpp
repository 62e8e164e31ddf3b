#include "shortcuts/busreply.h"

#include "shortcuts/buserrors.h"

#include <string>
#include <utility>

namespace Shortcuts {

BusAnswer BusAnswer::of(IntentResult result)
{
    if (result.error)
        return error(QStringLiteral("app.orbelcomposer.Error.Failed"), QString::fromStdString(result.error->message));
    if (result.tooLong || result.text.size() > kMaxResultBytes)
        return BusErrors::replyTooLong(static_cast<qsizetype>(kMaxResultBytes));
    // Gone before the answer is sent, when its UTF-16 copy and the message
    // are made: a long reply's text is not held three times over.
    const std::string text = std::move(result.text);
    return reply(QString::fromStdString(text));
}

PendingReply::PendingReply(quint64 id, Post post, std::function<void()> finished) : state_(std::make_shared<State>())
{
    state_->id = id;
    state_->post = std::move(post);
    state_->finished = std::move(finished);
}

void PendingReply::send(BusAnswer answer) const
{
    if (state_->sent.exchange(true))
        return;
    state_->post(state_->id, std::move(answer));
}

std::function<void()> PendingReply::abandoner() const
{
    return [state = std::weak_ptr<State>(state_)] {
        if (const auto held = state.lock())
            held->abandoned = true;
    };
}

PendingReply::State::~State()
{
    if (!sent && !abandoned)
        post(id, BusErrors::unanswered());
    finished();
}

} // namespace Shortcuts
