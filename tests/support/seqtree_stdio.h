#pragma once

#include <cstdint>
#include <cstdio>

#include "seqtree.h"

// The store read from and printed to C streams, as the tests and the fuzzer
// use it; the program reads through the console layer and prints its own way.

// Reads the store from a C stream, standard input unless another is given.
SeqTreeReadStatus seqtree_read(SeqTree &tree, std::int32_t node_count, std::FILE *in = stdin);

// Writes the stored levels as seqtree_format formats them; a failed write is
// left in the stream's error flag for the caller.
void seqtree_print(const SeqTree &tree, std::FILE *out = stdout);
