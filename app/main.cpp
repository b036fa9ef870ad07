#include <cerrno>
#include <cstdlib>

#include "level_query.h"
#include "terminal.h"

int main()
{
    prepare_console();
    const QueryStatus status = run_level_query(console_input());
    const int reason = errno;
    if (status != QueryStatus::ok) {
        report_query_error(status, reason);
    }
    restore_console();
    return status == QueryStatus::ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
