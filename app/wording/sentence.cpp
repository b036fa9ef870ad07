#include "wording/sentence.h"

#include <cstdarg>
#include <cstdio>

#include "bytes.h"
#include "gbk.h"
#include "texts/texts.h"

namespace {

constexpr int LINE_WIDTH = 80;

// The bytes of the character that starts at text: two for a two-byte one.
int character_length(const char *text, int left)
{
    return left >= 2 && gbk_pair_at(text, 2).kind != GbkPairKind::none ? 2 : 1;
}

// Whether a line may break before the character at text: not before a
// closing bracket or a punctuation mark.
bool may_break_before(const char *text, int length)
{
    for (const char *mark = NO_BREAK_BEFORE; *mark != '\0'; mark += 2) {
        if (length == 2 && same_bytes(text, mark, 2)) {
            return false;
        }
    }
    return true;
}

// English breaks between words alone, before a blank, which the break takes; a
// phrase of it ends at a comma, a semicolon, a colon or a full stop.
bool breaks_between_words()
{
    return language_in_use() == Language::english;
}

bool ends_phrase(char c)
{
    return c == ',' || c == ';' || c == ':' || c == '.';
}

// The edges a line may end at, so far: the last one, and the last one
// after a punctuation mark past the line's middle.
struct LineBreaks {
    int last = 0;
    int phrase = 0;
};

void note_edge(LineBreaks &breaks, int edge, bool after_mark, int width)
{
    breaks.last = edge;
    if (after_mark && edge * 2 > width) {
        breaks.phrase = edge;
    }
}

int best_edge(const LineBreaks &breaks, int fits)
{
    if (breaks.phrase > 0) {
        return breaks.phrase;
    }
    return breaks.last > 0 ? breaks.last : fits;
}

// Where a line of width columns, from text on, must end: at its own end,
// or at an edge that fits before a two-byte character that a line may start
// with, so that numbers, stand-ins and punctuation stay whole; the last such
// edge after a punctuation mark, past the line's middle, so that a phrase
// stays whole too; at the last edge that fits when there is none.
int fitting_length(const char *text, int length, int width)
{
    const bool words = breaks_between_words();
    int fits = 0;
    LineBreaks breaks;
    bool after_mark = false;
    while (fits < length && text[fits] != '\n') {
        const int next = character_length(text + fits, length - fits);
        const bool blank = words && text[fits] == ' ';
        const bool breakable = words ? blank : next == 2 && may_break_before(text + fits, next);
        if (breakable) {
            note_edge(breaks, fits, after_mark, width);
        }
        if (fits + next > width) {
            return best_edge(breaks, fits);
        }
        after_mark = (next == 2 && !breakable) || (words && ends_phrase(text[fits]));
        fits += next;
    }
    return fits;
}

}  // namespace

// NOLINTNEXTLINE(cert-dcl50-cpp): a C variadic, so that the compiler checks each format's arguments
void sentence_format(Sentence &sentence, const char *format, ...)
{
    const auto room = static_cast<int>(sizeof sentence.text) - sentence.length;
    std::va_list values;
    va_start(values, format);
    sentence.length +=
        static_cast<int>(format_list(sentence.text + sentence.length, static_cast<std::size_t>(room), format, values));
    va_end(values);
}

void write_sentence(Output &out, const Sentence &sentence, int indent)
{
    const char *text = sentence.text;
    int left = sentence.length;
    int width = LINE_WIDTH;
    while (left > 0) {
        const int line = fitting_length(text, left, width);
        write_text(out, text, static_cast<std::size_t>(line));
        text += line;
        left -= line;
        const bool ended = left > 0 && text[0] == '\n';
        const bool at_blank = !ended && left > 0 && text[0] == ' ' && breaks_between_words();
        text += at_blank ? 1 : 0;
        left -= at_blank ? 1 : 0;
        write_string(out, "\n");
        if (ended) {
            ++text;
            --left;
            width = LINE_WIDTH;
        } else if (left > 0) {
            write_format(out, "%*s", indent, "");
            width = LINE_WIDTH - indent;
        }
    }
}
