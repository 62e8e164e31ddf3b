#pragma once
// The port through which the application asks a language model to write
// text: instructions (the system part) and a prompt (the user's wish) in,
// one answer or one error description out.

#include <functional>
#include <string>

class LanguageModel {
public:
    struct Answer {
        bool ok = false;
        std::string text;  //!< the model's answer when `ok`
        std::string error; //!< a description for the status line when not `ok`
    };
    using Done = std::function<void(const Answer &)>;
    //! Cancels a request: its `done` is then never called. Calling it after
    //! `done` ran, or twice, does nothing.
    using Cancel = std::function<void()>;

    virtual ~LanguageModel() = default;

    //! Whether a model is set up at all; callers offer drafting only then.
    virtual bool available() const = 0;

    //! Asks once with default generation options. `done` runs exactly once,
    //! later, from the event loop of the calling thread, unless the request
    //! is cancelled first through the returned function (on that thread).
    virtual Cancel respond(const std::string &instructions, const std::string &prompt, Done done) = 0;
};
