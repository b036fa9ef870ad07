/*
 * Gathers the digits lowest first, then reverses them: 120 leaves the loop as 021.
 */
#include "decimal.h"

#include <algorithm>
#include <cstddef>

Decimal decimal_of(std::uint64_t count)
{
    char reversed[24];
    std::size_t length = 0;
    do {
        reversed[length++] = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count > 0);
    // Zeroed, so the at most 20 digits end in NUL.
    Decimal decimal{};
    std::reverse_copy(reversed, reversed + length, decimal.digits);
    return decimal;
}
