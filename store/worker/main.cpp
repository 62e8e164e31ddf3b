// The script worker: the JavaScript engine in a process of its own, which the
// application starts, feeds one check at a time and kills past its budget.

#include "store/scriptserve.h"

int main(int argc, char **argv)
{
    return ScriptServe::workerMain(argc, argv);
}

#if defined(__SANITIZE_ADDRESS__)
// In the sanitized build the engine allocates through the sanitizer's
// allocator, which by default ends the process when the memory bound
// (store/jobmemory.h) refuses it memory; returning null instead, as the
// system allocator does, lets the engine raise its own out-of-memory there
// too, so that every build gives the same answer.
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
