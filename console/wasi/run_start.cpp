#include "console.h"

// The same for a WebAssembly module under WASI: the host, the web page or
// node, hands it its streams.

void prepare_console()
{
    // WASI has no signals: a write to a closed stream fails with EPIPE.
}

EndOfInputKeys end_of_input_keys()
{
    return EndOfInputKeys::end_button;  // the page's own button ends the input
}
