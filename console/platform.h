#pragma once

// What each platform provides: every function here is defined once in each
// platform folder (posix/, windows/; WASI takes posix/ but for wasi/, the
// little it lacks), which CMake chooses; nothing else in the layer differs
// between platforms. Included by console.h, whose types
// these name; the layer's users include console.h.

#include <cstddef>
#include <cstdio>

struct ByteSource;
struct Output;

// The start of a run.

// The languages the program speaks: Chinese, its own and the dialogue's as
// specified, and English.
enum class Language { chinese, english };

// The language of the person at this machine: on POSIX the locale's
// messages language as gettext reads it (LANGUAGE, then LC_ALL, LC_MESSAGES
// and LANG); at Windows the user's interface language. English for
// English, Chinese for any other and for the C or POSIX locale.
Language user_language();

// Sets up the standard output streams for one run: text streams, so that a
// written '\n' becomes the platform's line end; a closed pipe seen as a
// failed write. Nothing of a console's own state is changed.
void prepare_console();

// Input.

// How a person ends the input at a terminal: Ctrl+Z then Enter at a
// Windows console, Ctrl+D at a POSIX terminal, a button of the web page
// that runs the WebAssembly module.
enum class EndOfInputKeys { ctrl_z_enter, ctrl_d, end_button };
EndOfInputKeys end_of_input_keys();

// Standard input: input that is not ready yet is waited for, a terminal's
// typed UTF-8 and a Windows console's UTF-16 arrive as GBK. nullptr, with
// errno set, when it cannot be set up.
ByteSource *console_input();

// Whether a C stream is a terminal or a console.
bool is_terminal_stream(std::FILE *stream);

// The command line's argument at index as its user typed it, in GBK: from
// the locale's encoding on POSIX, from the wide command line on Windows,
// where argv is in the ANSI code page; '?' for a character GBK lacks. An
// index of 0 names no place: the argument's own bytes are taken as GBK on
// Windows. Returns the bytes written, at most size.
std::size_t argument_in_gbk(int index, const char *argument, char *gbk, std::size_t size);

// The console window, where one closes with the program.

// Whether input and output are a console where a key can be waited for,
// as a Windows console is; never so elsewhere.
bool console_can_hold();

// Whether the program has its console to itself, as after a double-click
// on Windows, where the window closes the moment the program ends; input
// and output are that console. Never so elsewhere.
bool console_closes_with_program();

// Waits at that console for Enter, returned as '\n', or for one of the
// upper-case letters in keys, typed in either case and returned in upper
// case; other keys are ignored, and what was typed before is set aside. The
// wait is only to close the window or show a view: Ctrl-C, Ctrl-Break or
// closing it there ends the program with exit_status, the run's own; once
// a key is taken they act again as in any run.
char wait_for_key(const char *keys, int exit_status);

// Takes the Enter that a student presses out of habit right after a key at
// that console, when one comes within a moment of the key wait_for_key
// last returned; false when none came (another key is left for the next
// wait).
bool skip_enter_after_key();

// Output.

// Asks once how text written to stream is shown.
Output output_to(std::FILE *stream);

// The same for the program's own messages and help, which follow the
// locale's encoding on a POSIX pipe or file too (UTF-8 under a UTF-8
// locale), as command-line programs' messages do; the dialogue's output
// stays GBK there.
Output messages_to(std::FILE *stream);

// The same for a document the program makes for other programs to read
// (the practice's worksheet): what is written reaches the stream byte for
// byte on every platform, no line end translated and nothing converted,
// whether the stream is a file, a pipe or a terminal.
Output document_to(std::FILE *stream);

// Flushes a C stream: 0, or the reason (an errno value) that a write
// through it failed, now or before. On Windows the reason comes from the
// system's own error, which the C runtime maps too coarsely: a closed pipe
// would read as an invalid argument.
int flush_stream(std::FILE *stream);

// Writes GBK text in the form its reader sees. Each call is converted on its
// own, so a lone byte never joins a character with the text after it.
void write_text(Output &out, const char *gbk, std::size_t size);

// Writes bytes that form no character where they stand (half of a character
// whose other half lies elsewhere): a translating terminal shows each as
// U+FFFD, and pipes and files get the bytes.
void write_stray_bytes(Output &out, const char *bytes, std::size_t size);

// Moves a terminal to the start of a fresh line unless it is there already,
// so that a message does not run on from a prompt.
void begin_line(Output &out);

// Before an answer: moves a terminal to a fresh line when what was typed
// last is still on its line, ended by Ctrl-D rather than Enter.
void end_typed_line(Output &out);
