#include <csignal>

#include "console.h"

// What a POSIX run sets up and how a person ends its input: the parts that
// a WASI host, which has no signals and no keys of its own, does otherwise.

void prepare_console()
{
    // POSIX streams make no difference between text and binary. Without
    // SIGPIPE a write to a closed pipe fails with EPIPE, which is reported.
    (void)std::signal(SIGPIPE, SIG_IGN);
}

EndOfInputKeys end_of_input_keys()
{
    return EndOfInputKeys::ctrl_d;
}
