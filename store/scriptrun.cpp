#include "store/scriptrun.h"

#include "store/scriptsandbox.h"

#include "store/jscontext.h"
#include "support/jsonwriter.h"

#include <QString>

#include <memory>
#include <optional>

namespace ScriptRun {

using ScriptSandbox::isFunctionName;
using ScriptSandbox::maxRecordedCalls;
using ScriptSandbox::recordingStopped;
using ScriptSandbox::scriptPrefix;
using ScriptSandbox::warningPrefix;

namespace {

// Evaluated right after the prelude, before the script: the record keeps the
// first calls, each cut to a bounded length, then one line saying that
// recording stopped, so a script calling the host in a loop cannot fill
// memory with it. Made from the built-ins before the script could change them.
std::string recordLimit()
{
    return "(function (calls, limit, cut, full, slice, apply, define) {\n"
           "  define(calls, 'push', { value: function (line) {\n"
           "    if (calls.length > limit) return calls.length;\n"
           "    if (calls.length === limit) line = full;\n"
           "    else if (line.length > cut) line = apply(slice, line, [0, cut]) + '\\u2026';\n"
           "    calls[calls.length] = line;\n"
           "    return calls.length;\n"
           "  } });\n"
           "})(__calls, " + std::to_string(maxRecordedCalls) + ", " + std::to_string(JsContext::maxTextLength) +
           ", " + Json::write(nlohmann::json(recordingStopped)) + ", String.prototype.slice, Reflect.apply, Object.defineProperty);";
}

std::string missingFunction(const std::string &name)
{
    return "ボタンの関数「" + name + "」がスクリプトにありません";
}

// The script as one JSON string inside an array: pasted into code, it can only
// ever be a string literal.
std::string scriptAsJsonArray(const std::string &script)
{
    try {
        const QString decoded = QString::fromUtf8(script.data(), qsizetype(script.size()));
        return Json::write(nlohmann::json::array({decoded.toStdString()}));
    } catch (const std::exception &) {
        return "[\"\"]";
    }
}

} // namespace

std::unique_ptr<JsContext> prepare()
{
    auto context = std::make_unique<JsContext>();
    static const std::string mockSetUp = std::string(ScriptSandbox::mockPrelude) + "\n" + recordLimit();
    context->evaluate(mockSetUp);
    return context;
}

std::vector<std::string> syntax(JsContext &context, const std::string &script)
{
    if (!context.valid())
        return {};
    // Compiled as the body of a function that is never called: a top-level
    // `return` is accepted and nothing runs.
    context.evaluate("new Function(" + scriptAsJsonArray(script) + "[0])");
    if (const auto &exception = context.lastException())
        return {scriptPrefix + *exception};
    return {};
}

std::vector<std::string> errors(JsContext &context, const std::string &script, const std::vector<std::string> &runs)
{
    if (!context.valid())
        return {};
    context.evaluate(script);
    if (const auto &exception = context.lastException())
        return {scriptPrefix + *exception};

    std::vector<std::string> problems;
    for (const std::string &name : runs) {
        if (!isFunctionName(name) || !context.hasGlobalFunction(name))
            problems.push_back(missingFunction(name));
        // A look-up that runs into the budget stops the check: what is
        // reported then is the stop, not missing functions.
        if (context.stop() != JsStop::none)
            return {scriptPrefix + context.lastException().value_or("")};
    }
    return problems;
}

std::vector<std::string> tryRun(JsContext &context, const std::string &script, const std::string &function)
{
    if (!context.valid())
        return {};
    context.evaluate(script);
    std::optional<std::string> nonFunction;
    // Only a plain identifier is looked up and called; no name is run as code.
    // The call of an empty name is the text "()", which the engine refuses
    // with its own syntax error, as a user who left the name out sees it.
    if (isFunctionName(function))
        context.callGlobalFunction(function);
    else if (function.empty())
        context.evaluate("()");
    else
        nonFunction = missingFunction(function);

    std::vector<std::string> lines =
        context.globalStrings("__calls", maxRecordedCalls + 1).value_or(std::vector<std::string>{});
    if (lines.size() > maxRecordedCalls)
        lines.back() = recordingStopped; // also when the script filled the record itself
    if (nonFunction)
        lines.push_back(warningPrefix + *nonFunction);
    else if (const auto &exception = context.lastException())
        lines.push_back(warningPrefix + *exception);
    if (lines.empty())
        return {"(何も呼びません)"};
    return lines;
}

} // namespace ScriptRun
