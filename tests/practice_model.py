"""A model of --practice's exercises, written apart from the program: the
generator's rules, from which the scripts know the right answers of a seed's
set, and with which they hold the program to making the same set on every
platform.

The rules: SplitMix64 from the seed; a number below n is the high 32 bits of
the next output, modulo n. An exercise draws its levels (2 to 4), then its
nodes (at least 3 and the levels, at most 10 and what the levels hold); a
path from the root down to the last level, each step left or right; then
each further node at a random empty position under a node, the candidates in
level order; then distinct capital letters, drawn in level order from the
26 without repeats (a partial Fisher-Yates shuffle); then the question: its
kind of five, and the node it is about, in level order, a parent's question
never about the root."""

MASK = (1 << 64) - 1
KINDS = ["level", "position", "parent", "left_child", "right_child"]


class Random:
    def __init__(self, seed: int):
        self.state = seed

    def below(self, bound: int) -> int:
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        z ^= z >> 31
        return (z >> 32) % bound


def exercise(random: Random) -> dict:
    levels = 2 + random.below(3)
    least, most = max(3, levels), min(10, 2**levels - 1)
    nodes = least + random.below(most - least + 1)
    size = 2**levels - 1
    held = [False] * (size + 1)
    p = 1
    held[p] = True
    for _ in range(2, levels + 1):
        p = 2 * p + random.below(2)
        held[p] = True
    for _ in range(levels, nodes):
        free = [q for q in range(2, size + 1) if not held[q] and held[q // 2]]
        held[free[random.below(len(free))]] = True
    letters = [chr(ord("A") + i) for i in range(26)]
    tree, drawn = ["0"] * (size + 1), 0
    for q in range(1, size + 1):
        if held[q]:
            pick = drawn + random.below(26 - drawn)
            letters[drawn], letters[pick] = letters[pick], letters[drawn]
            tree[q] = letters[drawn]
            drawn += 1
    kind = KINDS[random.below(5)]
    first = 1 if kind == "parent" else 0
    positions = [q for q in range(1, size + 1) if held[q]]
    asked = positions[first + random.below(nodes - first)]
    answer = {
        "level": asked.bit_length(),
        "position": asked,
        "parent": asked // 2,
        "left_child": 2 * asked,
        "right_child": 2 * asked + 1,
    }[kind]
    return {
        "levels": levels,
        "nodes": nodes,
        "tree": "".join(tree[1:]),
        "kind": kind,
        "asked": asked,
        "value": tree[asked],
        "answer": answer,
    }


def exercises(seed: int, count: int = 5) -> list:
    random = Random(seed)
    return [exercise(random) for _ in range(count)]


def why(tree: str, p: int) -> list:
    """What a position holds and why, as (text name, values) pairs of
    app/texts/texts.txt: the root, or a child of its parent, with what the parent
    is."""
    if p == 1:
        return [("PRACTICE_WHY_ROOT_FORMAT", (tree[0],))]
    parent = p // 2
    side = (
        ("PRACTICE_WHY_LEFT_FORMAT", (p, parent, parent))
        if p % 2 == 0
        else ("PRACTICE_WHY_RIGHT_FORMAT", (p, parent, parent))
    )
    child = "左孩子" if p % 2 == 0 else "右孩子"  # the words written again, as the oracle
    if tree[parent - 1] == "0":
        return [side, ("PRACTICE_WHY_EMPTY_PARENT_FORMAT", (parent,))]
    if tree[p - 1] == "0":
        return [side, ("PRACTICE_WHY_NO_CHILD_FORMAT", (tree[parent - 1], child))]
    return [side, ("PRACTICE_WHY_NODE_FORMAT", (tree[parent - 1], child, tree[p - 1]))]
