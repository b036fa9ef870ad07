/* The same dialogue written the plain way, with scanf, getchar and printf:
   the yardstick that bench/cost.py measures level_query against. It checks
   nothing, as such a program would not. cost.py defines its texts, the
   program's own in GBK. */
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

    printf(PROMPT_NODE_COUNT);
    scanf("%d%*c", &node_count);
    printf(PROMPT_TREE);
    for (; nodes < node_count && start < 64; start *= 2) {
        for (int p = start; p < 2 * start; ++p) {
            scanf("%c", &tree[p]);
            nodes += tree[p] != '0';
        }
    }
    size = start - 1;
    getchar();
    printf(PROMPT_VALUE);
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
    printf(RESULT_FORMAT, value, level);
    return 0;
}
