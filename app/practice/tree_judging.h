#pragma once

#include <cstddef>

#include "practice/practice.h"

// The verdict on a wrong full binary tree: where it first differs and why,
// the likely mistake, and the answer. typed holds the kept bytes of a line
// of size bytes.
void write_tree_verdict(Output &out, const Exercise &exercise, const char *typed, std::size_t kept, std::size_t size);
