#include "record/status.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "bytes.h"
#include "console.h"
#include "gbk.h"
#include "texts/texts.h"
#include "wording/typed_bytes.h"

namespace {

// Each kind is its exit status.
enum class StatusKind { done = 0, failed = 1, usage = 2 };

// The name is held in the row rather than pointed to: every pointer in a
// constant table is relocated at each start.
struct StatusEntry {
    char name[28];  // the longest name and its NUL; a longer one does not compile
    StatusKind kind;
};

constexpr StatusEntry STATUS_TABLE[] = {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): a row of the table made an entry
#define RUN_STATUS_ENTRY(name, kind, message) {#name, StatusKind::kind},
    RUN_STATUSES(RUN_STATUS_ENTRY)
#undef RUN_STATUS_ENTRY
};

const StatusEntry &entry_of(RunStatus status)
{
    return STATUS_TABLE[static_cast<int>(status)];
}

// An argument is shown on one line, cut to this many columns, so that the
// hint after it stays in view; a stand-in takes two columns, as a Chinese
// character does.
constexpr std::size_t ARGUMENT_COLUMNS = 40;

// Room for the columns, the mark of the cut and the NUL.
struct ShownArgument {
    char text[ARGUMENT_COLUMNS + 8];
    std::size_t length;
};

void add(ShownArgument &shown, const char *bytes, std::size_t size)
{
    std::memcpy(shown.text + shown.length, bytes, size);
    shown.length += size;
}

// Adds one character of an argument, or says it does not fit.
bool add_character(ShownArgument &shown, const char *bytes, std::size_t size)
{
    if (shown.length + size > ARGUMENT_COLUMNS) {
        return false;
    }
    add(shown, bytes, size);
    return true;
}

// The argument as its user typed it, made safe for a message: a control
// byte, and a lone byte 0x80..0x9F that terminals take for one, as its
// stand-in, and any byte that would not show as itself on out; cut at a
// character with an ellipsis; an empty one as "".
void show_argument(ShownArgument &shown, const RunResult &result, const Output &out)
{
    char typed[2 * ARGUMENT_COLUMNS + 8];
    const std::size_t size =
        result.argument == nullptr ? 0 : argument_in_gbk(result.argument_index, result.argument, typed, sizeof typed);
    shown.length = 0;
    if (size == 0) {
        add(shown, ARGUMENT_EMPTY, text_length(ARGUMENT_EMPTY));
    }
    for (std::size_t i = 0; i < size;) {
        const bool pair = !shows_bytes_alone(out) && gbk_pair_at(typed + i, size - i).kind != GbkPairKind::none;
        const std::size_t width = pair ? 2 : 1;
        const bool stands_in = width == 1 && (is_control_byte(typed[i]) || stands_in_on(out, typed[i]));
        const StandIn stand_in = stand_in_of(typed[i]);
        const bool added = stands_in ? add_character(shown, stand_in.text, 2) : add_character(shown, typed + i, width);
        if (!added) {
            add(shown, ARGUMENT_CUT, text_length(ARGUMENT_CUT));
            break;
        }
        i += width;
    }
    shown.text[shown.length] = '\0';
}

// One status's message, a text of texts.txt: nothing for a run that went
// well, the argument shown for a usage message that names it with its %s;
// a message of other conversions does not compile.
void write_message(Output & /*out*/, std::nullptr_t /*none*/, const RunResult & /*result*/) {}

void write_message(Output &out, const Text &message, const RunResult & /*result*/)
{
    write_string(out, message);
}

void write_message(Output &out, const FormatText<'s'> &message, const RunResult &result)
{
    ShownArgument shown{};
    show_argument(shown, result, out);
    (void)write_format(out, message, shown.text);
}

template <char... Conversions>
void write_message(Output &out, const FormatText<Conversions...> &message, const RunResult &result) = delete;

// The message of the status, then for a failed read or write the system's
// reason.
void write_message_of(Output &out, const RunResult &result)
{
    switch (result.status) {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): each row's message, passed where the compiler sees it
#define RUN_STATUS_MESSAGE(name, kind, message)                                                                        \
    case RunStatus::name:                                                                                              \
        write_message(out, message, result);                                                                           \
        break;
        RUN_STATUSES(RUN_STATUS_MESSAGE)
#undef RUN_STATUS_MESSAGE
    }
    const bool failed = result.status == RunStatus::read_failed || result.status == RunStatus::write_failed;
    if (failed && result.reason != 0) {
        write_string(out, REASON_SEPARATOR);
        write_string(out, std::strerror(result.reason));  // NOLINT(concurrency-mt-unsafe): one thread
    }
}

}  // namespace

int exit_status_of(RunStatus status)
{
    return static_cast<int>(entry_of(status).kind);
}

int run_status_count()
{
    return static_cast<int>(std::size(STATUS_TABLE));
}

const char *name_of(RunStatus status)
{
    return entry_of(status).name;
}

void report_error(const RunResult &result, std::FILE *err)
{
    Output out = messages_to(err);
    begin_line(out);
    write_string(out, "level_query: ");
    write_message_of(out, result);
    write_string(out, "\n");
    (void)finish_output(out);  // nothing is left to tell if the error stream itself fails
}
