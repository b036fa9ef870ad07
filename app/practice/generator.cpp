#include <algorithm>

#include "practice/practice.h"
#include "practice/questions.h"

namespace {

// The trees of one difficulty: their levels and nodes, each from least to
// most.
struct Difficulty {
    int least_levels;
    int most_levels;
    int least_nodes;
    int most_nodes;
};

constexpr Difficulty DIFFICULTIES[] = {
    {2, 3, 3, 6},   // a first lesson
    {2, 4, 3, 10},  // the default
    {4, 5, 7, 14},  // an exam: five levels still fit 80 columns drawn
};

constexpr int LETTERS = 26;
constexpr int ARRAY_LEVELS = 3;
constexpr int ARRAY_LEAST_NODES = 3;
constexpr int ARRAY_MOST_NODES = 5;
constexpr int TWO_LEVEL_TREES_AT_MOST = 1;
constexpr int INNER_EMPTIES_AT_LEAST = 3;
constexpr int ROOT_QUESTIONS_AT_MOST = 1;
constexpr int DRAWS_AT_MOST = 1000;  // the rules are always met long before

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

// A random empty position whose parent holds a node, within the levels. A
// tree short of full always has one; a full one gets its root back.
int free_child(PracticeRandom &random, const SeqTree &tree)
{
    int candidates[SEQTREE_CAPACITY] = {1};
    int count = 0;
    for (int p = 2; p <= seqtree_stored_size(tree); ++p) {
        if (!seqtree_holds_node(tree, p) && seqtree_holds_node(tree, p / 2)) {
            candidates[count++] = p;
        }
    }
    return candidates[random_below(random, static_cast<std::uint32_t>(std::max(count, 1)))];
}

// The shape: a path from the root to the last level, so that every level
// is there, then nodes under random nodes until there are enough; each
// marked, for now, by a letter the values then replace.
void grow_shape(PracticeRandom &random, Exercise &exercise)
{
    seqtree_set_empty(exercise.tree, exercise.levels);
    int p = 1;
    exercise.tree[p] = 'X';
    for (int level = 2; level <= exercise.levels; ++level) {
        p = 2 * p + static_cast<int>(random_below(random, 2));
        exercise.tree[p] = 'X';
    }
    for (int added = exercise.levels; added < exercise.nodes; ++added) {
        exercise.tree[free_child(random, exercise.tree)] = 'X';
    }
}

// Distinct capital letters in level order, drawn without repeats.
void give_values(PracticeRandom &random, Exercise &exercise)
{
    char letters[LETTERS];
    for (int i = 0; i < LETTERS; ++i) {
        letters[i] = static_cast<char>('A' + i);
    }
    int drawn = 0;
    for (int p = 1; p <= seqtree_stored_size(exercise.tree); ++p) {
        if (seqtree_holds_node(exercise.tree, p)) {
            const int pick = between(random, drawn, LETTERS - 1);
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

Exercise make_exercise(PracticeRandom &random, const Difficulty &difficulty)
{
    Exercise exercise{};
    exercise.levels = between(random, difficulty.least_levels, difficulty.most_levels);
    const int least = std::max(difficulty.least_nodes, exercise.levels);
    const int most = std::min(difficulty.most_nodes, (1 << exercise.levels) - 1);
    exercise.nodes = between(random, least, most);
    grow_shape(random, exercise);
    give_values(random, exercise);
    choose_question(random, exercise);
    if (exercise.question->asked == Asked::array) {
        draw_array(random, exercise);
    }
    return exercise;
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
        return inner_empty(next) || made_with(set, inner_empty) + still_to_draw >= INNER_EMPTIES_AT_LEAST;
    },
    [](const SetSoFar &set, const Exercise &next) {
        return std::none_of(set.made, set.made + set.count, [&](const Exercise &e) { return same_shape(e, next); });
    },
    [](const SetSoFar &set, const Exercise &next) {
        return !asks_about_root(next) || made_with(set, asks_about_root) < ROOT_QUESTIONS_AT_MOST;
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
        const SetSoFar so_far{set.exercises, n};
        Exercise next = make_exercise(random, trees);
        for (int draw = 1; draw < DRAWS_AT_MOST && !fits(so_far, next); ++draw) {
            next = make_exercise(random, trees);
        }
        set.exercises[n] = next;
    }
    return set;
}
