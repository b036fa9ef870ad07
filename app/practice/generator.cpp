#include <algorithm>
#include <numeric>

#include "bytes.h"
#include "practice/practice.h"
#include "practice/questions.h"

namespace {

// The trees of one difficulty, and what its sets hold.
struct Difficulty {
    int least_levels;            ///< the fewest levels a tree has
    int most_levels;             ///< the most
    int least_nodes;             ///< the fewest nodes
    int most_nodes;              ///< the most
    int level_weights[3];        ///< how often each number of levels is drawn, from least_levels on
    int inner_empties_at_least;  ///< the trees of a set that need a 0 typed inside the line
};

constexpr Difficulty DIFFICULTIES[] = {
    // A first lesson: a 2-level tree can only be the full one of 3 nodes,
    // and 20 shapes have 3 levels, so each shape is as likely.
    {2, 3, 3, 6, {1, 20, 0}, 3},
    {2, 4, 3, 10, {1, 9, 10}, 4},  // the default
    {4, 5, 7, 14, {1, 1, 0}, 3},   // an exam: five levels still fit 80 columns drawn
};

// Capital letters, but O, which reads as the empty mark 0.
constexpr char LETTERS[] = "ABCDEFGHIJKLMNPQRSTUVWXYZ";
constexpr int LETTER_COUNT = static_cast<int>(sizeof LETTERS - 1);
constexpr int ARRAY_LEVELS = 3;
constexpr int ARRAY_LEAST_NODES = 3;
constexpr int ARRAY_MOST_NODES = 5;
constexpr int TWO_LEVEL_TREES_AT_MOST = 1;
constexpr int ROOT_QUESTIONS_AT_MOST = 1;
constexpr int DRAWS_AT_MOST = 1000;  // the rules are always met long before
constexpr int MOST_LEVELS = 5;
constexpr int MOST_NODES = 14;  // the most of any difficulty

std::uint64_t next_random(PracticeRandom &random)
{
    std::uint64_t z = random.state += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

int between(PracticeRandom &random, int least, int most)
{
    return least + static_cast<int>(random_below(random, static_cast<std::uint32_t>(most - least + 1)));
}

// How many shapes of binary tree have at most h levels and n nodes, for
// drawing one shape of them all with the same chance.
struct ShapeCounts {
    std::uint32_t of[MOST_LEVELS + 1][MOST_NODES + 1];
};

constexpr ShapeCounts count_shapes()
{
    ShapeCounts counts{};
    for (int h = 0; h <= MOST_LEVELS; ++h) {
        counts.of[h][0] = 1;
        for (int n = 1; h > 0 && n <= MOST_NODES; ++n) {
            for (int left = 0; left < n; ++left) {
                counts.of[h][n] += counts.of[h - 1][left] * counts.of[h - 1][n - 1 - left];
            }
        }
    }
    return counts;
}

constexpr ShapeCounts SHAPES = count_shapes();

// The shapes of exactly h levels and n nodes.
std::uint32_t shapes_of(int h, int n)
{
    return SHAPES.of[h][n] - SHAPES.of[h - 1][n];
}

// One of the shapes of at most h levels and n nodes under position p, each
// as likely: the left subtree's size drawn by how many shapes each leaves.
void grow_under(PracticeRandom &random, SeqTree &tree, int p, int h, int n)
{
    if (n == 0) {
        return;
    }
    tree[p] = 'X';
    auto pick = random_below(random, SHAPES.of[h][n]);
    int left = 0;
    while (pick >= SHAPES.of[h - 1][left] * SHAPES.of[h - 1][n - 1 - left]) {
        pick -= SHAPES.of[h - 1][left] * SHAPES.of[h - 1][n - 1 - left];
        ++left;
    }
    grow_under(random, tree, 2 * p, h - 1, left);
    grow_under(random, tree, 2 * p + 1, h - 1, n - 1 - left);
}

bool holds_a_node_on(const SeqTree &tree, int level)
{
    for (int p = seqtree_level_first(level); p <= seqtree_level_last(level); ++p) {
        if (seqtree_holds_node(tree, p)) {
            return true;
        }
    }
    return false;
}

// The shape: one of those of its levels and nodes, each as likely, drawn
// again until its last level holds a node; each node marked, for now, by a
// letter the values then replace.
void grow_shape(PracticeRandom &random, Exercise &exercise)
{
    do {
        seqtree_set_empty(exercise.tree, exercise.levels);
        grow_under(random, exercise.tree, 1, exercise.levels, exercise.nodes);
    } while (!holds_a_node_on(exercise.tree, exercise.levels));
}

// Distinct letters in level order, drawn without repeats.
void give_values(PracticeRandom &random, Exercise &exercise)
{
    char letters[LETTER_COUNT];
    std::copy(LETTERS, LETTERS + LETTER_COUNT, letters);
    int drawn = 0;
    for (int p = 1; p <= seqtree_stored_size(exercise.tree); ++p) {
        if (seqtree_holds_node(exercise.tree, p)) {
            const int pick = between(random, drawn, LETTER_COUNT - 1);
            std::swap(letters[drawn], letters[pick]);
            exercise.tree[p] = letters[drawn++];
        }
    }
}

// The array of a question on whether an array is a tree: a tree of three
// levels and 3 to 5 nodes, drawn as the exercises' trees are, then, when
// there is room, one node more where its parent position is empty; the
// letters given last, to every node alike.
void draw_array(PracticeRandom &random, Exercise &exercise)
{
    Exercise drawn{};
    drawn.levels = ARRAY_LEVELS;
    drawn.nodes = between(random, ARRAY_LEAST_NODES, ARRAY_MOST_NODES);
    grow_shape(random, drawn);
    int orphans[SEQTREE_CAPACITY];
    int count = 0;
    for (int p = 4; p <= seqtree_stored_size(drawn.tree); ++p) {
        if (!seqtree_holds_node(drawn.tree, p / 2)) {
            orphans[count++] = p;
        }
    }
    exercise.asked = 0;
    if (count > 0) {
        exercise.asked = orphans[random_below(random, static_cast<std::uint32_t>(count))];
        drawn.tree[exercise.asked] = 'X';
    }
    give_values(random, drawn);
    std::copy(drawn.tree.begin() + 1, drawn.tree.begin() + 1 + seqtree_stored_size(drawn.tree), exercise.array);
}

// A number from least on, each as likely as its weight says.
int weighted(PracticeRandom &random, int least, const int *weights, int count)
{
    const int total = std::accumulate(weights, weights + count, 0);
    int pick = static_cast<int>(random_below(random, static_cast<std::uint32_t>(total)));
    int chosen = 0;
    for (; pick >= weights[chosen]; ++chosen) {
        pick -= weights[chosen];
    }
    return least + chosen;
}

// The levels by the difficulty's weights, then the nodes by how many shapes
// each number gives, so that every shape of those levels is as likely.
Exercise make_exercise(PracticeRandom &random, const Difficulty &difficulty)
{
    Exercise exercise{};
    exercise.levels = weighted(random, difficulty.least_levels, difficulty.level_weights,
                               difficulty.most_levels - difficulty.least_levels + 1);
    const int least = std::max(difficulty.least_nodes, exercise.levels);
    const int most = std::min(difficulty.most_nodes, (1 << exercise.levels) - 1);
    int weights[MOST_NODES + 1] = {};
    for (int n = least; n <= most; ++n) {
        weights[n - least] = static_cast<int>(shapes_of(exercise.levels, n));
    }
    exercise.nodes = weighted(random, least, weights, most - least + 1);
    grow_shape(random, exercise);
    give_values(random, exercise);
    choose_question(random, exercise);
    if (exercise.question->asked == Asked::array) {
        draw_array(random, exercise);
    }
    return exercise;
}

// The same question: the same words, whatever the trees.
bool same_question(const Exercise &a, const Exercise &b)
{
    return same_text(a.question->ask(a).bytes, b.question->ask(b).bytes);
}

bool same_shape(const Exercise &a, const Exercise &b)
{
    if (a.levels != b.levels) {
        return false;
    }
    for (int p = 1; p <= seqtree_stored_size(a.tree); ++p) {
        if (seqtree_holds_node(a.tree, p) != seqtree_holds_node(b.tree, p)) {
            return false;
        }
    }
    return true;
}

// The exercises made so far and whether the next one may join them.
struct SetSoFar {
    const Exercise *made;
    int count;
    int inner_empties_at_least;  // cppcheck-suppress unusedStructMember ; read by a rule of SET_RULES
};

int made_with(const SetSoFar &set, bool (*has)(const Exercise &))
{
    return static_cast<int>(std::count_if(set.made, set.made + set.count, has));
}

bool has_two_levels(const Exercise &exercise)
{
    return exercise.levels == 2;
}

bool inner_empty(const Exercise &exercise)
{
    return has_inner_empty(exercise.tree);
}

// Each rule of a set, told the exercises before and the one drawn next.
using SetRule = bool (*)(const SetSoFar &set, const Exercise &next);

constexpr SetRule SET_RULES[] = {
    [](const SetSoFar &set, const Exercise &next) {
        return !has_two_levels(next) || made_with(set, has_two_levels) < TWO_LEVEL_TREES_AT_MOST;
    },
    [](const SetSoFar &set, const Exercise &next) {
        const int still_to_draw = PRACTICE_EXERCISES - set.count - 1;
        return inner_empty(next) || made_with(set, inner_empty) + still_to_draw >= set.inner_empties_at_least;
    },
    [](const SetSoFar &set, const Exercise &next) {
        return std::none_of(set.made, set.made + set.count, [&](const Exercise &e) { return same_shape(e, next); });
    },
    [](const SetSoFar &set, const Exercise &next) {
        return !asks_about_root(next) || made_with(set, asks_about_root) < ROOT_QUESTIONS_AT_MOST;
    },
    [](const SetSoFar &set, const Exercise &next) {
        return std::none_of(set.made, set.made + set.count, [&](const Exercise &e) { return same_question(e, next); });
    },
};

bool fits(const SetSoFar &set, const Exercise &next)
{
    return std::all_of(std::begin(SET_RULES), std::end(SET_RULES), [&](SetRule rule) { return rule(set, next); });
}

}  // namespace

std::uint32_t random_below(PracticeRandom &random, std::uint32_t bound)
{
    return static_cast<std::uint32_t>((next_random(random) >> 32U) % bound);
}

bool has_inner_empty(const SeqTree &tree)
{
    bool empty_seen = false;
    for (int p = 1; p <= seqtree_stored_size(tree); ++p) {
        if (seqtree_holds_node(tree, p) && empty_seen) {
            return true;
        }
        empty_seen = empty_seen || !seqtree_holds_node(tree, p);
    }
    return false;
}

// Each exercise is drawn again, from the same numbers going on, until it
// keeps every rule with those before it.
PracticeSet make_set(std::uint32_t seed, int difficulty)
{
    const int chosen = std::clamp(difficulty, PRACTICE_EASIEST, PRACTICE_HARDEST);
    const Difficulty &trees = DIFFICULTIES[chosen - PRACTICE_EASIEST];
    PracticeRandom random{seed};
    PracticeSet set{};
    for (int n = 0; n < PRACTICE_EXERCISES; ++n) {
        const SetSoFar so_far{set.exercises, n, trees.inner_empties_at_least};
        Exercise next = make_exercise(random, trees);
        for (int draw = 1; draw < DRAWS_AT_MOST && !fits(so_far, next); ++draw) {
            next = make_exercise(random, trees);
        }
        set.exercises[n] = next;
    }
    return set;
}
