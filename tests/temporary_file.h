#pragma once

#include <cstdio>
#include <string>

// A standard C temporary file standing in for a console stream: it behaves
// as stdin and stdout do but for being a terminal, and is closed when the
// test is done with it.
class TemporaryFile {
public:
    TemporaryFile() : stream_(std::tmpfile()) {}

    // A file holding bytes, to be read from its start.
    explicit TemporaryFile(const std::string &bytes) : TemporaryFile()
    {
        std::fwrite(bytes.data(), 1, bytes.size(), stream_);
        std::rewind(stream_);
    }

    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    TemporaryFile(TemporaryFile &&) = delete;
    TemporaryFile &operator=(TemporaryFile &&) = delete;

    ~TemporaryFile()
    {
        std::fclose(stream_);
    }

    [[nodiscard]] std::FILE *stream() const
    {
        return stream_;
    }

    // Everything written to the file.
    [[nodiscard]] std::string contents() const
    {
        std::fflush(stream_);
        std::rewind(stream_);
        return rest();
    }

    // What is still unread.
    [[nodiscard]] std::string rest() const
    {
        std::string bytes;
        for (int c = std::getc(stream_); c != EOF; c = std::getc(stream_)) {
            bytes.push_back(static_cast<char>(c));
        }
        return bytes;
    }

private:
    std::FILE *stream_;
};
