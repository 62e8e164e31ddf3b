#pragma once
// The JSON form of a record as one table: its fields in the order they are
// written, each with its key and what reading does when it finds no value of
// the field's type. Readers and writers walk the table, so a record's keys
// and their order are named in one place.
//
//     template <>
//     struct JsonRecord<Point> {
//         static constexpr std::tuple fields{JsonField{"x", &Point::x}, JsonField{"y", &Point::y}};
//     };
//     forEachField(JsonRecord<Point>::fields, [&](const auto &field) { write(field.key, point.*field.member); });

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

//! What reading a record does when a field's key is missing or its value is
//! null or of another type.
enum class WhenUnread {
    fails,        //!< the record does not read
    keepsDefault, //!< the field keeps the record's default (null silently, another value as lost data)
    isMadeAnew,   //!< likewise, with a default made afresh for each record (a new id, the current time)
};

//! One field: its key, its member and, unless it says otherwise, a record
//! that lacks it does not read.
template <typename Record, typename T>
struct JsonField {
    std::string_view key;
    T Record::*member;
    WhenUnread whenUnread = WhenUnread::fails;
};

//! Specialised per record with `static constexpr std::tuple fields{JsonField...}`.
template <typename Record>
struct JsonRecord;

template <typename Fields, typename Visit>
constexpr void forEachField(const Fields &fields, Visit &&visit)
{
    std::apply([&](const auto &...field) { (visit(field), ...); }, fields);
}

//! Calls `visit` with the field at `index` of the table; nothing past its end.
template <typename Fields, typename Visit>
constexpr void visitField(const Fields &fields, std::size_t index, Visit &&visit)
{
    std::apply(
        [&](const auto &...field) {
            std::size_t at = 0;
            (void)((at++ == index && (visit(field), true)) || ...);
        },
        fields);
}

//! The keys of a table, in its order.
template <typename Fields>
constexpr auto fieldKeys(const Fields &fields)
{
    return std::apply([](const auto &...field) { return std::array<std::string_view, sizeof...(field)>{field.key...}; },
                      fields);
}

//! The index of `key` among `keys`, or -1. The key after `previous` is tried
//! first: the files this system writes keep their keys in table order.
template <std::size_t N>
constexpr int keyIndex(const std::array<std::string_view, N> &keys, std::string_view key, int previous = -1)
{
    const auto next = static_cast<std::size_t>(previous + 1);
    if (next < N && keys[next] == key)
        return static_cast<int>(next);
    for (std::size_t i = 0; i < N; ++i)
        if (keys[i] == key)
            return static_cast<int>(i);
    return -1;
}
