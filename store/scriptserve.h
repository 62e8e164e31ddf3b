#pragma once
// The sandbox worker's side of its link (store/scriptlink.h): the loop of a
// forked worker process that answers one check at a time in its engine.
// Each check runs in a fresh context made while the worker waited for it,
// under the budget of its limits and the memory bound (store/jobmemory.h);
// what a check leaves behind is collected after its answer, outside every
// budget, so no later check pays for it.

#include "store/scriptlink.h"

namespace ScriptServe {

//! Serves the link `fd` until it closes, then ends the process.
[[noreturn]] void serve(int fd, ScriptLink::JobStamp *stamp);

} // namespace ScriptServe
