#include "store/jscontext.h"

#include <QString>

#include <algorithm>
#include <cmath>

// Exported by the engine, though Debian ships no header for it.
extern "C" JS_EXPORT void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

namespace {

// How the engine renders the error it raises for an allocation it cannot make.
const std::string engineOutOfMemory = "RangeError: Out of memory";

// Made in every fresh context before any script runs, from the built-ins as
// they are then: the engine's String conversion of a value, cut to `n` units
// inside the engine, so that a huge text is never copied out whole.
const char *const cutterSource = "(function (slice, apply) {\n"
                                 "  return function (v, n) {\n"
                                 "    var s = `${v}`;\n"
                                 "    return s.length > n ? apply(slice, s, [0, n]) + '\\u2026' : s;\n"
                                 "  };\n"
                                 "})(String.prototype.slice, Reflect.apply)";

// Run in every fresh context before any script: `Symbol.for` and
// `Symbol.keyFor` with a registry of the context's own. The engine's registry
// belongs to the whole group and outlives the context, so what one check put
// there would stay, and collecting it would cost later checks.
const char *const ownSymbolRegistrySource =
    "(function (Map, get, set, apply, makeSymbol, define) {\n"
    "  var byKey = new Map(), byValue = new Map();\n"
    "  define(Symbol, 'for', { writable: true, configurable: true, value: {\n"
    "    for(key) {\n"
    "      key = `${key}`;\n"
    "      var symbol = apply(get, byKey, [key]);\n"
    "      if (symbol === undefined) {\n"
    "        symbol = makeSymbol(key);\n"
    "        apply(set, byKey, [key, symbol]);\n"
    "        apply(set, byValue, [symbol, key]);\n"
    "      }\n"
    "      return symbol;\n"
    "    } }.for });\n"
    "  define(Symbol, 'keyFor', { writable: true, configurable: true, value: {\n"
    "    keyFor(symbol) {\n"
    "      if (typeof symbol !== 'symbol') throw new TypeError('Symbol.keyFor requires a symbol');\n"
    "      return apply(get, byValue, [symbol]);\n"
    "    } }.keyFor });\n"
    "})(Map, Map.prototype.get, Map.prototype.set, Reflect.apply, Symbol, Object.defineProperty)";

// Owns a JSStringRef for the length of one call.
class JsString {
public:
    explicit JsString(const std::string &utf8)
    {
        // Through UTF-16 so that a NUL byte does not end the text early and
        // malformed UTF-8 turns into replacement characters.
        const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        m_ref = JSStringCreateWithCharacters(reinterpret_cast<const JSChar *>(text.utf16()),
                                             size_t(text.size()));
    }
    explicit JsString(JSStringRef adopted) : m_ref(adopted) {}
    ~JsString()
    {
        if (m_ref)
            JSStringRelease(m_ref);
    }
    JsString(const JsString &) = delete;
    JsString &operator=(const JsString &) = delete;

    JSStringRef get() const { return m_ref; }

    std::string utf8() const
    {
        if (!m_ref)
            return {};
        const auto *chars = reinterpret_cast<const char16_t *>(JSStringGetCharactersPtr(m_ref));
        return QString::fromUtf16(chars, qsizetype(JSStringGetLength(m_ref))).toStdString();
    }

private:
    JSStringRef m_ref = nullptr;
};

} // namespace

JsContext::JsContext()
{
    JSContextGroupRef group = JsEngine::group();
    if (!group)
        return;
    JsEngine::setActiveBudget(&m_budget);
    m_context = JSGlobalContextCreateInGroup(group, nullptr);
    if (!m_context)
        return;
    JsString registry(std::string{ownSymbolRegistrySource});
    JSEvaluateScript(m_context, registry.get(), nullptr, nullptr, 1, nullptr);
    JsString source(std::string{cutterSource});
    JSValueRef cutter = JSEvaluateScript(m_context, source.get(), nullptr, nullptr, 1, nullptr);
    m_cutter = cutter && JSValueIsObject(m_context, cutter) ? JSValueToObject(m_context, cutter, nullptr) : nullptr;
    if (!m_cutter || !JSObjectIsFunction(m_context, m_cutter)) {
        JSGlobalContextRelease(m_context);
        m_context = nullptr;
        m_cutter = nullptr;
        return;
    }
    JSValueProtect(m_context, m_cutter);
}

JsContext::~JsContext()
{
    if (m_context) {
        JSValueUnprotect(m_context, m_cutter);
        JSGlobalContextRelease(m_context);
    }
    JsEngine::setActiveBudget(nullptr);
    if (m_budget.stop() != JsStop::none)
        JsEngine::discardGroup();
}

void JsContext::collectGarbage()
{
    if (m_context)
        JSSynchronousGarbageCollectForDebugging(m_context);
}

bool JsContext::mayRun()
{
    if (!m_context)
        return false;
    if (m_budget.stop() != JsStop::none || m_budget.spent()) {
        noteStop();
        return false;
    }
    JsEngine::setActiveBudget(&m_budget);
    return true;
}

void JsContext::noteStop()
{
    m_lastException = JsEngine::stopText(m_budget.stop());
}

