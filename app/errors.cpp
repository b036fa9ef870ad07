#include "errors.h"

#include <algorithm>
#include <cstring>

#include "console.h"
#include "texts.h"

namespace {

const char *message_of(RunStatus status)
{
    switch (status) {
    case RunStatus::ok:
        break;
    case RunStatus::count_ended:
        return ERROR_COUNT_ENDED;
    case RunStatus::count_not_integer:
        return ERROR_COUNT_NOT_INTEGER;
    case RunStatus::count_out_of_range:
        return ERROR_COUNT_OUT_OF_RANGE;
    case RunStatus::count_too_large:
        return ERROR_COUNT_TOO_LARGE;
    case RunStatus::tree_ended:
        return ERROR_TREE_ENDED;
    case RunStatus::tree_too_deep:
        return ERROR_TREE_TOO_DEEP;
    case RunStatus::value_ended:
        return ERROR_VALUE_ENDED;
    case RunStatus::read_failed:
        return ERROR_READ_FAILED;
    case RunStatus::write_failed:
        return ERROR_WRITE_FAILED;
    case RunStatus::usage_error:
        return ERROR_USAGE;
    }
    return "";
}

}  // namespace

void report_error(const RunResult &result, std::FILE *err)
{
    const bool has_reason = result.status == RunStatus::read_failed && result.reason != 0;
    const char *reason = has_reason ? std::strerror(result.reason) : nullptr;  // NOLINT(concurrency-mt-unsafe)
    char line[256];
    const int length = std::snprintf(line, sizeof line, "level_query: %s%s%s\n", message_of(result.status),
                                     reason != nullptr ? ": " : "", reason != nullptr ? reason : "");
    const std::size_t size = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof line - 1);
    Output out = output_to(err);
    begin_line(out);
    write_text(out, line, size);
    (void)finish_output(out);  // nothing is left to tell if the error stream itself fails
}
