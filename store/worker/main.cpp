// The script worker: the JavaScript engine in a process of its own, which the
// application starts, feeds one check at a time and kills past its budget.

#include "store/scriptworker.h"

int main(int argc, char **argv)
{
    return ScriptWorker::workerMain(argc, argv);
}
