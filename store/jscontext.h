#pragma once
// One throw-away JavaScript global context, with globals and built-ins of its
// own (its `Symbol.for` registry too), in the engine's long-lived group
// (store/jsengine.h). Everything run in
// it shares one budget of processor time and memory; once the budget is
// spent, the script is stopped and nothing more runs in the context.
// Uncaught exceptions never leave the context: the text of the last one is
// kept, as the engine renders it, cut to a bounded length. No text leaves the
// engine longer than that, however long the script made it.

#include "store/jsengine.h"

#include <JavaScriptCore/JavaScript.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class JsContext {
public:
    //! Texts taken out of the engine are cut to this many UTF-16 units and
    //! then end in "…".
    static constexpr std::size_t maxTextLength = 2000;

    JsContext();
    ~JsContext();
    JsContext(const JsContext &) = delete;
    JsContext &operator=(const JsContext &) = delete;

    //! False when the engine could not make the context; nothing else works then.
    bool valid() const { return m_context != nullptr; }

    //! The check begins: its budget counts from now (the context is made
    //! ahead, while the worker waits for the check), and its memory may grow
    //! by `memoryBytes`.
    void begin(std::size_t memoryBytes) { m_budget.start(memoryBytes); }

    //! Collects the group's garbage now, outside every check's budget (what
    //! an earlier context left behind is then no later check's cost).
    void collectGarbage();

    //! Runs `code` at the top level; returns its value, or null after an
    //! exception or once the script is stopped.
    JSValueRef evaluate(const std::string &code);

    //! Whether the global property `name` holds a function. The name is looked
    //! up as a property and never becomes code.
    bool hasGlobalFunction(const std::string &name);

    //! Calls the global function `name` with no arguments, found the same way;
    //! a missing name or a value that is not a function raises the engine's
    //! ReferenceError or TypeError text.
    void callGlobalFunction(const std::string &name);

    //! The global `name` as a list of at most `maxCount` texts (a longer array
    //! is read only that far); nothing when it is not an array holding only
    //! strings.
    std::optional<std::vector<std::string>> globalStrings(const std::string &name, std::size_t maxCount);

    //! The text of `value` as the engine's String conversion gives it, cut.
    std::optional<std::string> text(JSValueRef value);

    //! The text of the last uncaught exception, or of the stop, if either
    //! happened. The engine's own "RangeError: Out of memory", raised when
    //! the worker's memory bound refused the script an allocation, counts as
    //! the stop at the memory limit.
    const std::optional<std::string> &lastException() const { return m_lastException; }

    //! Why the script was stopped, if it was.
    JsStop stop() const { return m_budget.stop(); }

private:
    bool mayRun();
    void keep(JSValueRef exception);
    JSValueRef globalProperty(const std::string &name, JSValueRef *exception);
    JSObjectRef asFunction(JSValueRef value);
    JSValueRef boundedString(JSValueRef value, JSValueRef *exception);
    void noteStop();

    JsBudget m_budget;
    JSGlobalContextRef m_context = nullptr;
    // Converts a value to a text cut inside the engine; made from the
    // built-ins before the script could change them, and out of its reach.
    JSObjectRef m_cutter = nullptr;
    std::optional<std::string> m_lastException;
};
