/*
 * Keeps one counter per feedback kind in a function-local static array indexed by the enum's
 * value, so counts last for the whole process.
 */
#include "views/visuals/feedback.h"

namespace Feedback {
namespace {

std::array<std::size_t, 3> &counts()
{
    static std::array<std::size_t, 3> performed{};
    return performed;
}

} // namespace

void perform(Kind kind) { ++counts()[static_cast<std::size_t>(kind)]; }

std::size_t count(Kind kind) { return counts()[static_cast<std::size_t>(kind)]; }

} // namespace Feedback
