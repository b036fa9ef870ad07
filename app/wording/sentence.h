#pragma once

#include "console.h"
#include "texts/text.h"

// A sentence of the explanation, made up before it is written, so that a
// line longer than a terminal's 80 columns can be broken where it fits.
struct Sentence {
    char text[768];
    int length;
};

// Appends to the sentence as printf would; what does not fit is cut.
[[gnu::format(printf, 2, 3)]] void sentence_format(Sentence &sentence, const char *format, ...);

// The same for a format of the program's, held to its values as
// write_format holds it.
template <char... Conversions, typename... Values>
void sentence_format(Sentence &sentence, const FormatText<Conversions...> &format, const Values &...values)
{
    static_assert(FormatText<Conversions...>::template fits<Values...>(), "the values fit the conversions");
    sentence_format(sentence, static_cast<const char *>(format), +values...);
}

// Writes the sentence, each of its lines broken at a character's edge
// within 80 columns (a GBK character's two bytes take two columns), the
// rest of a broken line starting after indent blanks.
void write_sentence(Output &out, const Sentence &sentence, int indent);
