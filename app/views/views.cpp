#include "views/views.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>

#include "drawing/tree_drawing.h"
#include "explain/explanation.h"
#include "practice/practice.h"
#include "texts/texts.h"
#include "views/tree_printing.h"

namespace {

// When the hold offers a view.
enum class Offered : char {
    never,         // the hold has no key for it
    after_answer,  // after a run that answered
    after_count,   // after a run that answered, or failed once its count was read, or refused its count
    after_query,   // after any run of the dialogue, answered, failed or refused
    always,        // after any run
};

struct ViewRow {
    const char *option;                                  // on the command line, after the answer; nullptr for none
    const char *help;                                    // the option's lines of the help
    const char *offer;                                   // what the hold says its key does
    bool (*write)(Output &out, const QueryRecord &run);  // false: nothing more can be shown
    HoldStep step;                                       // what the hold does at its key
    FollowUp view;
    char key;  // at the double-click hold, 0 for none
    Offered offered;
    bool of_the_store;  // one view of the store at a time
};

bool failed_after_count(const QueryRecord &run)
{
    const bool failed_in_tree = run.ending == RunStatus::tree_ended || run.ending == RunStatus::tree_too_deep ||
                                run.ending == RunStatus::value_ended;
    return run.count_read && failed_in_tree;
}

bool answered(const QueryRecord &run)
{
    return run.ending == RunStatus::ok && run.count_read;
}

bool write_explanation(Output &out, const QueryRecord &run)
{
    if (answered(run)) {
        explain_run(out, run);
    } else {
        explain_failure(out, run);
    }
    return true;
}

bool write_printing(Output &out, const QueryRecord &run)
{
    print_tree(out, run.tree, run.after_count);
    return true;
}

bool write_drawing(Output &out, const QueryRecord &run)
{
    draw_tree(out, run.tree, {run.found, run.level});
    return true;
}

bool write_round(Output &out, const QueryRecord & /*run*/)
{
    show_output(out);  // the round writes on its own, after what is here
    return practice_at_console(out.stream, seed_from_clock()).status == RunStatus::ok;
}

constexpr ViewRow VIEWS[] = {
    {"--explain", HELP_EXPLAIN, HOLD_KEY_EXPLAIN, write_explanation, HoldStep::show, FollowUp::explanation, 'E',
     Offered::after_count, false},
    {"--print-tree", HELP_PRINT_TREE, nullptr, write_printing, HoldStep::show, FollowUp::printing, '\0', Offered::never,
     true},
    {"--draw-tree", HELP_DRAW_TREE, HOLD_KEY_DRAW, write_drawing, HoldStep::show, FollowUp::drawing, 'D',
     Offered::after_answer, true},
    {nullptr, nullptr, HOLD_KEY_ANOTHER_VALUE, nullptr, HoldStep::another_value, FollowUp::another_value, 'V',
     Offered::after_answer, false},
    {nullptr, nullptr, HOLD_KEY_AGAIN, nullptr, HoldStep::again, FollowUp::again, 'R', Offered::after_query, false},
    {nullptr, nullptr, HOLD_KEY_PRACTICE, write_round, HoldStep::round, FollowUp::practice, 'P', Offered::always,
     false},
};
static_assert(sizeof VIEWS / sizeof VIEWS[0] == FOLLOW_UP_COUNT, "a row for each view");

constexpr bool rows_in_order()
{
    for (int i = 0; i < FOLLOW_UP_COUNT; ++i) {
        if (static_cast<int>(VIEWS[i].view) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rows_in_order(), "the rows in the order of the views");

const ViewRow &row_of(FollowUp view)
{
    return VIEWS[static_cast<int>(view)];
}

const ViewRow *row_of_key(char key)
{
    const auto *const end = std::end(VIEWS);
    const auto *const row =
        key == '\0' ? end : std::find_if(std::begin(VIEWS), end, [key](const ViewRow &r) { return r.key == key; });
    return row != end ? row : nullptr;
}

bool is_offered(const ViewRow &row, const QueryRecord &run)
{
    switch (row.offered) {
    case Offered::never:
        return false;
    case Offered::after_answer:
        return answered(run);
    case Offered::after_count:
        return answered(run) || failed_after_count(run) || count_refused(run);
    case Offered::after_query:
        return run.asked;
    case Offered::always:
        return true;
    }
    return false;
}

bool show(std::FILE *stream, const QueryRecord &run, const ViewRow &row)
{
    Output out = output_to(stream);
    begin_line(out);
    const bool shown = row.write(out, run);
    return finish_output(out) && shown;
}

}  // namespace

QueryViews views_of(const FollowUp *list, int count)
{
    QueryViews views;
    for (int i = 0; i < count; ++i) {
        views.chosen[static_cast<int>(list[i])] = true;
    }
    return views;
}

bool is_chosen(const QueryViews &views, FollowUp view)
{
    return views.chosen[static_cast<int>(view)];
}

bool view_of_option(const char *option, FollowUp &view)
{
    for (const ViewRow &row : VIEWS) {
        if (row.option != nullptr && std::string_view(row.option) == option) {
            view = row.view;
            return true;
        }
    }
    return false;
}

const char *option_of(FollowUp view)
{
    return row_of(view).option;
}

bool shows_the_store(FollowUp view)
{
    return row_of(view).of_the_store;
}

void write_views_help(Output &out)
{
    for (const ViewRow &row : VIEWS) {
        if (row.help != nullptr) {
            write_string(out, row.help);
        }
    }
}

void write_phrase(Output &out, const char *phrase, PhraseLine &line)
{
    const std::size_t size = std::strlen(phrase);
    if (line.used == 0 || line.used + size > line.width) {
        write_string(out, line.used == 0 ? "" : "\n");
        write_string(out, line.indent);
        line.used = std::strlen(line.indent);
    }
    write_string(out, phrase);
    line.used += size;
}

void write_hold_help(Output &out)
{
    write_string(out, HELP_HOLD);
    PhraseLine line{76, "    "};  // the help's paragraphs: 76 columns, indented
    for (const ViewRow &row : VIEWS) {
        if (row.key != '\0') {
            write_phrase(out, row.offer, line);
        }
    }
    write_phrase(out, PRESS_ENTER_TO_CLOSE, line);
    write_string(out, "\n");
}

void write_chosen_views(Output &out, const QueryRecord &run, const QueryViews &views)
{
    for (const ViewRow &row : VIEWS) {
        if (is_chosen(views, row.view) && row.write != nullptr) {
            (void)row.write(out, run);  // a write that fails is told by the output's end
        }
    }
}

HoldKeys hold_keys_of(const QueryRecord &run)
{
    HoldKeys offered{};
    int count = 0;
    for (const ViewRow &row : VIEWS) {
        if (is_offered(row, run)) {
            offered.keys[count++] = row.key;
        }
    }
    return offered;
}

const char *hold_offer_of(char key)
{
    const ViewRow *row = row_of_key(key);
    return row != nullptr ? row->offer : "";
}

HoldStep hold_step_of(char key)
{
    const ViewRow *row = row_of_key(key);
    return row != nullptr ? row->step : HoldStep::show;
}

bool write_follow_up(std::FILE *out, const QueryRecord &run, char key)
{
    const ViewRow *row = row_of_key(key);
    return row == nullptr || row->write == nullptr || show(out, run, *row);
}

bool explanation_has_cause(const QueryRecord &run)
{
    return answered(run) && diagnose(run).count > 0;
}

bool explain_failed_run(std::FILE *out, const QueryRecord &run)
{
    return !failed_after_count(run) || show(out, run, row_of(FollowUp::explanation));
}

RunResult practice_at_console(std::FILE *out, std::uint32_t seed, int difficulty)
{
    ByteSource *in = console_input();
    if (in == nullptr) {
        return {RunStatus::read_failed, errno};
    }
    set_aside_typed(*in);
    return run_practice(*in, out, seed, difficulty);
}

std::uint32_t seed_from_clock()
{
    return static_cast<std::uint32_t>(std::time(nullptr) % 10000);
}
