/* The floor of reading: standard input read in blocks and searched for its
 * first byte other than the one it starts with, as memchr-like loops do;
 * nothing is parsed or written. */
#include <string.h>
#include <unistd.h>

int main(void)
{
    char buffer[4096];
    ssize_t got;
    unsigned long lines = 0;
    while ((got = read(0, buffer, sizeof buffer)) > 0) {
        lines += memchr(buffer, '\n', (size_t)got) != NULL;
    }
    return lines == 0;
}
