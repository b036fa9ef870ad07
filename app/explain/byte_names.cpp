#include "explain/byte_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "bytes.h"
#include "gbk.h"
#include "texts/texts.h"
#include "wording/sentence.h"
#include "wording/typed_bytes.h"

namespace {

constexpr int LEGEND_INDENT = 4;  // a legend's further lines start past its opening bracket

// The names of the bytes and characters a student types by mistake.
struct ByteName {
    const char *bytes;
    int length;
    Text name;  // cppcheck-suppress unusedStructMember ; read through find_if's result
};

constexpr ByteName BYTE_NAMES[] = {
    {" ", 1, NAME_BLANK},
    {"\n", 1, NAME_LINE_END},
    {"\t", 1, NAME_TAB},
    {"\r", 1, NAME_RETURN},
    {",", 1, NAME_COMMA},
    {";", 1, NAME_SEMICOLON},
    {WIDE_SEPARATORS, 2, NAME_WIDE_COMMA},
    {WIDE_SEPARATORS + 2, 2, NAME_ENUMERATION_COMMA},
    {WIDE_SEPARATORS + 4, 2, NAME_IDEOGRAPHIC_SPACE},
    {WIDE_SEPARATORS + 6, 2, NAME_WIDE_SEMICOLON},
};
static_assert(sizeof WIDE_SEPARATORS == 9, "a name for each of the four wide separators");

bool shows_as_itself(char byte)
{
    return stand_in_of(byte).width == 1;
}

// What a character is called: its own name, else what kind it is.
const char *plain_name(const char *bytes, int length)
{
    // The length must match too, so a lone first byte of a wide comma does not take the comma's
    // name.
    const auto *const known = std::find_if(std::begin(BYTE_NAMES), std::end(BYTE_NAMES), [&](const ByteName &name) {
        return name.length == length && same_bytes(name.bytes, bytes, static_cast<std::size_t>(length));
    });
    if (known != std::end(BYTE_NAMES)) {
        return known->name;
    }
    // Each two-byte case returns here, so null can only come from a single visible byte without an
    // entry, such as 'A', which name_character then merely quotes.
    if (length == 2) {
        switch (gbk_pair_at(bytes, 2).kind) {
        case GbkPairKind::wide_digit:
            return CHARACTER_WIDE_DIGIT;
        case GbkPairKind::wide_letter:
            return CHARACTER_WIDE_LETTER;
        case GbkPairKind::ideograph:
            return CHARACTER_IDEOGRAPH;
        default:
            return CHARACTER_OTHER;
        }
    }
    if (shows_as_itself(bytes[0])) {
        return nullptr;
    }
    // Without the cast, a byte such as A3 would be negative where char is signed and pass for a
    // control character.
    return static_cast<unsigned char>(bytes[0]) >= 0x80 ? NAME_LONE_BYTE : NAME_CONTROL;
}

// Tests and marks in one call: the first '\n' gives false, the next true, while a visible byte
// gives true at once.
bool told_before(TypedRun &typed, char byte)
{
    bool &told = typed.told[static_cast<unsigned char>(byte)];
    const bool before = told || shows_as_itself(byte);
    told = true;
    return before;
}

}  // namespace

// With 3 positions read and an answer, index 0 holds the byte after the count, 1 to 3 the tree, 4
// the byte after it, 5 the value and 6 what followed, unless that was EOF. The result keeps a
// pointer to out, which must outlive it.
TypedRun typed_run(const QueryRecord &run, bool answered, const Output &out)
{
    TypedRun typed{};
    typed.out = &out;
    typed.bytes[typed.length++] = run.after_count;
    for (int i = 0; count_refused(run) && i < run.count_line_length; ++i) {
        typed.bytes[typed.length++] = run.count_line[i];
    }
    for (int p = 1; p <= run.positions_read; ++p) {
        typed.bytes[typed.length++] = run.tree[p];
    }
    if (run.after_tree_read) {
        typed.bytes[typed.length++] = run.after_tree;
    }
    if (answered) {
        typed.bytes[typed.length++] = run.value;
        if (run.after_value != EOF) {
            typed.bytes[typed.length++] = static_cast<char>(run.after_value);
        }
    }
    // A pair's second byte is stepped over, so it cannot also begin another pair.
    for (int i = 0; i + 1 < typed.length; ++i) {
        if (gbk_pair_at(&typed.bytes[i], 2).kind != GbkPairKind::none) {
            typed.half[i] = 1;
            typed.half[++i] = 2;
        }
    }
    return typed;
}

