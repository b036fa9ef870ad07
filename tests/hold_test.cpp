#include "hold/hold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/dialogue.h"
#include "file_source.h"
#include "temporary_file.h"
#include "texts/texts.h"

namespace {

// The keys a student presses at the hold, one a wait, then Enter; a '+'
// after a key, the Enter pressed right after it; each wait's offered keys,
// as the hold asked for them.
// The hold's console takes plain functions, as the platform's are: what
// they read and record is kept here, for one case at a time.
struct StudentAtHold {
    std::string keys;
    std::size_t next;
    std::string offered;  // a blank between waits
    ByteSource *typed;    // what is typed after a key; nullptr: nothing to be had
    int habit_waited;     // Enters pressed right after a key that a wait took
};

StudentAtHold &student()
{
    static StudentAtHold at_hold{};
    return at_hold;
}

char press_next(const char *keys, int /*exit_status*/)
{
    StudentAtHold &s = student();
    s.offered += (s.offered.empty() ? "" : " ") + std::string(keys);
    if (s.next < s.keys.size()) {
        const char key = s.keys[s.next++];
        s.habit_waited += key == '+' ? 1 : 0;
        return key == '+' ? '\n' : key;  // an Enter the hold did not take as the key's
    }
    return '\n';
}

bool take_habitual_enter()
{
    StudentAtHold &s = student();
    const bool pressed = s.next < s.keys.size() && s.keys[s.next] == '+';
    s.next += pressed ? 1 : 0;
    return pressed;
}

ByteSource *typed_input()
{
    return student().typed;
}

// A run of the dialogue, then the hold after it: the keys pressed, and
// what is typed after them.
struct HoldCase {
    const char *name;
    const char *run;      ///< the dialogue's input
    const char *keys;     ///< pressed at each wait in turn, Enter after the last
    const char *typed;    ///< typed after a key; nullptr: the console's input is lost
    const char *offered;  ///< the keys the hold offers at each wait, a blank between waits
    int causes;           ///< how many times the hold tells of a likely cause
    HoldEnd end;
};

int count_of(const std::string &text, const std::string &part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(HoldWindow, FollowsTheKeysPressed)
{
    const std::vector<HoldCase> cases = {
        {"Enter at once", "5\nABCD0E0\nE", "", "", "EDVRP", 0, HoldEnd::close},
        {"a view shown is offered again after another key", "5\nABCD0E0\nE", "EDE", "", "EDVRP DVRP EVRP DVRP", 0,
         HoldEnd::close},
        {"the cause told at the first wait alone", "5\nABCD0E\nE\n", "D", "", "EDVRP EVRP", 1, HoldEnd::close},
        {"a note alone tells of no cause", "5\nABCD0E0\nEF\n", "", "", "EDVRP", 0, HoldEnd::close},
        {"an empty line after V returns to the hold", "5\nABCD0E0\nE", "V", "\n", "EDVRP EDVRP", 0, HoldEnd::close},
        {"another value's cause told after it", "5\nABCD0E\nE\n", "V", "E\n", "EDVRP EDVRP", 2, HoldEnd::close},
        {"V with the console's input lost closes", "5\nABCD0E0\nE", "V", nullptr, "EDVRP", 0, HoldEnd::close},
        {"a round at P, then offered again at once", "5\nABCD0E0\nE", "P", "\n", "EDVRP EDVRP", 0, HoldEnd::close},
        {"P with the console's input lost closes", "5\nABCD0E0\nE", "P", nullptr, "EDVRP", 0, HoldEnd::close},
        {"R after a refused count leads the dialogue again", "x\n", "R", "", "ERP", 0, HoldEnd::again},
        {"R with the console's input lost closes", "x\n", "R", nullptr, "ERP", 0, HoldEnd::close},
        // Students press Enter after every key: it closes nothing.
        {"E and D, each with an Enter right after", "5\nABCD0E0\nE", "E+D+", "", "EDVRP DVRP EVRP", 0, HoldEnd::close},
        {"V with an Enter right after asks the value all the same", "5\nABCD0E\nE\n", "V+", "E\n", "EDVRP EDVRP", 2,
         HoldEnd::close},
        {"P with an Enter right after plays the round", "5\nABCD0E0\nE", "P+", "", "EDVRP EDVRP", 0, HoldEnd::close},
        {"R with an Enter right after leads the dialogue again", "x\n", "R+", "", "ERP", 0, HoldEnd::again},
    };
    for (const HoldCase &c : cases) {
        const TemporaryFile in(c.run);
        const TemporaryFile ignored;
        QueryRecord record{};
        (void)run_level_query(FileSource(in.stream()), ignored.stream(), {}, &record);
        const TemporaryFile after(c.typed != nullptr ? c.typed : "");
        FileSource source(after.stream());
        student() = {c.keys, 0, "", c.typed != nullptr ? &static_cast<ByteSource &>(source) : nullptr, 0};
        const TemporaryFile out;
        EXPECT_EQ(hold_window(1, record, {out.stream(), press_next, typed_input, take_habitual_enter}), c.end)
            << c.name;
        EXPECT_EQ(student().next, student().keys.size()) << c.name << ": every key taken";
        EXPECT_EQ(student().habit_waited, 0) << c.name << ": an Enter right after a key taken as a key";
        EXPECT_EQ(student().offered, c.offered) << c.name;
        EXPECT_EQ(count_of(out.contents(), HOLD_CAUSE.bytes()), c.causes) << c.name;
    }
    student() = {};
}

// The hold's first line after a surprising run says what the cause means
// for the answer: wrong, right with a faulty tree, or a slip in the value
// that V mends; once, at the first wait.
TEST(HoldWindow, TheFirstLineSaysWhatTheCauseMeansForTheAnswer)
{
    const struct {
        const char *run;
        Text line;
    } runs[] = {{"5\nABCD0E\nE\n", HOLD_CAUSE},
                {"5\nABCD#E#\nE\n", HOLD_TREE_FAULT},
                {"5\nABCD0E0\n E\n", HOLD_VALUE_SLIP},
                {"5\nABCD0E0\ne\n", HOLD_VALUE_SLIP}};
    for (const auto &run : runs) {
        const TemporaryFile in(run.run);
        const TemporaryFile ignored;
        QueryRecord record{};
        (void)run_level_query(FileSource(in.stream()), ignored.stream(), {}, &record);
        student() = {"D", 0, "", nullptr, 0};
        const TemporaryFile out;
        (void)hold_window(0, record, {out.stream(), press_next, typed_input, take_habitual_enter});
        for (const Text &line : {HOLD_CAUSE, HOLD_TREE_FAULT, HOLD_VALUE_SLIP}) {
            const bool told = std::string(line.bytes()) == run.line.bytes();
            EXPECT_EQ(count_of(out.contents(), line.bytes()), told ? 1 : 0) << run.run;
        }
    }
    student() = {};
}

}  // namespace
