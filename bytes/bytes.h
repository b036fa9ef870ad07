#pragma once

#include <cstddef>

// Bytes compared and texts measured in plain loops, for the few bytes the
// program compares at a time: the standard algorithms and <cstring> on
// bytes are calls to the C library's memcmp and strlen, each an import
// that the loader looks up at every start.

// Whether the size bytes at a and at b are the same.
inline bool same_bytes(const char *a, const char *b, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// The bytes of a NUL-terminated text before its NUL.
inline std::size_t text_length(const char *text)
{
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}

// Whether a NUL-terminated text begins with prefix, NUL-terminated too.
inline bool text_starts_with(const char *text, const char *prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix) {
        if (*text != *prefix) {
            return false;
        }
    }
    return true;
}

// Whether two NUL-terminated texts are the same.
inline bool same_text(const char *a, const char *b)
{
    for (; *a == *b; ++a, ++b) {
        if (*a == '\0') {
            return true;
        }
    }
    return false;
}
