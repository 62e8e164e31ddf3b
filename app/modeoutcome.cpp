/*
 * Writes a mode's buffered output to stdout, flushes it and returns its status.
 */
#include "app/modeoutcome.h"

#include <cstdio>

int printOutcome(const ModeOutcome &outcome)
{
    std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout);
    std::fflush(stdout);
    return outcome.status;
}
