#pragma once

#include <cstdio>
#include <string>

// Standard C temporary files stand in for the console in tests; they behave
// as stdin and stdout do but for being terminals.
inline std::FILE *input_stream(const std::string &bytes)
{
    std::FILE *stream = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    return stream;
}

inline std::string contents_of(std::FILE *stream)
{
    std::fflush(stream);
    std::rewind(stream);
    std::string bytes;
    for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}

// What remains unread in a stream.
inline std::string rest_of(std::FILE *stream)
{
    std::string bytes;
    for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}
