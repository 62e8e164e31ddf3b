#pragma once
// The error of the composer's program codec: a fixed Japanese message that is
// shown to the user as it stands.

#include <stdexcept>
#include <string>

namespace Qm {

class Bad : public std::runtime_error {
public:
    explicit Bad(const std::string &message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

} // namespace Qm
