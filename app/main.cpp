#include <cstdlib>

#include "level_query.h"
#include "terminal.h"

int main()
{
    prepare_standard_streams();
    const QueryStatus status = run_level_query();
    if (status != QueryStatus::ok) {
        report_query_error(status);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
