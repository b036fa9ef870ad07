#include "hold/follow_ups.h"

#include <algorithm>
#include <iterator>

#include "explain/explanation.h"
#include "texts/texts.h"
#include "views/views.h"
#include "wording/phrase_line.h"

namespace {

// When the hold offers a key.
enum class Offered : char {
    after_answer,  // after a run that answered
    after_count,   // after a run that answered, or failed once its count was read, or refused its count
    after_query,   // after any run of the dialogue, answered, failed or refused
    always,        // after any run
};

bool explanation(Output &out, const QueryRecord &run)
{
    write_explanation(out, run);
    return true;
}

bool drawing(Output &out, const QueryRecord &run)
{
    write_drawing(out, run);
    return true;
}

struct HoldRow {
    Text offer;                                          ///< what the hold's line says the key does
    bool (*write)(Output &out, const QueryRecord &run);  ///< its view; none for a key that reads on
    char key;                                            ///< as typed at the hold
    Offered offered;                                     ///< after which runs the hold offers it
    HoldStep step;                                       ///< what the hold does at it
};

constexpr HoldRow HOLD_ROWS[] = {
    {HOLD_KEY_EXPLAIN, explanation, 'E', Offered::after_count, HoldStep::show},
    {HOLD_KEY_DRAW, drawing, 'D', Offered::after_answer, HoldStep::show},
    {HOLD_KEY_ANOTHER_VALUE, nullptr, 'V', Offered::after_answer, HoldStep::another_value},
    {HOLD_KEY_AGAIN, nullptr, 'R', Offered::after_query, HoldStep::again},
    {HOLD_KEY_PRACTICE, nullptr, 'P', Offered::always, HoldStep::round},
};
static_assert(std::size(HOLD_ROWS) == HOLD_KEY_COUNT, "a row for each key");

const HoldRow *row_of_key(char key)
{
    const auto *const end = std::end(HOLD_ROWS);
    const auto *const row = std::find_if(std::begin(HOLD_ROWS), end, [key](const HoldRow &r) { return r.key == key; });
    return row != end ? row : nullptr;
}

bool is_offered(const HoldRow &row, const QueryRecord &run)
{
    switch (row.offered) {
    case Offered::after_answer:
        return run_answered(run);
    case Offered::after_count:
        return run_answered(run) || failed_after_count(run) || count_refused(run);
    case Offered::after_query:
        return run.asked;
    case Offered::always:
        return true;
    }
    return false;
}

bool show(std::FILE *stream, const QueryRecord &run, bool (*write)(Output &out, const QueryRecord &run))
{
    Output out = output_to(stream);
    begin_line(out);
    const bool shown = write(out, run);
    return finish_output(out) && shown;
}

}  // namespace

HoldKeys hold_keys_of(const QueryRecord &run)
{
    HoldKeys offered{};
    int count = 0;
    for (const HoldRow &row : HOLD_ROWS) {
        if (is_offered(row, run)) {
            offered.keys[count++] = row.key;
        }
    }
    return offered;
}

const char *hold_offer_of(char key)
{
    const HoldRow *row = row_of_key(key);
    return row != nullptr ? row->offer : "";
}

HoldStep hold_step_of(char key)
{
    const HoldRow *row = row_of_key(key);
    return row != nullptr ? row->step : HoldStep::show;
}

bool write_follow_up(std::FILE *out, const QueryRecord &run, char key)
{
    const HoldRow *row = row_of_key(key);
    return row == nullptr || row->write == nullptr || show(out, run, row->write);
}

bool explain_failed_run(std::FILE *out, const QueryRecord &run)
{
    return !(failed_after_count(run) || count_refused(run)) || show(out, run, explanation);
}

void write_hold_help(Output &out)
{
    write_string(out, HELP_HOLD);
    PhraseLine line{76, "    "};  // the help's paragraphs: 76 columns, indented
    for (const HoldRow &row : HOLD_ROWS) {
        write_phrase(out, row.offer, line);
    }
    write_phrase(out, PRESS_ENTER_TO_CLOSE, line);
    write_string(out, "\n");
}
