#pragma once
// Standard output of the headless modes, as the caller can trust it: a mode
// writes as it goes, and a write that failed (a full disk, a closed stream, a
// reader that went away) is said on standard error and turns the exit status
// into a failure, instead of a report lost behind a status of success.

#include <ostream>

namespace StandardStreams {

//! To be called first in the process: a closed standard stream is opened
//! read-only on /dev/null, so writes to it fail (and are reported) and no file
//! the mode opens can take its number and receive the output; a reader that
//! goes away makes writes fail instead of killing the process.
void guard();

//! Flushes `out` and gives back the mode's `status`, or, when something
//! could not be written, says so on standard error and gives back a failure
//! status (1, or the mode's own when that is already a failure).
int finish(std::ostream &out, int status);

} // namespace StandardStreams
