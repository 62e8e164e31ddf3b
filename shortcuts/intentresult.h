#pragma once
// What a Shortcuts action gives back: its text, or the one error every action
// fails with, whose message the caller shows as it stands, or word that its
// text would be longer than any action may give back.

#include <cstddef>
#include <optional>
#include <string>

namespace Shortcuts {

//! The longest text an action gives back; far above any item's
//! configuration. It is what a reply of the bus service can carry on any bus:
//! a bus daemon whose configuration sets no limit refuses messages past
//! 32 MiB and drops the connection that sends one (the service's, with every
//! call in hand), so a mebibyte is left for the reply's header.
inline constexpr std::size_t kMaxResultBytes = 31u * 1024 * 1024;

struct OrbelIntentError {
    std::string message;

    bool operator==(const OrbelIntentError &) const = default;
};

struct IntentResult {
    std::string text;                     //!< empty when the action failed
    std::optional<OrbelIntentError> error;
    bool tooLong = false; //!< the text would pass kMaxResultBytes, known before it was made

    static IntentResult done(std::string text) { return {std::move(text), std::nullopt}; }
    static IntentResult failed(std::string message) { return {{}, OrbelIntentError{std::move(message)}}; }
    static IntentResult beyondLimit() { return {{}, std::nullopt, true}; }
    bool ok() const { return !error && !tooLong; }
};

} // namespace Shortcuts
