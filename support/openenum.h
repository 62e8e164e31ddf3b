#pragma once
// A stored text that names one of a fixed set of kinds, typed: code chooses by
// the enumeration, while a text outside the set is kept exactly as it came, so
// that a file written by a newer or older program travels through unchanged.
// The names of an enumeration `E` come from a function `rawNames(E)` found by
// argument-dependent lookup, in the order of the enumerators.
//
//     enum class Shape { round, square };
//     constexpr std::array<std::string_view, 2> shapeNames{"round", "square"};
//     constexpr std::span<const std::string_view> rawNames(Shape) { return shapeNames; }
//     OpenEnum<Shape> shape = "oval";  // shape.known() is empty, shape.raw() "oval"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

template <typename Enum>
class OpenEnum {
public:
    OpenEnum(Enum value) : raw_(nameOf(value)), known_(value) {}
    //! Any text; it is known when it is exactly one of the names (case-sensitive, no trimming).
    OpenEnum(std::string raw) : raw_(std::move(raw)), known_(find(raw_)) {}
    OpenEnum(std::string_view raw) : OpenEnum(std::string(raw)) {}
    OpenEnum(const char *raw) : OpenEnum(std::string(raw)) {}

    //! The kind, or nothing for a text outside the set.
    std::optional<Enum> known() const { return known_; }
    //! The text as stored (the name of the kind when it is known).
    const std::string &raw() const { return raw_; }
    bool is(Enum value) const { return known_ == value; }

    //! All names in enumerator order (what a picker offers).
    static std::span<const std::string_view> names() { return rawNames(Enum{}); }
    static std::string_view nameOf(Enum value)
    {
        return rawNames(Enum{})[static_cast<std::size_t>(value)];
    }

    bool operator==(const OpenEnum &other) const { return raw_ == other.raw_; }
    bool operator==(Enum value) const { return is(value); }

private:
    static std::optional<Enum> find(std::string_view raw)
    {
        const auto all = rawNames(Enum{});
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == raw)
                return static_cast<Enum>(i);
        return std::nullopt;
    }

    std::string raw_;
    std::optional<Enum> known_;
};

//! The JSON form is the raw text.
template <typename BasicJson, typename Enum>
void to_json(BasicJson &json, const OpenEnum<Enum> &value)
{
    json = value.raw();
}

template <typename Enum>
struct std::hash<OpenEnum<Enum>> {
    std::size_t operator()(const OpenEnum<Enum> &value) const noexcept
    {
        return std::hash<std::string>{}(value.raw());
    }
};
