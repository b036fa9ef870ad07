// Preloaded into the program, makes every allocation of
// FAIL_ALLOCATIONS_FROM bytes or more fail, as when memory runs short: the
// answer must stay right, or the run must fail with status 1 and a reason.
// glibc's own allocator does the rest.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

// glibc's allocator under its own names. NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *old, std::size_t size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

bool refused(std::size_t size)
{
    static const char *const from = std::getenv("FAIL_ALLOCATIONS_FROM");  // NOLINT(concurrency-mt-unsafe)
    if (from == nullptr || size < std::strtoul(from, nullptr, 10)) {
        return false;
    }
    errno = ENOMEM;
    return true;
}

}  // namespace

extern "C" void *malloc(std::size_t size)
{
    return refused(size) ? nullptr : __libc_malloc(size);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" void *calloc(std::size_t count, std::size_t size)
{
    return refused(count * size) ? nullptr : __libc_calloc(count, size);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" void *realloc(void *old, std::size_t size)
{
    return refused(size) ? nullptr : __libc_realloc(old, size);
}
