#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A pseudo-terminal, POSIX only: its terminal end as a stream the dialogue
// reads or writes, as a person's terminal, and its other end for the test
// to type into and to read what the screen got.
class PseudoTerminal {
public:
    PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            const int terminal = open(ptsname(master_), O_RDWR | O_NOCTTY);  // NOLINT(concurrency-mt-unsafe)
            stream_ = terminal >= 0 ? fdopen(terminal, "r+") : nullptr;
        }
        (void)fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;
    PseudoTerminal(PseudoTerminal &&) = delete;
    PseudoTerminal &operator=(PseudoTerminal &&) = delete;
    ~PseudoTerminal()
    {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        close(master_);
    }

    [[nodiscard]] std::FILE *stream() const
    {
        return stream_;
    }

    // Types keys, as a person at the terminal.
    void type(const std::string &keys) const
    {
        (void)write(master_, keys.data(), keys.size());
    }

    // What the screen got so far, typing echoed included.
    [[nodiscard]] std::string screen() const
    {
        std::fflush(stream_);
        std::string shown;
        char chunk[4096];
        for (ssize_t got = read(master_, chunk, sizeof chunk); got > 0; got = read(master_, chunk, sizeof chunk)) {
            shown.append(chunk, static_cast<std::size_t>(got));
        }
        return shown;
    }

private:
    int master_;
    std::FILE *stream_ = nullptr;
};
