#include "store/scriptsandbox.h"

#include "store/jscontext.h"
#include "support/jsonwriter.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace ScriptSandbox {

// 902 bytes. A function argument shows as "ƒ"; "ask" and "say" call their
// callback at once, so the calls made inside it are recorded after them.
const std::string_view mockPrelude = R"js(var __calls = [];
function __api(name) {
  function text(a) {
    if (typeof a === 'function') return 'ƒ';
    var json = JSON.stringify(a);
    return json === undefined ? '' : json;
  }
  return new Proxy({}, { get(target, key) {
    return function (...args) {
      var fn = args[args.length - 1];
      __calls.push(name + '.' + String(key) + '(' + args.map(text).join(', ') + ')');
      if (typeof fn === 'function') {
        if (key === 'ask') fn('(AI の答え)', null);
        if (key === 'say') fn();
      }
      if (key === 'value') return 0.5;
      if (key === 'text' || key === 'choice') return '';
      if (key === 'voices') return [{ id: 'kyoko', name: 'Kyoko', lang: 'ja-JP', quality: 'default' }];
    };
  } });
}
var tov = __api('tov'), glm = __api('glm'), snv = __api('snv');
var console = {
  log: function (s) { __calls.push('console.log(' + JSON.stringify(s) + ')'); }
};)js";

namespace {

const std::string scriptPrefix = "スクリプト: ";
const std::string warningPrefix = "\u26A0\uFE0E ";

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

std::vector<std::string> syntax(const std::string &script)
{
    JsContext context;
    if (!context.valid())
        return {};
    // Compiled as the body of a function that is never called: a top-level
    // `return` is accepted and nothing runs.
    context.evaluate("new Function(" + scriptAsJsonArray(script) + "[0])");
    if (const auto &exception = context.lastException())
        return {scriptPrefix + *exception};
    return {};
}

std::vector<std::string> errors(const std::string &script, const std::vector<std::string> &runs)
{
    JsContext context;
    if (!context.valid())
        return {};
    context.evaluate(std::string(mockPrelude));
    context.evaluate(script);
    if (const auto &exception = context.lastException())
        return {scriptPrefix + *exception};

    std::vector<std::string> problems;
    for (const std::string &name : runs) {
        if (!isFunctionName(name) || !context.hasGlobalFunction(name))
            problems.push_back(missingFunction(name));
    }
    return problems;
}

std::vector<std::string> tryRun(const std::string &script, const std::string &function)
{
    JsContext context;
    if (!context.valid())
        return {};
    context.evaluate(std::string(mockPrelude));
    context.evaluate(script);
    std::optional<std::string> nonFunction;
    // Only a plain identifier is looked up and called; no name is run as code.
    if (isFunctionName(function))
        context.callGlobalFunction(function);
    else
        nonFunction = missingFunction(function);

    std::vector<std::string> lines = context.globalStrings("__calls").value_or(std::vector<std::string>{});
    if (nonFunction)
        lines.push_back(warningPrefix + *nonFunction);
    else if (const auto &exception = context.lastException())
        lines.push_back(warningPrefix + *exception);
    if (lines.empty())
        return {"(何も呼びません)"};
    return lines;
}

bool isFunctionName(const std::string &name)
{
    // ECMAScript's IdentifierName without escapes: ID_Start or "$" or "_",
    // then ID_Continue, "$", ZWNJ or ZWJ.
    static const QRegularExpression identifier(
        QStringLiteral("\\A[\\p{L}\\p{Nl}$_][\\p{L}\\p{Nl}\\p{Mn}\\p{Mc}\\p{Nd}\\p{Pc}$\\x{200C}\\x{200D}]*\\z"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (text.toUtf8().toStdString() != name)
        return false; // malformed UTF-8
    return identifier.match(text).hasMatch();
}

} // namespace ScriptSandbox
