#pragma once
// The script checks and the dry run as they run inside the sandbox's worker
// process (store/scriptworker.h). Callers use store/scriptsandbox.h.

#include "store/jscontext.h"

#include <memory>
#include <string>
#include <vector>

namespace ScriptRun {

//! A fresh context with the mock set up (the prelude, then the bound on the
//! record of calls) and nothing of any script in it. The worker prepares the
//! next one while it waits for the next job.
std::unique_ptr<JsContext> prepare();

std::vector<std::string> syntax(JsContext &context, const std::string &script);
std::vector<std::string> errors(JsContext &context, const std::string &script, const std::vector<std::string> &runs);
std::vector<std::string> tryRun(JsContext &context, const std::string &script, const std::string &function);

} // namespace ScriptRun
