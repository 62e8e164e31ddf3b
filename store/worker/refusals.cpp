// The worker's own front to the calls that get it memory: mmap and mprotect,
// with which the engine maps its heaps and large buffers, and the C
// library's allocator, which it uses instead where its own allocator is off
// (under the sanitizers). A refusal there (the check's memory bound,
// store/jobmemory.h) is noted before the engine turns it into an error the
// script may catch. Each passes the call on to the next definition (the C
// library's, or the sanitizer's in front of it). Only this program defines
// them; the application gets its memory as usual.

#include "store/jobmemory.h"

#include <dlfcn.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstddef>

namespace {

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

template <typename Result> Result noted(Result result, bool refused)
{
    if (refused)
        JobMemory::noteRefusal();
    return result;
}

} // namespace

extern "C" {

void *mmap(void *address, size_t length, int protection, int flags, int fd, off_t offset)
{
    static const auto map = next<void *(*)(void *, size_t, int, int, int, off_t)>("mmap");
    void *mapped = map(address, length, protection, flags, fd, offset);
    return noted(mapped, mapped == MAP_FAILED && errno == ENOMEM);
}

int mprotect(void *address, size_t length, int protection)
{
    static const auto protect = next<int (*)(void *, size_t, int)>("mprotect");
    const int result = protect(address, length, protection);
    return noted(result, result != 0 && errno == ENOMEM);
}

void *malloc(size_t size)
{
    static const auto allocate = next<void *(*)(size_t)>("malloc");
    void *memory = allocate(size);
    return noted(memory, !memory && size > 0);
}

void *calloc(size_t count, size_t size)
{
    static const auto allocate = next<void *(*)(size_t, size_t)>("calloc");
    void *memory = allocate(count, size);
    return noted(memory, !memory && count > 0 && size > 0);
}

void *realloc(void *memory, size_t size)
{
    static const auto reallocate = next<void *(*)(void *, size_t)>("realloc");
    void *moved = reallocate(memory, size);
    return noted(moved, !moved && size > 0);
}

void *aligned_alloc(size_t alignment, size_t size)
{
    static const auto allocate = next<void *(*)(size_t, size_t)>("aligned_alloc");
    void *memory = allocate(alignment, size);
    return noted(memory, !memory && size > 0 && errno == ENOMEM);
}

int posix_memalign(void **memory, size_t alignment, size_t size)
{
    static const auto allocate = next<int (*)(void **, size_t, size_t)>("posix_memalign");
    const int result = allocate(memory, alignment, size);
    return noted(result, result == ENOMEM);
}

} // extern "C"
