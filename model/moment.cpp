/*
 * Reads the system clock as seconds since 2001, keeping the fraction.
 */
#include "model/moment.h"

#include <chrono>

Moment momentNow()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    return static_cast<double>(sinceEpoch.count()) / 1e9 - unixSecondsAt2001;
}
