/* The same dialogue written the plain way, with scanf, getchar and printf:
   the yardstick that bench/cost.py measures level_query against. It checks
   nothing, as such a program would not. */
#include <stdio.h>

int main(void)
{
    char tree[100];
    int node_count = 0;
    int nodes = 0;
    int start = 1;
    int size;
    int level = -1;
    int depth = 0;
    char value = 0;

    printf("\xca\xe4\xc8\xeb\xca\xb5\xbc\xca\xbd\xe1\xb5\xe3\xb8\xf6\xca\xfd:");
    scanf("%d%*c", &node_count);
    printf("\xca\xe4\xc8\xeb\xb6\xd4\xd3\xa6\xb5\xc4\xc2\xfa\xb6\xfe\xb2\xe6\xca\xf7: ");
    for (; nodes < node_count && start < 64; start *= 2) {
        for (int p = start; p < 2 * start; ++p) {
            scanf("%c", &tree[p]);
            nodes += tree[p] != '0';
        }
    }
    size = start - 1;
    getchar();
    printf("\xca\xe4\xc8\xeb\xbd\xe1\xb5\xe3\xd6\xb5:");
    scanf("%c", &value);
    for (start = 1; start <= size && level < 0; start *= 2) {
        ++depth;
        for (int p = start; p < 2 * start; ++p) {
            if (tree[p] == value) {
                level = depth;
                break;
            }
        }
    }
    printf("%c\xd4\xda\xb5\xda%d\xb2\xe3\n", value, level);
    return 0;
}
