// Runs a program on this console and tells the console's code pages before
// and after it, and how it ended, so that a test sees what the program left
// behind, also after Ctrl-C.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Ctrl-C is for the program under test; the probe lives on to report.
BOOL WINAPI outlive_break(DWORD /*event*/)
{
    return TRUE;
}

void show_code_pages(const char *when)
{
    std::printf("%s: input %u output %u\n", when, GetConsoleCP(), GetConsoleOutputCP());
    (void)std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: console_probe PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    // The program's command line: its arguments hold no blanks.
    std::string command = argv[1];
    for (int i = 2; i < argc; ++i) {
        command += std::string(" ") + argv[i];
    }
    (void)SetConsoleCtrlHandler(outlive_break, TRUE);
    show_code_pages("before");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) ==
        0) {
        std::fprintf(stderr, "console_probe: cannot start %s\n", argv[1]);
        return 2;
    }
    (void)WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    (void)GetExitCodeProcess(process.hProcess, &status);
    show_code_pages("after");
    std::printf("exit %lu\n", status);
    return 0;
}
