"""A model of --practice's sets, written apart from the program: the
generator's rules, from which the scripts know the right answers of a seed's
set (and the answers that known wrong rules give), and with which they hold
the program to making the same set on every platform.

The rules: SplitMix64 from the seed; a number below n is the high 32 bits of
the next output, modulo n, and a number from a to b is a plus one below
b - a + 1; a weighted draw takes a number below the weights' sum and walks
the weights. A difficulty gives the trees' levels and nodes (DIFFICULTIES),
the weight of each number of levels (LEVEL_WEIGHTS) and how many trees of a
set need a 0 inside (INNER_EMPTIES). An exercise draws its levels by their
weights, then its nodes, each number weighted by how many shapes of exactly
those levels it gives; then the shape, every one as likely: at each node the
size of its left subtree, weighted by the shapes of at most the levels left
that it and the right one allow, again until the last level holds a node;
then distinct letters, all capitals but O, drawn in level order without
repeats (a partial Fisher-Yates shuffle); then the question: its kind, one
of KINDS, and what it is asked of: a level from 2 to the tree's last, or a
level, then a node on it from the left (a parent's and a level's question
never of the root). An exercise that breaks a rule of the set with those
before it (RULES) is drawn again from the numbers going on, up to 999
times."""

from typing import Callable, NamedTuple

MASK = (1 << 64) - 1
EXERCISES = 5
# difficulty: (least levels, most levels, least nodes, most nodes)
DIFFICULTIES = {1: (2, 3, 3, 6), 2: (2, 4, 3, 10), 3: (4, 5, 7, 14)}
# difficulty: the weight of each number of levels, from the least on
LEVEL_WEIGHTS = {1: [1, 20], 2: [1, 9, 10], 3: [1, 1]}
# difficulty: how many trees of a set have an empty position inside
INNER_EMPTIES = {1: 3, 2: 4, 3: 3}
# The letters of the nodes: no O, which reads as the empty mark 0.
LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1) if chr(c) != "O"]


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

    def between(self, least: int, most: int) -> int:
        return least + self.below(most - least + 1)

    def weighted(self, least: int, weights: list) -> int:
        """least, least + 1, ..., each as likely as its weight."""
        pick = self.below(sum(weights))
        for i, weight in enumerate(weights):
            if pick < weight:
                return least + i
            pick -= weight
        raise AssertionError("no weight")


def trees_of(levels: int, nodes: int, _memo={}) -> int:
    """How many binary trees of nodes nodes have at most levels levels."""
    if nodes == 0:
        return 1
    if levels == 0:
        return 0
    if (levels, nodes) not in _memo:
        _memo[levels, nodes] = sum(
            trees_of(levels - 1, left) * trees_of(levels - 1, nodes - 1 - left) for left in range(nodes)
        )
    return _memo[levels, nodes]


def node_at(tree: str, p: int):
    return tree[p - 1] if 1 <= p <= len(tree) else None


class Kind(NamedTuple):
    """A kind of question, as the program's table of questions has it."""

    name: str  # as the program names the kind
    of: str  # what it is asked of: "node", "below_root", "level" or "array"
    answer_kind: str  # "position", "number" or "node"
    ask: str  # the text that asks it
    ask_value: Callable  # what fills that text, of the tree t and what is asked a
    answer: Callable  # the right answer, of t and a
    mistakes: dict  # the answer of each known wrong rule, by its name, of t and a
    score_name: str  # what the score calls it; kinds may share one


