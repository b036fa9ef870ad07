#pragma once

#include "console.h"
#include "record/query_record.h"

// What the explanation calls a byte in its sentences: a visible ASCII byte
// is itself; any other shows as its stand-in, which the first time in a run
// is said what it is: 空格（\s）, 换行（\n）, or for half of a two-byte
// character 全角逗号“，”的前一个字节（A3）.
struct Named {
    char text[64];  // NUL-terminated, for a %s
};

// The bytes a run read after its count, as typed: the byte after the count
// (index 0), the tree's positions (index p for position p), the byte after
// the tree, the value and the byte that arrived after it; each framed as a
// byte of its own or a half of a two-byte character, from the first on.
struct TypedRun {
    char bytes[SEQTREE_MAX_POSITIONS + 4];
    signed char half[SEQTREE_MAX_POSITIONS + 4];  // 0 a byte of its own, 1 the first half, 2 the second
    int length;
    bool told[256];     // the stand-ins already said what they are, by byte
    const Output *out;  // where the run is told, which decides how a character shows
};

TypedRun typed_run(const QueryRecord &run, bool answered, const Output &out);

// Where the byte after the tree and the value stand in a run that answered.
inline int after_tree_index(const QueryRecord &run)
{
    return run.positions_read + 1;
}

// The byte at index as a sentence names it: a stand-in said what it is the
// first time, half of a character every time.
Named name_byte(TypedRun &typed, int index);

// A character of one or two bytes named as a teacher would, shown as out
// shows it: 汉字“中”, 全角逗号“，”, 逗号“,”, 空格（\s）.
Named name_character(const Output &out, const char *bytes, int length);

// After the cells of positions first to last: what each stand-in among them
// not yet told is, on one line, when there is one.
void write_legend(Output &out, TypedRun &typed, int first, int last);
