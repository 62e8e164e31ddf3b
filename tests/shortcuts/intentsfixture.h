#pragma once
// Reading the actions' results back in the tests: as the parsed JSON and as
// the draft the next action would read.

#include "shortcuts/intentresult.h"
#include "shortcuts/intenttext.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

//! The result's text parsed; fails the test when the action failed.
inline nlohmann::json resultJson(const Shortcuts::IntentResult &result)
{
    EXPECT_FALSE(result.error) << result.error->message;
    return nlohmann::json::parse(result.text, nullptr, false);
}

//! The draft the result's text reads back into (a tov draft when it does not).
inline Draft resultDraft(const Shortcuts::IntentResult &result)
{
    EXPECT_TRUE(result.ok()) << result.error->message;
    const auto d = Shortcuts::draft(result.text);
    EXPECT_TRUE(d.has_value()) << result.text;
    return d.value_or(Draft(Target::tov));
}

inline std::string errorOf(const Shortcuts::IntentResult &result)
{
    return result.error ? result.error->message : std::string("(no error)");
}

//! A minimal configuration text of a target.
inline std::string itemOf(const std::string &target)
{
    return R"({"target": ")" + target + R"(", "name": "x"})";
}
