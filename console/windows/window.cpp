#include <windows.h>

#include <cstring>

#include "console.h"
#include "console_handle.h"

// The console window on Windows: after a double-click the program has it to
// itself, and it closes when the program ends.

namespace {

// How long after a key an Enter is the habit of pressing Enter after
// every key, not a wish to close: students' come 50 to 250 ms after it,
// and one who reads what the key showed takes longer.
constexpr ULONGLONG HABITUAL_ENTER_MS = 700;

// When wait_for_key last returned a key.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set by one wait, read by the next skip
ULONGLONG key_taken_at = 0;

// The run's exit status while the window is held open for Enter.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): read by the Ctrl-C handler
int held_exit_status = 0;

// At the hold the run is over: a break or the window's closing ends it
// with the run's own status, not the break's.
BOOL WINAPI close_with_run_status(DWORD /*event*/)
{
    ExitProcess(static_cast<UINT>(held_exit_status));
}

// The key a key-down event names: '\n' for Enter, an upper-case letter,
// or 0 for any other.
char key_of(const INPUT_RECORD &record)
{
    // The event is a union that EventType tells. NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
    const KEY_EVENT_RECORD &key = record.Event.KeyEvent;
    if (record.EventType != KEY_EVENT || key.bKeyDown == 0) {
        return 0;
    }
    if (key.wVirtualKeyCode == VK_RETURN) {
        return '\n';
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): the key's character, as typed
    const wchar_t typed = key.uChar.UnicodeChar;
    if (typed >= L'a' && typed <= L'z') {
        return static_cast<char>(typed - L'a' + 'A');
    }
    if (typed >= L'A' && typed <= L'Z') {
        return static_cast<char>(typed);
    }
    return 0;
}

}  // namespace

EndOfInputKeys end_of_input_keys()
{
    return EndOfInputKeys::ctrl_z_enter;
}

bool console_can_hold()
{
    return console_handle(stdin) != nullptr && console_handle(stdout) != nullptr;
}

bool console_closes_with_program()
{
    DWORD processes[2];
    return console_can_hold() && GetConsoleProcessList(processes, 2) == 1;
}

namespace {

char key_at_the_hold(const char *keys)
{
    HANDLE console = console_handle(stdin);
    (void)FlushConsoleInputBuffer(console);
    INPUT_RECORD record;
    DWORD read = 0;
    while (ReadConsoleInputW(console, &record, 1, &read) != 0 && read == 1) {
        const char key = key_of(record);
        if (key == '\n' || (key != 0 && std::strchr(keys, key) != nullptr)) {
            key_taken_at = GetTickCount64();
            return key;
        }
    }
    return '\n';  // the console is gone: nothing is left to wait for
}

}  // namespace

// The run's status holds for the wait alone: a dialogue that a key begins
// again is broken off by Ctrl-C as any dialogue is.
char wait_for_key(const char *keys, int exit_status)
{
    held_exit_status = exit_status;
    (void)SetConsoleCtrlHandler(close_with_run_status, TRUE);
    const char key = key_at_the_hold(keys);
    (void)SetConsoleCtrlHandler(close_with_run_status, FALSE);
    return key;
}

bool skip_enter_after_key()
{
    HANDLE console = console_handle(stdin);
    for (;;) {
        const ULONGLONG since = GetTickCount64() - key_taken_at;
        if (since >= HABITUAL_ENTER_MS ||
            WaitForSingleObject(console, static_cast<DWORD>(HABITUAL_ENTER_MS - since)) != WAIT_OBJECT_0) {
            return false;
        }
        INPUT_RECORD record;
        DWORD read = 0;
        if (PeekConsoleInputW(console, &record, 1, &read) == 0 || read != 1) {
            return false;
        }
        const char key = key_of(record);
        if (key != 0 && key != '\n') {
            return false;  // another key: the next wait takes it
        }
        (void)ReadConsoleInputW(console, &record, 1, &read);  // a key's release, or the Enter itself
        if (key == '\n') {
            return true;
        }
    }
}
