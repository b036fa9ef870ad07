#pragma once

#include <cstdio>
#include <string>

#include "console.h"

// The adapter: the bytes of a C stream, read as standard input would be.
void bytes_from_file(ByteSource &source, std::FILE *file);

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

    // What the source has taken from the stream and nobody has read yet, as
    // it would be read: each CR LF one line end.
    [[nodiscard]] std::string unread() const
    {
        std::string text;
        for (std::size_t i = source_.next; i < source_.end; ++i) {
            const bool joined = source_.bytes[i] == '\r' && i + 1 < source_.end && source_.bytes[i + 1] == '\n';
            if (!joined) {
                text += source_.bytes[i];
            }
        }
        return text;
    }

private:
    ByteSource source_{};
};
