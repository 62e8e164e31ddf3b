// Writing drafts by their field tables (model/draftfields.h), into a tree
// (encode) or straight into the drafts file's text (writeFile, through
// Json::Stream): one walk over the fields feeds either sink, so both give
// the same JSON.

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

// One field's value into a sink (Json::Stream or TreeSink).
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
        sink.end();
    } else {
        // A record: its fields in table order; an absent optional is left out.
        sink.beginObject();
        forEachField(JsonRecord<T>::fields, [&](const auto &field) {
            const auto &member = value.*field.member;
            if (isAbsent(member))
                return;
            sink.plainKey(field.key);
            writeAs(sink, member);
        });
        sink.end();
    }
}

// A tree of ordered_json, its objects keeping the table's order.
class TreeSink {
public:
    nlohmann::ordered_json take() { return std::move(root_); }

    void plainKey(std::string_view name) { key_ = name; }
    void text(std::string_view value) { put(std::string(value)); }
    void boolean(bool value) { put(value); }
    void integer(std::int64_t value) { put(value); }
    void number(double value) { put(value); }
    void beginObject() { open_.push_back(&put(nlohmann::ordered_json::object())); }
    void beginArray() { open_.push_back(&put(nlohmann::ordered_json::array())); }
    void end() { open_.pop_back(); }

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
    Json::Stream sink(out);
    sink.beginArray();
    for (std::size_t i = 0; i < count; ++i)
        writeAs(sink, draftAt(i));
    sink.end();
    return out;
}

std::string writeElement(const Draft &draft)
{
    std::string out;
    Json::Stream sink(out);
    writeAs(sink, draft);
    return out;
}

} // namespace DraftJson
