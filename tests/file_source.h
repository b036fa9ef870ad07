#pragma once

#include <cstdio>
#include <string>

#include "console.h"

// The bytes of a C stream as the dialogue reads standard input: a file
// holding a case, or a pseudo-terminal standing in for a person's.
class FileSource {
public:
    explicit FileSource(std::FILE *file)
    {
        bytes_from_file(source_, file);
    }

    operator ByteSource &()  // NOLINT(google-explicit-constructor): read where the dialogue takes its source
    {
        return source_;
    }

    // What the source has taken from the stream and nobody has read yet.
    [[nodiscard]] std::string unread() const
    {
        return std::string(source_.bytes + source_.next, source_.bytes + source_.end) +
               std::string(source_.held_cr ? 1 : 0, '\r');
    }

private:
    ByteSource source_{};
};
