/*
 * Runs a practice round on the console's input and derives seeds from the clock.
 */
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "console.h"
#include "practice/practice.h"

RunResult practice_at_console(std::FILE *out, std::uint32_t seed, int difficulty)
{
    ByteSource *in = console_input();
    if (in == nullptr) {
        // Taken before another call can change errno.
        return {RunStatus::read_failed, errno};
    }
    set_aside_typed(*in);
    return run_practice(*in, out, seed, difficulty);
}

std::uint32_t seed_from_clock()
{
    // Keeps the last four digits: 1700001234 gives 1234.
    return static_cast<std::uint32_t>(std::time(nullptr) % 10000);
}
