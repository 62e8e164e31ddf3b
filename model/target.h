#pragma once
// The eight kinds of Orbel. The order is meaningful: it is the order of every
// all-targets list and of the carousel, and the index ranges name the groups
// (0..3 carry rule programs, 4 is the search-app plugin, 5..7 script extensions).

#include <array>
#include <optional>
#include <string_view>

class Target {
public:
    enum Value : int { shoe, ring, belt, pomo, zunt, tov, glm, snv };
    static constexpr int count = 8;

    constexpr Target(Value value = shoe) : value_(value) {}
    constexpr operator Value() const { return value_; }

    //! Exactly one of the eight raw values (case-sensitive, no trimming), else nothing.
    static std::optional<Target> fromRaw(std::string_view raw);
    //! All eight targets in order.
    static const std::array<Target, count> &all();

    //! The raw value ("shoe", "ring", ...), also the JSON form and the identity.
    constexpr std::string_view raw() const { return names[value_].raw; }
    //! The product name shown for the target.
    constexpr std::string_view title() const { return names[value_].title; }

    constexpr int index() const { return value_; }
    constexpr bool carriesRules() const { return value_ <= pomo; }
    constexpr bool isPlugin() const { return value_ == zunt; }
    constexpr bool isScriptExtension() const { return value_ >= tov; }

private:
    // shoe, ring and belt are the device library's wearables: their raw values
    // are its device ids and their titles its profile names. They are written
    // here again so that a Target stays a constant; a test keeps them equal.
    struct Names {
        std::string_view raw;
        std::string_view title;
    };
    static constexpr std::array<Names, count> names{{
        {"shoe", "VoZivuz"},
        {"ring", "ZiZuva"},
        {"belt", "DeDeza"},
        {"pomo", "Pomo"},
        {"zunt", "Zuntrak"},
        {"tov", "Tovarine"},
        {"glm", "Glimmarel"},
        {"snv", "Sonavel"},
    }};

    Value value_;
};
