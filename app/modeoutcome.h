#pragma once
// What a headless mode prints to standard output and the status it ends
// with, kept apart from the printing so the tests can look at both.

#include <string>

struct ModeOutcome {
    std::string output;
    int status = 1;
};

//! Writes the output to standard output and gives back the status.
int printOutcome(const ModeOutcome &outcome);
