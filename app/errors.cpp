/*
 * Turns the end of a run into one line on the error stream. The status picks a message, which
 * takes in the argument of a usage error or is followed by the system's reason for a failed read.
 * The line is built in a fixed buffer, and its length is clamped before it is written.
 */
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
    case RunStatus::unknown_argument:
        return ERROR_UNKNOWN_ARGUMENT_FORMAT;
    case RunStatus::two_views:
        return ERROR_TWO_VIEWS;
    case RunStatus::not_alone:
        return ERROR_NOT_ALONE_FORMAT;
    case RunStatus::repeated_argument:
        return ERROR_REPEATED_FORMAT;
    }
    return "";
}

// The message, with the argument it names or the system's reason.
int format_message(char (&line)[256], const RunResult &result)
{
    const char *message = message_of(result.status);
    if (is_usage_error(result.status)) {
        // At most 199 bytes fit here; with the 13 of the prefix and the line end that makes 213,
        // so a long argument is cut without costing line its line end.
        char text[200];
        (void)std::snprintf(text, sizeof text, message, result.argument != nullptr ? result.argument : "");
        return std::snprintf(line, sizeof line, "level_query: %s\n", text);
    }
    if (result.status == RunStatus::read_failed && result.reason != 0) {
        return std::snprintf(line, sizeof line, "level_query: %s%s%s\n", message, REASON_SEPARATOR,
                             std::strerror(result.reason));  // NOLINT(concurrency-mt-unsafe): one thread
    }
    return std::snprintf(line, sizeof line, "level_query: %s\n", message);
}

}  // namespace

// format_message() uses the message as a printf format for these statuses alone: a status whose
// text holds a %s must be listed here, or the %s is printed as it stands.
bool is_usage_error(RunStatus status)
{
    return status == RunStatus::unknown_argument || status == RunStatus::two_views || status == RunStatus::not_alone ||
           status == RunStatus::repeated_argument;
}

void report_error(const RunResult &result, std::FILE *err)
{
    char line[256];
    const int length = format_message(line, result);
    // snprintf returns the length the whole text needs: 300 is clamped to the 255 bytes that line
    // holds, and a negative return writes no text.
    const std::size_t size = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof line - 1);
    Output out = messages_to(err);
    begin_line(out);
    write_text(out, line, size);
    (void)finish_output(out);  // nothing is left to tell if the error stream itself fails
}
