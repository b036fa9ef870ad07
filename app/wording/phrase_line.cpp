/*
 * Fills lines greedily, the columns taken so far kept in the caller's PhraseLine between calls.
 */
#include "wording/phrase_line.h"

#include "bytes.h"

void write_phrase(Output &out, const char *phrase, PhraseLine &line)
{
    const std::size_t size = text_length(phrase);
    if (line.used == 0 || line.used + size > line.width) {
        // The line end is written only before a further line, so the last stays open.
        write_string(out, line.used == 0 ? "" : "\n");
        write_string(out, line.indent);
        line.used = text_length(line.indent);
    }
    write_string(out, phrase);
    line.used += size;
}
