#include <cerrno>
#include <cstdlib>

#include "command_line.h"
#include "console.h"
#include "level_query.h"

namespace {

constexpr int EXIT_USAGE = 2;

int query(TreeView view)
{
    const QueryStatus status = run_level_query(console_input(), stdout, view);
    const int reason = errno;
    if (status != QueryStatus::ok) {
        report_query_error(status, reason);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// Help and version have no reader of their own to lose, only the output.
int written(bool ok)
{
    if (!ok) {
        report_query_error(QueryStatus::write_failed);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

int run(Command command)
{
    switch (command) {
    case Command::query:
        return query(TreeView::none);
    case Command::query_print_tree:
        return query(TreeView::levels);
    case Command::query_draw_tree:
        return query(TreeView::drawing);
    case Command::help:
        return written(write_help(stdout));
    case Command::version:
        return written(write_version(stdout));
    case Command::usage_error:
        break;
    }
    report_usage_error(stderr);
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char **argv)
{
    prepare_console();
    const int status = run(command_from_arguments(argc, argv));
    restore_console();
    return status;
}