Named name_character(const Output &out, const char *bytes, int length)
{
    Named named{};
    if (length == 1 && !shows_as_itself(bytes[0])) {
        format_text(named.text, sizeof named.text, GLOSS_FORMAT, plain_name(bytes, 1), stand_in_of(bytes[0]).text);
        return named;
    }
    const ShownPair pair = length == 2 ? shown_pair(out, bytes) : ShownPair{{bytes[0], '\0'}};
    const char *shown = pair.text;
    const char *name = plain_name(bytes, length);
    if (name != nullptr) {
        format_text(named.text, sizeof named.text, CHARACTER_SHOWN_FORMAT, name, shown);
    } else {
        format_text(named.text, sizeof named.text, QUOTED_FORMAT, shown);
    }
    return named;
}

// told_before comes first in the test below so that halves are marked as told as well, though they
// are still named in full.
Named name_byte(TypedRun &typed, int index)
{
    Named named{};
    const char *at = &typed.bytes[index];
    const StandIn shown = stand_in_of(*at);
    // Half of a character is said so each time: which half it is differs.
    if (told_before(typed, *at) && typed.half[index] == 0) {
        format_text(named.text, sizeof named.text, "%s", shown.text);
    } else if (typed.half[index] == 1) {
        format_text(named.text, sizeof named.text, GLOSS_FIRST_BYTE_FORMAT, name_character(*typed.out, at, 2).text,
                    shown.text);
    } else if (typed.half[index] == 2) {
        // A second half has its first half just before it, so at - 1 stays inside the array.
        format_text(named.text, sizeof named.text, GLOSS_SECOND_BYTE_FORMAT, name_character(*typed.out, at - 1, 2).text,
                    shown.text);
    } else {
        named = name_character(*typed.out, at, 1);
    }
    return named;
}

namespace {

// One entry of a legend, for the stand-in at index and, when both halves of
// a character stand among the cells, its second half; the cells it took.
int say_legend_entry(Sentence &out, const TypedRun &typed, int index, int last)
{
    const char *at = &typed.bytes[index];
    const StandIn stand_in = stand_in_of(*at);
    const char *shown = stand_in.text;
    // A character at positions 3 and 4 straddles two levels: the legend for 2 to 3 must describe
    // its first byte alone.
    if (index < last && typed.half[index] == 1) {
        sentence_format(out, LEGEND_PAIR_FORMAT, shown, stand_in_of(at[1]).text,
                        name_character(*typed.out, at, 2).text);
        return 2;
    }
    if (typed.half[index] == 1) {
        sentence_format(out, LEGEND_FIRST_BYTE_FORMAT, shown, name_character(*typed.out, at, 2).text);
    } else if (typed.half[index] == 2) {
        sentence_format(out, LEGEND_SECOND_BYTE_FORMAT, shown, name_character(*typed.out, at - 1, 2).text);
    } else {
        // plain_name is not null here, since write_legend skips bytes that show as themselves.
        sentence_format(out, LEGEND_ONE_FORMAT, shown, plain_name(at, 1));
    }
    return 1;
}

}  // namespace

void write_legend(Output &out, TypedRun &typed, int first, int last)
{
    Sentence legend{};
    bool opened = false;
    for (int index = first; index <= last;) {
        const char byte = typed.bytes[index];
        if (shows_as_itself(byte) || typed.told[static_cast<unsigned char>(byte)]) {
            ++index;
            continue;
        }
        sentence_format(legend, "%s", (opened ? LEGEND_SEPARATOR : LEGEND_START).bytes());
        opened = true;
        const int taken = say_legend_entry(legend, typed, index, last);
        // Marked only once worded; a pair marks both its bytes.
        for (int i = 0; i < taken; ++i) {
            (void)told_before(typed, typed.bytes[index + i]);
        }
        index += taken;
    }
    if (opened) {
        sentence_format(legend, "%s", LEGEND_END.bytes());
        write_sentence(out, legend, LEGEND_INDENT);
    }
}
