#pragma once
// Reading drafts and their parts out of JSON, by their field tables
// (model/draftfields.h), from either a parsed tree or the streaming cursor
// of the drafts file: one reading serves both. Internal to the draft coding.

#include "model/draftfields.h"
#include "model/uuidtext.h"
#include "support/jsoncursor.h"
#include "support/jsonnumber.h"

#include <bitset>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace DraftJson {

// A node of a parsed tree, read through the calls of JsonCursor.
template <typename J>
class TreeValue {
public:
    explicit TreeValue(const J &node) : node_(node) {}

    JsonCursor::Kind kind() const
    {
        using Kind = JsonCursor::Kind;
        if (node_.is_null())
            return Kind::Null;
        if (node_.is_boolean())
            return Kind::Boolean;
        if (node_.is_number())
            return Kind::Number;
        if (node_.is_string())
            return Kind::String;
        if (node_.is_array())
            return Kind::Array;
        return node_.is_object() ? Kind::Object : Kind::Nothing;
    }
    std::optional<bool> boolean() const
    {
        return node_.is_boolean() ? std::optional<bool>(node_.template get<bool>()) : std::nullopt;
    }
    std::optional<JsonNumber::Value> number() const { return JsonNumber::valueOf(node_); }
    std::optional<std::string_view> text() const
    {
        if (!node_.is_string())
            return std::nullopt;
        return std::string_view(node_.template get_ref<const std::string &>());
    }
    template <typename Each>
    bool elements(Each each) const
    {
        if (!node_.is_array())
            return false;
        for (const J &element : node_) {
            TreeValue value(element);
            each(value);
        }
        return true;
    }
    template <typename Each>
    bool members(Each each) const
    {
        if (!node_.is_object())
            return false;
        for (auto it = node_.begin(); it != node_.end(); ++it) {
            TreeValue value(*it);
            each(std::string_view(it.key()), value);
        }
        return true;
    }

private:
    const J &node_;
};

template <typename Record, typename V>
std::optional<Record> readRecord(V &object, bool &lostData);

//! One value (a TreeValue or a JsonCursor) as a field of type T; nothing
//! when it holds another type. `lostData` is set when what was read keeps
//! less than the value held (an element with a key its record does not know).
template <typename T, typename V>
std::optional<T> readAs(V &value, bool &lostData)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value.boolean();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        const auto number = value.number();
        return number ? JsonNumber::strictInt(*number) : std::nullopt;
    } else if constexpr (std::is_same_v<T, double>) {
        const auto number = value.number();
        if (!number || !std::isfinite(number->asDouble()))
            return std::nullopt;
        return number->asDouble();
    } else if constexpr (std::is_same_v<T, std::string> || isOpenEnum<T>) {
        const auto text = value.text();
        return text ? std::optional<T>(std::in_place, std::string(*text)) : std::nullopt;
    } else if constexpr (std::is_same_v<T, QUuid>) {
        const auto text = value.text();
        return text ? parseUuid(*text) : std::nullopt;
    } else if constexpr (std::is_same_v<T, Target>) {
        const auto text = value.text();
        return text ? Target::fromRaw(*text) : std::nullopt;
    } else if constexpr (isOptional<T>) {
        auto inner = readAs<typename T::value_type>(value, lostData);
        return inner ? std::optional<T>(std::in_place, std::move(*inner)) : std::nullopt;
    } else if constexpr (isList<T>) {
        // A list reads as a whole: one element that fails empties it.
        T list;
        bool whole = true;
        const bool isArray = value.elements([&](V &element) {
            if (!whole)
                return;
            auto read = readAs<typename T::value_type>(element, lostData);
            if (read)
                list.push_back(std::move(*read));
            else
                whole = false;
        });
        if (!isArray || !whole)
            return std::nullopt;
        return list;
    } else {
        return readRecord<T>(value, lostData);
    }
}

//! A record from the members of an object, by its field table; nothing when
//! it is no object or a field that must be read is not. A later member of
//! the same key replaces an earlier one whole. `lostData` is set when the
//! record keeps less than the object held: a key it does not know, or a
//! field whose value was not of its type and fell back to its default.
template <typename Record, typename V>
std::optional<Record> readRecord(V &object, bool &lostData)
{
    static constexpr const auto &fields = JsonRecord<Record>::fields;
    static constexpr auto keys = fieldKeys(fields);
    // Every record starts as a copy of one made once: making a draft draws a
    // random id and reads the clock, which only a draft whose file lacks them needs.
    static const Record made;
    Record record = made;
    std::bitset<keys.size()> unread;
    unread.set();
    std::bitset<keys.size()> lost;
    bool unknownKey = false;
    int previous = -1;
    const bool isObject = object.members([&](std::string_view key, V &value) {
        previous = keyIndex(keys, key, previous);
        if (previous < 0) {
            unknownKey = true;
            return;
        }
        const auto index = static_cast<std::size_t>(previous);
        visitField(fields, index, [&](const auto &field) {
            using T = std::remove_cvref_t<decltype(record.*field.member)>;
            auto &slot = record.*field.member;
            // A null stands for no value; any other value of another type is lost.
            const bool isNull = value.kind() == JsonCursor::Kind::Null;
            bool lostInside = false;
            if (!isNull) {
                if (auto read = readAs<T>(value, lostInside)) {
                    slot = std::move(*read);
                    unread[index] = false;
                    lost[index] = lostInside;
                    return;
                }
            }
            slot = made.*field.member;
            unread[index] = true;
            lost[index] = !isNull;
        });
    });
    if (!isObject)
        return std::nullopt;
    bool complete = true;
    std::optional<Record> anew;
    std::size_t index = 0;
    forEachField(fields, [&](const auto &field) {
        if (unread[index++]) {
            if (field.whenUnread == WhenUnread::fails)
                complete = false;
            else if (field.whenUnread == WhenUnread::isMadeAnew)
                record.*field.member = (anew ? *anew : anew.emplace()).*field.member;
        }
    });
    if (!complete)
        return std::nullopt;
    lostData = lostData || unknownKey || lost.any();
    return record;
}

} // namespace DraftJson
