// Writing drafts by their field tables (model/draftfields.h), into a tree
// (encode) or straight into the drafts file's text (writeFile): one walk
// over the fields feeds either sink, so both give the same JSON.

#include "model/draftjson.h"

#include "model/draftfields.h"
#include "model/uuidtext.h"
#include "support/jsonwriter.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace DraftJson {
namespace {

template <typename T>
bool isAbsent(const T &value)
{
    if constexpr (isOptional<T>)
        return !value.has_value();
    return false;
}

// One field's value into a sink (TextSink or TreeSink).
template <typename Sink, typename T>
void writeAs(Sink &sink, const T &value)
{
    if constexpr (std::is_same_v<T, bool>) {
        sink.boolean(value);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        sink.integer(value);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!std::isfinite(value))
            throw Json::NotWritable("a draft holds a number that is not finite");
        sink.number(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        sink.text(value);
    } else if constexpr (std::is_same_v<T, QUuid>) {
        sink.text(uuidText(value));
    } else if constexpr (std::is_same_v<T, Target> || isOpenEnum<T>) {
        sink.text(value.raw());
    } else if constexpr (isOptional<T>) {
        writeAs(sink, *value);
    } else if constexpr (isList<T>) {
        sink.beginArray();
        for (const auto &element : value)
            writeAs(sink, element);
        sink.endArray();
    } else {
        // A record: its fields in table order; an absent optional is left out.
        sink.beginObject();
        forEachField(JsonRecord<T>::fields, [&](const auto &field) {
            const auto &member = value.*field.member;
            if (isAbsent(member))
                return;
            sink.key(field.key);
            writeAs(sink, member);
        });
        sink.endObject();
    }
}

// Compact JSON text as Json::write gives it, written as the walk goes.
class TextSink {
public:
    explicit TextSink(std::string &out) : out_(out) {}

    // Keys are plain ASCII names, written as they stand.
    void key(std::string_view name)
    {
        separate();
        out_ += '"';
        out_ += name;
        out_ += "\":";
        keyed_ = true;
    }
    void text(std::string_view value)
    {
        startValue();
        Json::appendText(out_, value);
    }
    void boolean(bool value)
    {
        startValue();
        out_ += value ? "true" : "false";
    }
    void integer(std::int64_t value)
    {
        startValue();
        out_ += std::to_string(value);
    }
    void number(double value)
    {
        startValue();
        out_ += Json::numberText(value);
    }
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

private:
    void separate()
    {
        if (!first_)
            out_ += ',';
        first_ = false;
    }
    // A value after its key follows the colon; any other follows a comma
    // unless it is the first of its array.
    void startValue()
    {
        if (keyed_)
            keyed_ = false;
        else
            separate();
    }
    void open(char bracket)
    {
        startValue();
        out_ += bracket;
        first_ = true;
    }
    void close(char bracket)
    {
        out_ += bracket;
        first_ = false;
    }

    std::string &out_;
    bool first_ = true;
    bool keyed_ = false;
};

// A tree of ordered_json, its objects keeping the table's order.
class TreeSink {
public:
    nlohmann::ordered_json take() { return std::move(root_); }

    void key(std::string_view name) { key_ = name; }
    void text(std::string_view value) { put(std::string(value)); }
    void boolean(bool value) { put(value); }
    void integer(std::int64_t value) { put(value); }
    void number(double value) { put(value); }
    void beginObject() { open_.push_back(&put(nlohmann::ordered_json::object())); }
    void endObject() { open_.pop_back(); }
    void beginArray() { open_.push_back(&put(nlohmann::ordered_json::array())); }
    void endArray() { open_.pop_back(); }

private:
    nlohmann::ordered_json &put(nlohmann::ordered_json value)
    {
        if (open_.empty())
            return root_ = std::move(value);
        nlohmann::ordered_json &container = *open_.back();
        if (container.is_object())
            return container[std::string(key_)] = std::move(value);
        container.push_back(std::move(value));
        return container.back();
    }

    nlohmann::ordered_json root_;
    std::vector<nlohmann::ordered_json *> open_; // the containers being filled, innermost last
    std::string_view key_;
};

template <typename Record>
nlohmann::ordered_json tree(const Record &record)
{
    TreeSink sink;
    writeAs(sink, record);
    return sink.take();
}

} // namespace

nlohmann::ordered_json encode(const Draft &draft) { return tree(draft); }

nlohmann::ordered_json encode(const Control &control) { return tree(control); }

std::string writeFile(const std::vector<Draft> &drafts)
{
    return writeFile(drafts.size(), [&drafts](std::size_t i) -> const Draft & { return drafts[i]; });
}

std::string writeFile(std::size_t count, const std::function<const Draft &(std::size_t)> &draftAt)
{
    std::string out;
    out.reserve(count * 640);
    TextSink sink(out);
    sink.beginArray();
    for (std::size_t i = 0; i < count; ++i)
        writeAs(sink, draftAt(i));
    sink.endArray();
    return out;
}

std::string writeElement(const Draft &draft)
{
    std::string out;
    TextSink sink(out);
    writeAs(sink, draft);
    return out;
}

} // namespace DraftJson
