#pragma once
// The script checks and the dry run as they run inside the sandbox's worker
// process (store/scriptworker.h), each in a fresh JavaScript context of the
// worker's long-lived engine. Callers use store/scriptsandbox.h.

#include <string>
#include <vector>

namespace ScriptRun {

std::vector<std::string> syntax(const std::string &script);
std::vector<std::string> errors(const std::string &script, const std::vector<std::string> &runs);
std::vector<std::string> tryRun(const std::string &script, const std::string &function);

} // namespace ScriptRun
