#pragma once
// The memory bound of the check a sandbox worker runs (store/scriptserve.h).
// While a check runs, the worker's writable memory may grow by a little less
// than the check's limit and no further, and the kernel holds it there
// (RLIMIT_DATA): an allocation past the bound is refused however fast it
// comes, so no sampled size can be outrun. The engine answers a refused allocation with its own
// "RangeError: Out of memory" (the check reports the stop at the memory
// limit); the few it cannot refuse end the process, which the worker's crash
// report (grownBy) turns into the same stop. The engine's typed arrays
// come from ordinary memory in the worker (no gigacage, store/jsengine.cpp),
// so the bound covers them too.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace JobMemory {

//! How far the memory of a check grew (0 where it shrank).
struct Growth {
    std::size_t data = 0;     //!< its writable memory
    std::size_t resident = 0; //!< what of the process is in memory
};

//! Sets the bound for the check that starts now; the next check's bound
//! replaces it (what the worker does between checks stays far within it,
//! since a check that grew much ends its worker). One check at a time.
class Bound {
public:
    //! The writable memory may grow by nearly `limitBytes` from now on.
    explicit Bound(std::size_t limitBytes);
    ~Bound();
    Bound(const Bound &) = delete;
    Bound &operator=(const Bound &) = delete;

    //! How far the check grew the memory so far.
    Growth growth() const;
};

//! How far the writable memory grew since the bound of the running check was
//! set; 0 when no bound is set.
std::size_t growth();

//! Whether a bound is set and the writable memory grew by `bytes` or more
//! since it was set. Safe inside a signal handler.
bool grownBy(std::size_t bytes);

//! Told by the worker's mapping calls (store/worker/refusals.cpp) that the
//! kernel refused one: the check may have caught the engine's error and run
//! on, so a refusal leaves no trace in what the check answers. Safe inside
//! any allocation.
void noteRefusal();
//! Whether the kernel refused the running check memory since its bound was set.
bool refused();
//! Also sets `flag` at a refusal, and clears it with each new bound (the
//! worker's stamp, store/scriptlink.h, which its application reads).
void noteRefusalsIn(std::atomic<std::uint32_t> *flag);

} // namespace JobMemory
