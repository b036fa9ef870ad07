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

// A stream that refuses every write, as a full disk does: a file of the
// test's own, open for reading only, removed when the test is done.
class RefusingStream {
public:
    explicit RefusingStream(const char *path) : path_(path), stream_(open_read_only(path)) {}

    RefusingStream(const RefusingStream &) = delete;
    RefusingStream &operator=(const RefusingStream &) = delete;
    RefusingStream(RefusingStream &&) = delete;
    RefusingStream &operator=(RefusingStream &&) = delete;

    ~RefusingStream()
    {
        std::fclose(stream_);
        std::remove(path_);
    }

    [[nodiscard]] std::FILE *stream() const
    {
        return stream_;
    }

private:
    // The file is made empty first, so that opening it for reading finds it.
    static std::FILE *open_read_only(const char *path)
    {
        std::fclose(std::fopen(path, "w"));
        return std::fopen(path, "r");
    }

    const char *path_;
    std::FILE *stream_;
};
