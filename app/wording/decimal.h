#pragma once

#include <cstdint>

// A count in decimal, however long the line it counts: an int would wrap
// after 2 GB, and the formats' own conversions for 64 bits differ by system.
struct Decimal {
    char digits[24];
};

Decimal decimal_of(std::uint64_t count);
