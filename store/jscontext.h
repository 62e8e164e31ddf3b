#pragma once
// One throw-away JavaScript context over JavaScriptCore's C API. Every
// context gets a group of its own with an execution time limit, so a script
// that never ends is stopped and its context (and any later one) stays usable.
// Uncaught exceptions never leave the context: the text of the last one is
// kept, as the engine renders it.

#include <JavaScriptCore/JavaScript.h>

#include <optional>
#include <string>
#include <vector>

class JsContext {
public:
    //! How much processor time one evaluation or call may take before the
    //! engine stops it.
    static constexpr double timeLimitSeconds = 1.5;

    JsContext();
    ~JsContext();
    JsContext(const JsContext &) = delete;
    JsContext &operator=(const JsContext &) = delete;

    //! False when the engine could not make the context; nothing else works then.
    bool valid() const { return m_context != nullptr; }

    //! Runs `code` at the top level; returns its value, or null after an exception.
    JSValueRef evaluate(const std::string &code);

    //! Whether the global property `name` holds a function. The name is looked
    //! up as a property and never becomes code.
    bool hasGlobalFunction(const std::string &name);

    //! Calls the global function `name` with no arguments, found the same way;
    //! a missing name or a value that is not a function raises the engine's
    //! ReferenceError or TypeError text.
    void callGlobalFunction(const std::string &name);

    //! The global `name` as a list of texts; nothing when it is not an array
    //! holding only strings.
    std::optional<std::vector<std::string>> globalStrings(const std::string &name);

    //! The text of `value` as the engine's String conversion gives it.
    std::optional<std::string> text(JSValueRef value);

    //! The text of the last uncaught exception, if one was raised.
    const std::optional<std::string> &lastException() const { return m_lastException; }

private:
    void keep(JSValueRef exception);
    JSValueRef globalProperty(const std::string &name, JSValueRef *exception);
    JSObjectRef asFunction(JSValueRef value);

    JSContextGroupRef m_group = nullptr;
    JSGlobalContextRef m_context = nullptr;
    std::optional<std::string> m_lastException;
};
