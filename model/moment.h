#pragma once
// Points in time as the drafts file stores them: seconds since
// 2001-01-01 00:00:00 UTC, fraction kept. A plain double keeps every value
// that the file can hold exactly, so reading back what was written gives the
// same moment.

using Moment = double;

//! Seconds between 1970-01-01 and 2001-01-01 (UTC).
inline constexpr double unixSecondsAt2001 = 978307200.0;

//! The current moment.
Moment momentNow();

//! The Unix time of a moment, in seconds.
inline double unixSeconds(Moment moment) { return moment + unixSecondsAt2001; }
