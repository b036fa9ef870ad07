#include "cli/command_line.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "bytes.h"
#include "cli/version.h"
#include "console.h"
#include "explain/explanation.h"
#include "hold/follow_ups.h"
#include "texts/texts.h"
#include "views/views.h"

namespace {

// The views that may follow the answer, in the order they are written
// there and in the help.
struct ViewOption {
    const char *option;  ///< on the command line
    Text help;           ///< the option's lines of the help
    AnswerView write;    ///< written after each answer
    WaitWord wait_word;  ///< said at a line end after which the tree waits at a terminal; none for most
    bool after_failure;  ///< also after a failed run's message: how it failed
    bool of_the_store;   ///< one view of the store at a time
};

constexpr ViewOption VIEW_OPTIONS[] = {
    {"--explain", HELP_EXPLAIN, write_explanation, explain_waiting, true, false},
    {"--print-tree", HELP_PRINT_TREE, write_printing, nullptr, false, true},
    {"--draw-tree", HELP_DRAW_TREE, write_drawing, nullptr, false, true},
};
constexpr int VIEW_OPTION_COUNT = static_cast<int>(std::size(VIEW_OPTIONS));
static_assert(VIEW_OPTION_COUNT <= ANSWER_VIEWS_AT_MOST, "every view fits after the answer");

// The views of the options chosen, in the rows' order.
QueryViews views_chosen(const bool (&chosen)[VIEW_OPTION_COUNT])
{
    QueryViews views;
    for (int i = 0; i < VIEW_OPTION_COUNT; ++i) {
        const ViewOption &row = VIEW_OPTIONS[i];
        if (chosen[i]) {
            views.after_answer[views.count++] = row.write;
            views.wait_word = row.wait_word != nullptr ? row.wait_word : views.wait_word;
        }
    }
    return views;
}

// The row of a view's option, or -1.
int view_of_option(const char *option)
{
    for (int i = 0; i < VIEW_OPTION_COUNT; ++i) {
        const ViewOption &row = VIEW_OPTIONS[i];
        if (same_text(row.option, option)) {
            return i;
        }
    }
    return -1;
}

// Each line of text set off by an indent, as the help shows its example.
void write_indented(Output &out, const char *text)
{
    constexpr char INDENT[] = "    ";
    for (const char *line = text; *line != '\0';) {
        const char *text_end = line + text_length(line);
        const char *end = std::find(line, text_end, '\n');
        const std::size_t size = static_cast<std::size_t>(end - line) + (end != text_end ? 1 : 0);
        write_text(out, INDENT, sizeof INDENT - 1);
        write_text(out, line, size);
        line += size;
    }
}

// The arguments, read once from the first to the last: where each option
// stood (0 for nowhere), for a refusal that names it once all are read.
struct Scan {
    const char *const *argv = nullptr;
    int argc = 0;
    int at = 1;  // the argument being taken
    Command command;
    int view_at[VIEW_OPTION_COUNT] = {};
    int practice_at = 0;
    int seed_at = 0;
    int difficulty_at = 0;
    int repeat_at = 0;
    int hold_at = 0;
    int sheet_at = 0;
    int pages_at = 0;
    int lang_at = 0;
};

// What taking an argument found wrong, and the argument it names.
struct Problem {
    RunStatus status;
    int named;  // the argument's place; 0 names none, shown as empty
};

constexpr Problem NO_PROBLEM = {RunStatus::ok, 0};

// An option given a second time is refused where it comes again.
Problem mark(int &seen_at, int at)
{
    if (seen_at != 0) {
        return {RunStatus::repeated_argument, at};
    }
    seen_at = at;
    return NO_PROBLEM;
}

// A view of the dialogue's; of the views of the store only one.
Problem take_view(Scan &scan, int view)
{
    for (int other = 0; other < VIEW_OPTION_COUNT; ++other) {
        const ViewOption &taken = VIEW_OPTIONS[view];
        const ViewOption &row = VIEW_OPTIONS[other];
        const bool both_of_store = taken.of_the_store && row.of_the_store;
        if (other != view && both_of_store && scan.view_at[other] != 0) {
            return {RunStatus::two_views, scan.at};
        }
    }
    return mark(scan.view_at[view], scan.at);
}

Problem take_practice(Scan &scan)
{
    return mark(scan.practice_at, scan.at);
}

Problem take_hold(Scan &scan)
{
    scan.command.hold = true;
    return mark(scan.hold_at, scan.at);
}

Problem take_repeat(Scan &scan)
{
    scan.command.repeat = true;
    return mark(scan.repeat_at, scan.at);
}

// A seed is a decimal number of 32 bits, digits alone, from begin to end.
bool parse_seed(const char *begin, const char *end, std::uint32_t &seed)
{
    std::uint64_t value = 0;
    for (const char *c = begin; c != end; ++c) {
        if (*c < '0' || *c > '9' || value > UINT32_MAX / 10) {
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    if (begin == end || value > UINT32_MAX) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

// A seed, or a range of them, the first and the last joined by '-', the
// first not after the last.
bool parse_seeds(const char *text, Command &command)
{
    const char *end = text + text_length(text);
    const char *dash = std::find(text, end, '-');
    const bool first = parse_seed(text, dash, command.seed);
    command.last_seed = command.seed;
    const bool last = dash == end || parse_seed(dash + 1, end, command.last_seed);
    return first && last && command.last_seed >= command.seed;
}

// An option that takes the argument after it, marked as seen: the argument,
// or a problem when the option is repeated or comes last (missing, at 0).
Problem take_value(Scan &scan, int &seen_at, RunStatus missing, const char *&value)
{
    const Problem repeated = mark(seen_at, scan.at);
    if (repeated.status != RunStatus::ok) {
        return repeated;
    }
    if (scan.at + 1 == scan.argc) {
        return {missing, 0};  // no value at all
    }
    value = scan.argv[++scan.at];
    return NO_PROBLEM;
}

// --seed and its number, the argument after it.
Problem take_seed(Scan &scan)
{
    const char *seeds = nullptr;
    const Problem taken = take_value(scan, scan.seed_at, RunStatus::seed_not_number, seeds);
    if (taken.status != RunStatus::ok) {
        return taken;
    }
    const bool number = parse_seeds(seeds, scan.command);
    scan.command.seeded = number;
    return number ? NO_PROBLEM : Problem{RunStatus::seed_not_number, scan.at};
}

// --difficulty and its level, the argument after it: 1, 2 or 3 alone.
Problem take_difficulty(Scan &scan)
{
    const char *level = nullptr;
    const Problem taken = take_value(scan, scan.difficulty_at, RunStatus::difficulty_not_level, level);
    if (taken.status != RunStatus::ok) {
        return taken;
    }
    const bool known = level[0] >= '0' + PRACTICE_EASIEST && level[0] <= '0' + PRACTICE_HARDEST && level[1] == '\0';
    scan.command.difficulty = known ? level[0] - '0' : PRACTICE_DEFAULT_DIFFICULTY;
    return known ? NO_PROBLEM : Problem{RunStatus::difficulty_not_level, scan.at};
}

Problem take_sheet(Scan &scan)
{
    scan.command.sheet = true;
    return mark(scan.sheet_at, scan.at);
}

// The words --pages takes, and the pages each chooses.
struct PagesWord {
    char name[10];     ///< as typed after --pages
    SheetPages pages;  // cppcheck-suppress unusedStructMember ; read through find_if's result
};

constexpr PagesWord PAGES_WORDS[] = {
    {"both", SheetPages::both}, {"exercises", SheetPages::exercises}, {"key", SheetPages::key}};

// --pages and which pages, the argument after it.
Problem take_pages(Scan &scan)
{
    const char *pages = nullptr;
    const Problem taken = take_value(scan, scan.pages_at, RunStatus::pages_not_known, pages);
    if (taken.status != RunStatus::ok) {
        return taken;
    }
    const auto *const known = std::find_if(std::begin(PAGES_WORDS), std::end(PAGES_WORDS),
                                           [&](const PagesWord &row) { return same_text(row.name, pages); });
    scan.command.pages = known != std::end(PAGES_WORDS) ? known->pages : SheetPages::both;
    return known != std::end(PAGES_WORDS) ? NO_PROBLEM : Problem{RunStatus::pages_not_known, scan.at};
}

// --help or --version: only alone on the command line.
// --lang and its language, the argument after it: en or zh.
Problem take_lang(Scan &scan)
{
    const char *language = nullptr;
    const Problem taken = take_value(scan, scan.lang_at, RunStatus::lang_not_known, language);
    if (taken.status != RunStatus::ok) {
        return taken;
    }
    scan.command.lang_given = same_text(language, "en") || same_text(language, "zh");
    scan.command.language = same_text(language, "en") ? Language::english : Language::chinese;
    return scan.command.lang_given ? NO_PROBLEM : Problem{RunStatus::lang_not_known, scan.at};
}

// The arguments that --lang and its language take, wherever they stand.
int language_arguments(const Scan &scan)
{
    const auto *const end = scan.argv + scan.argc;
    return 2 * static_cast<int>(std::count_if(scan.argv + 1, end,
                                              [](const char *argument) { return same_text(argument, "--lang"); }));
}

// --help or --version: only alone on the command line, or with --lang.
Problem take_alone(Scan &scan, Action action)
{
    if (scan.argc - language_arguments(scan) != 2) {
        return {RunStatus::not_alone, scan.at};
    }
    scan.command.action = action;
    return NO_PROBLEM;
}

Problem take_help(Scan &scan)
{
    return take_alone(scan, Action::help);
}

Problem take_version(Scan &scan)
{
    return take_alone(scan, Action::version);
}

// The command line's own options, after the views' in the help.
struct OptionRow {
    char name[13];  // the longest and its NUL, in the row: a pointer is relocated at each start
    // cppcheck-suppress unusedStructMember ; called through find_if's result
    Problem (*take)(Scan &scan);
    Text help;
};

constexpr OptionRow OPTIONS[] = {
    {"--repeat", take_repeat, HELP_REPEAT},              // the dialogue: more values on one tree
    {"--practice", take_practice, HELP_PRACTICE},        // a round instead of the dialogue
    {"--seed", take_seed, HELP_SEED},                    // with --practice: the set's seed
    {"--difficulty", take_difficulty, HELP_DIFFICULTY},  // with --practice: the trees' sizes
    {"--sheet", take_sheet, HELP_SHEET},                 // with --practice: the set as a worksheet
    {"--pages", take_pages, HELP_PAGES},                 // with --sheet: its exercises, its key or both
    {"--hold", take_hold, HELP_HOLD_WINDOW},             // a launcher's window held as a double-click's
    {"--lang", take_lang, HELP_LANG},                    // English or Chinese, whatever the terminal's
    {"--help", take_help, HELP_HELP},
    {"--version", take_version, HELP_VERSION},
};

Problem take_argument(Scan &scan)
{
    const char *argument = scan.argv[scan.at];
    const int view = view_of_option(argument);
    if (view >= 0) {
        return take_view(scan, view);
    }
    const auto *const option = std::find_if(std::begin(OPTIONS), std::end(OPTIONS),
                                            [&](const OptionRow &row) { return same_text(row.name, argument); });
    return option != std::end(OPTIONS) ? option->take(scan) : Problem{RunStatus::unknown_argument, scan.at};
}

bool any_view(const Scan &scan)
{
    return std::any_of(std::begin(scan.view_at), std::end(scan.view_at), [](int at) { return at != 0; });
}

// The views of the options given, and whether a failed run is explained.
void choose_views(Command &command, const int (&view_at)[VIEW_OPTION_COUNT])
{
    bool chosen[VIEW_OPTION_COUNT] = {};
    for (int i = 0; i < VIEW_OPTION_COUNT; ++i) {
        chosen[i] = view_at[i] != 0;
        const ViewOption &row = VIEW_OPTIONS[i];
        command.explain_failure = command.explain_failure || (chosen[i] && row.after_failure);
    }
    command.views = views_chosen(chosen);
}

// Once every argument is read: --practice takes no view of the dialogue
// and no --repeat, and --seed only goes with it.
Problem settle(Scan &scan)
{
    if (scan.practice_at != 0 && (any_view(scan) || scan.repeat_at != 0)) {
        return {RunStatus::practice_with_view, scan.practice_at};
    }
    if (scan.practice_at == 0 && scan.seed_at != 0) {
        return {RunStatus::seed_without_practice, scan.seed_at};
    }
    if (scan.practice_at == 0 && scan.difficulty_at != 0) {
        return {RunStatus::difficulty_without_practice, scan.difficulty_at};
    }
    if (scan.practice_at == 0 && scan.sheet_at != 0) {
        return {RunStatus::sheet_without_practice, scan.sheet_at};
    }
    if (scan.sheet_at == 0 && scan.pages_at != 0) {
        return {RunStatus::pages_without_sheet, scan.pages_at};
    }
    const bool range = scan.command.last_seed != scan.command.seed;
    if (range && (scan.sheet_at == 0 || scan.command.last_seed - scan.command.seed >= PRACTICE_SHEETS_AT_MOST)) {
        return {RunStatus::seed_range_refused, scan.seed_at + 1};
    }
    if (scan.practice_at != 0) {
        scan.command.action = Action::practice;
    }
    choose_views(scan.command, scan.view_at);
    return NO_PROBLEM;
}

Command refused(const Scan &scan, Problem problem)
{
    const char *named = problem.named != 0 ? scan.argv[problem.named] : "";
    Command command{Action::usage_error, {}, problem.status, named, problem.named};
    command.lang_given = scan.command.lang_given;  // a --lang before the problem tells it in its language
    command.language = scan.command.language;
    return command;
}

}  // namespace

Command command_from_arguments(int argc, const char *const *argv)
{
    Scan scan;
    scan.argv = argv;
    scan.argc = argc;
    for (; scan.at < argc; ++scan.at) {
        const Problem problem = take_argument(scan);
        if (problem.status != RunStatus::ok) {
            return refused(scan, problem);
        }
    }
    const Problem problem = settle(scan);
    return problem.status == RunStatus::ok ? scan.command : refused(scan, problem);
}

QueryViews views_of(std::initializer_list<const char *> options)
{
    bool chosen[VIEW_OPTION_COUNT] = {};
    for (const char *option : options) {
        const int view = view_of_option(option);
        if (view >= 0) {
            chosen[view] = true;
        }
    }
    return views_chosen(chosen);
}

bool write_help(std::FILE *stream)
{
    Output out = messages_to(stream);
    write_string(out, HELP_USAGE);
    for (const ViewOption &view : VIEW_OPTIONS) {
        write_string(out, view.help);
    }
    for (const OptionRow &option : OPTIONS) {
        write_string(out, option.help);
    }
    write_hold_help(out);
    write_string(out, HELP_EXAMPLE);
    write_indented(out, EXAMPLE_DRAWING);
    return finish_output(out);
}

bool write_version(std::FILE *stream)
{
    Output out = output_to(stream);
    write_string(out, "level_query ");
    write_string(out, LEVEL_QUERY_VERSION);
    write_string(out, "\n");
    return finish_output(out);
}