KINDS = [
    Kind(
        name="level",
        of="below_root",
        answer_kind="number",
        ask="PRACTICE_ASK_LEVEL_FORMAT",
        ask_value=lambda t, a: t[a - 1],
        answer=lambda t, a: a.bit_length(),
        mistakes={"root_level_zero": lambda t, a: a.bit_length() - 1},
        score_name="KIND_LEVEL",
    ),
    Kind(
        name="position",
        of="node",
        answer_kind="position",
        ask="PRACTICE_ASK_POSITION_FORMAT",
        ask_value=lambda t, a: t[a - 1],
        answer=lambda t, a: a,
        mistakes={"zero_based_position": lambda t, a: a - 1},
        score_name="KIND_POSITION",
    ),
    Kind(
        name="parent",
        of="below_root",
        answer_kind="position",
        ask="PRACTICE_ASK_PARENT_FORMAT",
        ask_value=lambda t, a: a,
        answer=lambda t, a: a // 2,
        mistakes={"zero_based_parent": lambda t, a: (a - 1) // 2},
        score_name="KIND_PARENT",
    ),
    Kind(
        name="left_child",
        of="node",
        answer_kind="position",
        ask="PRACTICE_ASK_LEFT_FORMAT",
        ask_value=lambda t, a: a,
        answer=lambda t, a: 2 * a,
        mistakes={"zero_based_left": lambda t, a: 2 * a + 1},
        score_name="KIND_CHILD",
    ),
    Kind(
        name="right_child",
        of="node",
        answer_kind="position",
        ask="PRACTICE_ASK_RIGHT_FORMAT",
        ask_value=lambda t, a: a,
        answer=lambda t, a: 2 * a + 1,
        mistakes={"zero_based_right": lambda t, a: 2 * a + 2, "left_for_right": lambda t, a: 2 * a},
        score_name="KIND_CHILD",
    ),
    Kind(
        name="node",
        of="node",
        answer_kind="node",
        ask="PRACTICE_ASK_NODE_FORMAT",
        ask_value=lambda t, a: a,
        answer=lambda t, a: t[a - 1],
        mistakes={"zero_based_node": lambda t, a: node_at(t, a + 1)},
        score_name="KIND_NODE",
    ),
    Kind(
        name="level_first",
        of="level",
        answer_kind="number",
        ask="PRACTICE_ASK_LEVEL_FIRST_FORMAT",
        ask_value=lambda t, a: a,
        answer=lambda t, a: 2 ** (a - 1),
        mistakes={"last_for_first": lambda t, a: 2**a - 1, "root_level_zero": lambda t, a: 2**a},
        score_name="KIND_LEVEL_POSITIONS",
    ),
    Kind(
        name="level_last",
        of="level",
        answer_kind="number",
        ask="PRACTICE_ASK_LEVEL_LAST_FORMAT",
        ask_value=lambda t, a: a,
        answer=lambda t, a: 2**a - 1,
        mistakes={
            "first_for_last": lambda t, a: 2 ** (a - 1),
            "next_level_first": lambda t, a: 2**a,
            "root_level_zero": lambda t, a: 2 ** (a + 1) - 1,
        },
        score_name="KIND_LEVEL_POSITIONS",
    ),
    Kind(
        name="positions",
        of="level",
        answer_kind="number",
        ask="PRACTICE_ASK_POSITIONS_FORMAT",
        ask_value=lambda t, a: a,
        answer=lambda t, a: 2**a - 1,
        mistakes={"power_of_two": lambda t, a: 2**a, "last_level_only": lambda t, a: 2 ** (a - 1)},
        score_name="KIND_POSITIONS",
    ),
    Kind(
        name="index",
        of="node",
        answer_kind="number",
        ask="PRACTICE_ASK_INDEX_FORMAT",
        ask_value=lambda t, a: t[a - 1],
        answer=lambda t, a: a - 1,
        mistakes={"position_for_index": lambda t, a: a},
        score_name="KIND_INDEX",
    ),
    # Of an array of its own: t is that array, a the position of its node
    # whose parent position is empty, 0 when there is none.
    Kind(
        name="valid",
        of="array",
        answer_kind="node",
        ask="PRACTICE_ASK_VALID_FORMAT",
        ask_value=lambda t, a: t,
        answer=lambda t, a: t[a - 1] if a else "0",
        mistakes={},
        score_name="KIND_VALID",
    ),
]


def has_inner_empty(tree: str) -> bool:
    """An empty position before the last node in level order."""
    return "0" in tree.rstrip("0")


def shape(tree: str) -> str:
    return "".join("0" if c == "0" else "X" for c in tree)


def on_root(e: dict) -> bool:
    """A question asked of the root, or answered by it."""
    return e["of"] not in ("level", "array") and (
        e["asked"] == 1 or (e["answer_kind"] == "position" and e["answer"] == 1)
    )


# Each rule of a set: whether the next exercise may join those made so far.
RULES = {
    "at most one tree of 2 levels": lambda made, e: e["levels"] != 2 or all(m["levels"] != 2 for m in made),
    "enough trees with an empty position inside": lambda made, e: has_inner_empty(e["tree"])
    or sum(has_inner_empty(m["tree"]) for m in made) + EXERCISES - len(made) - 1 >= INNER_EMPTIES[e["difficulty"]],
    "no two trees of one shape": lambda made, e: all(shape(m["tree"]) != shape(e["tree"]) for m in made),
    "at most one question on the root": lambda made, e: not on_root(e) or not any(on_root(m) for m in made),
    "no question twice": lambda made, e: all(m["ask"] != e["ask"] for m in made),
}


def grown(random: Random, levels: int, nodes: int) -> list:
    """Which positions hold a node: a tree of at most levels levels drawn
    with every shape as likely (the size of the left subtree first, by the
    shapes each size leaves), again until its last level holds a node."""
    size = 2**levels - 1

    def grow(held, p, depth, n):
        if n:
            held[p] = True
            pick = random.below(trees_of(depth, n))
            left = 0
            while pick >= trees_of(depth - 1, left) * trees_of(depth - 1, n - 1 - left):
                pick -= trees_of(depth - 1, left) * trees_of(depth - 1, n - 1 - left)
                left += 1
            grow(held, 2 * p, depth - 1, left)
            grow(held, 2 * p + 1, depth - 1, n - 1 - left)

    while True:
        held = [False] * (size + 1)
        grow(held, 1, levels, nodes)
        if any(held[2 ** (levels - 1) :]):
            return held


def lettered(random: Random, held: list) -> str:
    """Distinct capital letters in level order at the positions held."""
    letters = list(LETTERS)
    tree, drawn = ["0"] * len(held), 0
    for q in range(1, len(held)):
        if held[q]:
            pick = random.between(drawn, len(letters) - 1)
            letters[drawn], letters[pick] = letters[pick], letters[drawn]
            tree[q] = letters[drawn]
            drawn += 1
    return "".join(tree[1:])


def array_of_its_own(random: Random) -> tuple:
    """The array a question on a tree's validity shows: three levels of 3
    to 5 nodes, then, when some position of level 3 has an empty parent, a
    node more at one of them; and that node's position, 0 for none."""
    held = grown(random, 3, random.between(3, 5))
    orphans = [q for q in range(4, 8) if not held[q // 2]]
    orphan = 0
    if orphans:
        orphan = orphans[random.below(len(orphans))]
        held[orphan] = True
    return lettered(random, held), orphan


def exercise(random: Random, difficulty: int) -> dict:
    least_levels, most_levels, least_nodes, most_nodes = DIFFICULTIES[difficulty]
    levels = random.weighted(least_levels, LEVEL_WEIGHTS[difficulty])
    least, most = max(least_nodes, levels), min(most_nodes, 2**levels - 1)
    shapes = [trees_of(levels, n) - trees_of(levels - 1, n) for n in range(least, most + 1)]
    nodes = random.weighted(least, shapes)
    held = grown(random, levels, nodes)
    tree = lettered(random, held)
    kind = KINDS[random.below(len(KINDS))]
    of = kind.of
    about = tree
    if of == "level":
        asked = 2 + random.below(levels - 1)
    elif of == "array":
        about, asked = array_of_its_own(random)
    else:
        top = 2 if of == "below_root" else 1
        level = top + random.below(levels - top + 1)
        on_level = [q for q in range(2 ** (level - 1), 2**level) if held[q]]
        asked = on_level[random.below(len(on_level))]
    return {
        "difficulty": difficulty,
        "levels": levels,
        "nodes": nodes,
        "tree": tree,
        "kind": kind.name,
        "asked": asked,
        "of": of,
        "value": tree[asked - 1] if of not in ("level", "array") else None,
        "answer_kind": kind.answer_kind,
        "ask": (kind.ask, (kind.ask_value(about, asked),)),
        "answer": kind.answer(about, asked),
        "mistakes": {name: wrong(about, asked) for name, wrong in kind.mistakes.items()},
        "score_name": kind.score_name,
    }


def exercises(seed: int, count: int = EXERCISES, difficulty: int = 2) -> list:
    random = Random(seed)
    made = []
    while len(made) < count:
        e = exercise(random, difficulty)
        for _ in range(999):
            if all(rule(made, e) for rule in RULES.values()):
                break
            e = exercise(random, difficulty)
        made.append(e)
    return made


def known_mistakes(e: dict) -> list:
    """The answers of the wrong rules a student is known to follow on an
    exercise, as (name, answer) pairs: its kind's own, then the node given
    for a position (where one is), or for a node its position or its letter
    in the other case."""
    rules = list(e["mistakes"].items())
    if e["answer_kind"] == "position" and e["answer"] <= len(e["tree"]) and e["tree"][e["answer"] - 1] != "0":
        rules.append(("node_for_position", e["tree"][e["answer"] - 1]))
    if e["answer_kind"] == "node":
        rules.append(("position_for_node", e["asked"]))
        if e["answer"].isalpha():
            rules.append(("node_case", e["answer"].lower()))
    return rules


# The names of every known wrong rule.
MISTAKE_NAMES = sorted(
    {name for kind in KINDS for name in kind.mistakes} | {"node_for_position", "position_for_node", "node_case"}
)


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


def traversal(tree: str, order: str, p: int = 1, zeros: bool = False) -> str:
    """The nodes in preorder, inorder or postorder; with zeros, every
    position of the levels, the empty ones as 0."""
    if p > len(tree) or (tree[p - 1] == "0" and not zeros):
        return ""
    left, right = traversal(tree, order, 2 * p, zeros), traversal(tree, order, 2 * p + 1, zeros)
    here = tree[p - 1]
    return {"preorder": here + left + right, "inorder": left + here + right, "postorder": left + right + here}[order]


if __name__ == "__main__":
    import sys

    for e in exercises(int(sys.argv[1]), difficulty=int(sys.argv[2]) if len(sys.argv) > 2 else 2):
        print(e["tree"], e["kind"], e["asked"], e["answer"])
