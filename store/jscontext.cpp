#include "store/jscontext.h"

#include <QString>

#include <cmath>

// The time limit lives in JavaScriptCore's private API: the library exports
// it, but Debian ships no header for it, so it is declared here.
extern "C" {
typedef bool (*JSShouldTerminateCallback)(JSContextRef context, void *data);
JS_EXPORT void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limitSeconds,
                                                   JSShouldTerminateCallback callback, void *data);
}

namespace {

bool terminate(JSContextRef, void *)
{
    return true;
}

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
    m_group = JSContextGroupCreate();
    if (!m_group)
        return;
    JSContextGroupSetExecutionTimeLimit(m_group, timeLimitSeconds, terminate, nullptr);
    m_context = JSGlobalContextCreateInGroup(m_group, nullptr);
}

JsContext::~JsContext()
{
    if (m_context)
        JSGlobalContextRelease(m_context);
    if (m_group)
        JSContextGroupRelease(m_group);
}

JSValueRef JsContext::evaluate(const std::string &code)
{
    if (!m_context)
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
    if (!m_context)
        return false;
    JSValueRef exception = nullptr;
    JSValueRef value = globalProperty(name, &exception);
    return !exception && asFunction(value);
}

void JsContext::callGlobalFunction(const std::string &name)
{
    if (!m_context)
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

std::optional<std::vector<std::string>> JsContext::globalStrings(const std::string &name)
{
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

    std::vector<std::string> texts;
    for (unsigned index = 0; double(index) < length; ++index) {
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
    JsString converted(JSValueToStringCopy(m_context, value, &exception));
    if (exception || !converted.get())
        return std::nullopt;
    return converted.utf8();
}

void JsContext::keep(JSValueRef exception)
{
    // A thrown value whose conversion to text throws in turn (a symbol, an
    // object with a failing toString) is shown by what that conversion threw.
    JSValueRef shown = exception;
    for (int attempt = 0; attempt < 2; ++attempt) {
        JSValueRef conversionError = nullptr;
        JsString converted(JSValueToStringCopy(m_context, shown, &conversionError));
        if (!conversionError && converted.get()) {
            m_lastException = converted.utf8();
            return;
        }
        if (!conversionError)
            break;
        shown = conversionError;
    }
    m_lastException = "Error";
}
