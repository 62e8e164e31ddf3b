#pragma once
// The sandbox worker's side of its link (store/scriptlink.h): the program the
// application starts for each worker (store/worker/), which answers one
// check at a time in its engine.
// Each check runs in a fresh context made while the worker waited for it,
// under the budget of its limits and the memory bound (store/jobmemory.h);
// what a check leaves behind is collected after its answer, outside every
// budget, so no later check pays for it.

#include "store/scriptlink.h"

namespace ScriptServe {

//! The worker program: its arguments are the limits' seconds and bytes, its
//! link to the application is descriptor 3 and the stamp's memory file 4.
//! Serves the link until it closes, then ends the process; returns only when
//! started wrongly.
int workerMain(int argc, char **argv);

} // namespace ScriptServe
