#pragma once

#include <cstdint>
#include <cstdio>

#include "record/status.h"

// --sheet: the set that seed and difficulty make, as a worksheet a teacher
// prints: one self-contained HTML page in UTF-8 for A4 portrait, needing no
// network and no script, with each exercise's tree drawn as an SVG picture
// and a box for each answer, then the key on a page of its own. The same
// bytes on every platform. For a range of seeds, first to last, one sheet
// after another in the one page, each its two pages.
// Which pages each sheet has: its exercises and its key, or one of them,
// to print the students' and the teacher's apart.
enum class SheetPages { both, exercises, key };

RunResult write_sheets(std::FILE *out, std::uint32_t first, std::uint32_t last, int difficulty,
                       SheetPages pages = SheetPages::both);
