#pragma once
// The test-vector tool: checks the composer's program codec against a file of
// recorded programs with the exact bytes and light frames each must give, and
// that a one-bit change is caught by the CRC.

#include <optional>
#include <ostream>
#include <string>

namespace VectorsCLI {

//! The file read when no path is given: "work/qmos/spec/vectors.json" in the home folder.
std::string defaultPath();

//! Checks every vector of the file, writes the report to out and returns the
//! exit status: 0 when every check passed, 1 otherwise.
int check(const std::optional<std::string> &path, std::ostream &out);

} // namespace VectorsCLI
