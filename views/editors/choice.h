#pragma once
// One entry of a menu or picker: the text shown and the value it stands for.

#include <cstdint>
#include <string>
#include <vector>

struct Choice {
    std::string text;
    std::int64_t value = 0;

    bool operator==(const Choice &) const = default;
};

using Choices = std::vector<Choice>;
