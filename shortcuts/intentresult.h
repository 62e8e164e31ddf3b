#pragma once
// What a Shortcuts action gives back: its text, or the one error every action
// fails with, whose message the caller shows as it stands.

#include <optional>
#include <string>

namespace Shortcuts {

struct OrbelIntentError {
    std::string message;

    bool operator==(const OrbelIntentError &) const = default;
};

struct IntentResult {
    std::string text;                     //!< empty when the action failed
    std::optional<OrbelIntentError> error;

    static IntentResult done(std::string text) { return {std::move(text), std::nullopt}; }
    static IntentResult failed(std::string message) { return {{}, OrbelIntentError{std::move(message)}}; }
    bool ok() const { return !error; }
};

} // namespace Shortcuts
