#pragma once
// Sizes and processor time of a process as Linux reports them under /proc,
// read without allocating much, for the script sandbox's budget.

#include <sys/types.h>

#include <cstddef>

namespace ProcessStats {

struct Memory {
    std::size_t mapped = 0;   //!< the whole address space the process maps
    std::size_t resident = 0; //!< what of it is in memory
    std::size_t data = 0;     //!< its writable private mappings and stack (what RLIMIT_DATA bounds)
};

//! The memory of process `pid`, or of this process when `pid` is 0; zeros
//! when it cannot be read.
Memory memory(pid_t pid = 0);

//! The processor time in seconds the main thread of process `pid` has spent
//! in its own code (user time). The time the kernel spends for it, mostly
//! zeroing fresh pages, is left out: a busy machine makes that several times
//! dearer, and a budget that counted it would end the same script at another
//! point on every run.
double mainThreadUserSeconds(pid_t pid);

//! The same for the calling thread.
double threadUserSeconds();

} // namespace ProcessStats
