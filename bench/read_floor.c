/* The floor of reading: standard input read in blocks of the size the
 * program's own buffer takes, and nothing done with a byte; what any
 * reader of the input pays before it looks at one. */
#include <unistd.h>

int main(void)
{
    char buffer[4096];
    ssize_t got;
    unsigned long total = 0;
    while ((got = read(0, buffer, sizeof buffer)) > 0) {
        total += (unsigned long)got;
    }
    return total == 0;
}