JSValueRef JsContext::evaluate(const std::string &code)
{
    if (!mayRun())
        return nullptr;
    JsString source(code);
    JSValueRef exception = nullptr;
    JSValueRef result = JSEvaluateScript(m_context, source.get(), nullptr, nullptr, 1, &exception);
    if (exception) {
        keep(exception);
        return nullptr;
    }
    return result;
}

JSValueRef JsContext::globalProperty(const std::string &name, JSValueRef *exception)
{
    JsString key(name);
    return JSObjectGetProperty(m_context, JSContextGetGlobalObject(m_context), key.get(), exception);
}

JSObjectRef JsContext::asFunction(JSValueRef value)
{
    if (!value || !JSValueIsObject(m_context, value))
        return nullptr;
    JSObjectRef object = JSValueToObject(m_context, value, nullptr);
    return object && JSObjectIsFunction(m_context, object) ? object : nullptr;
}

bool JsContext::hasGlobalFunction(const std::string &name)
{
    if (!mayRun())
        return false;
    JSValueRef exception = nullptr;
    JSValueRef value = globalProperty(name, &exception);
    if (exception && m_budget.stop() != JsStop::none)
        noteStop();
    return !exception && asFunction(value);
}

void JsContext::callGlobalFunction(const std::string &name)
{
    if (!mayRun())
        return;
    JSValueRef exception = nullptr;
    JSValueRef value = globalProperty(name, &exception);
    if (exception) {
        keep(exception);
        return;
    }
    JSObjectRef function = asFunction(value);
    if (!function) {
        JsString key(name);
        const bool defined = JSObjectHasProperty(m_context, JSContextGetGlobalObject(m_context), key.get());
        m_lastException = defined ? "TypeError: " + name + " is not a function"
                                  : "ReferenceError: Can't find variable: " + name;
        return;
    }
    JSObjectCallAsFunction(m_context, function, nullptr, 0, nullptr, &exception);
    if (exception)
        keep(exception);
}

std::optional<std::vector<std::string>> JsContext::globalStrings(const std::string &name, std::size_t maxCount)
{
    // Read also after a stop, so that a dry run shows what was recorded
    // before it; the budget still stops whatever code a read would run.
    if (!m_context)
        return std::nullopt;
    JSValueRef exception = nullptr;
    JSValueRef value = globalProperty(name, &exception);
    if (exception || !value || !JSValueIsArray(m_context, value))
        return std::nullopt;
    JSObjectRef array = JSValueToObject(m_context, value, &exception);
    if (exception || !array)
        return std::nullopt;
    JsString lengthKey(std::string("length"));
    JSValueRef lengthValue = JSObjectGetProperty(m_context, array, lengthKey.get(), &exception);
    if (exception)
        return std::nullopt;
    const double length = JSValueToNumber(m_context, lengthValue, &exception);
    if (exception || !std::isfinite(length) || length < 0)
        return std::nullopt;

    const double count = std::min(length, double(maxCount));
    std::vector<std::string> texts;
    for (unsigned index = 0; double(index) < count; ++index) {
        JSValueRef element = JSObjectGetPropertyAtIndex(m_context, array, index, &exception);
        if (exception || !JSValueIsString(m_context, element))
            return std::nullopt;
        std::optional<std::string> elementText = text(element);
        if (!elementText)
            return std::nullopt;
        texts.push_back(std::move(*elementText));
    }
    return texts;
}

std::optional<std::string> JsContext::text(JSValueRef value)
{
    if (!m_context || !value)
        return std::nullopt;
    JSValueRef exception = nullptr;
    JSValueRef cut = boundedString(value, &exception);
    if (exception || !cut)
        return std::nullopt;
    JsString converted(JSValueToStringCopy(m_context, cut, &exception));
    if (exception || !converted.get())
        return std::nullopt;
    return converted.utf8();
}

JSValueRef JsContext::boundedString(JSValueRef value, JSValueRef *exception)
{
    JSValueRef arguments[] = {value, JSValueMakeNumber(m_context, double(maxTextLength))};
    JSValueRef cut = JSObjectCallAsFunction(m_context, m_cutter, nullptr, 2, arguments, exception);
    return cut && JSValueIsString(m_context, cut) ? cut : nullptr;
}

void JsContext::keep(JSValueRef exception)
{
    if (m_budget.stop() != JsStop::none) {
        noteStop();
        return;
    }
    // A thrown value whose conversion to text throws in turn (a symbol, an
    // object with a failing toString) is shown by what that conversion threw.
    JSValueRef shown = exception;
    for (int attempt = 0; attempt < 2; ++attempt) {
        JSValueRef conversionError = nullptr;
        JSValueRef cut = boundedString(shown, &conversionError);
        if (m_budget.stop() != JsStop::none) {
            noteStop();
            return;
        }
        if (!conversionError && cut) {
            JsString converted(JSValueToStringCopy(m_context, cut, nullptr));
            m_lastException = converted.get() ? converted.utf8() : "Error";
            if (m_lastException == engineOutOfMemory) {
                m_budget.refused();
                noteStop();
            }
            return;
        }
        if (!conversionError)
            break;
        shown = conversionError;
    }
    m_lastException = "Error";
}
