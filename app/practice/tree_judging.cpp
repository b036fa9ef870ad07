#include "practice/tree_judging.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "bytes.h"
#include "gbk.h"
#include "texts/texts.h"
#include "wording/decimal.h"
#include "wording/typed_bytes.h"

namespace {

// The stored positions as text, and the same without the empty ones.
struct TreeText {
    char whole[SEQTREE_CAPACITY];
    std::size_t size;
    char nodes[SEQTREE_CAPACITY];
    std::size_t node_count;
};

TreeText text_of(const SeqTree &tree)
{
    TreeText text{};
    for (int p = 1; p <= seqtree_stored_size(tree); ++p) {
        text.whole[text.size++] = tree[p];
        if (seqtree_holds_node(tree, p)) {
            text.nodes[text.node_count++] = tree[p];
        }
    }
    return text;
}

// What was typed beside the tree it answers.
struct Answer {
    const SeqTree &tree;
    const TreeText &text;
    const char *typed;
    std::size_t size;
};

bool same(const char *a, std::size_t a_size, const char *b, std::size_t b_size)
{
    return a_size == b_size && same_bytes(a, b, a_size);
}

bool is_whole(const Answer &answer, const char *typed, std::size_t size)
{
    return same(typed, size, answer.text.whole, answer.text.size);
}

bool has_separator(const Answer &answer)
{
    for (std::size_t i = 0; i < answer.size; ++i) {
        if (is_separator(answer.typed[i]) || (i + 1 < answer.size && is_wide_separator(answer.typed + i))) {
            return true;
        }
    }
    return false;
}

bool starts_with(const Answer &answer, const char *prefix)
{
    const std::size_t length = text_length(prefix);
    return answer.size >= length && same_bytes(answer.typed, prefix, length);
}

// A 0 typed first for a C array's unused a[0], then the whole right tree.
bool leading_zero(const Answer &answer)
{
    return answer.size > 0 && answer.typed[0] == EMPTY_MARK && is_whole(answer, answer.typed + 1, answer.size - 1);
}

// The blanks typed after a whole right tree.
bool trailing_blank(const Answer &answer)
{
    const std::size_t size = answer.text.size;
    return answer.size > size && same_bytes(answer.typed, answer.text.whole, size) &&
           std::all_of(answer.typed + size, answer.typed + answer.size, [](char c) { return c == ' ' || c == '\t'; });
}

bool trailing_zeros(const Answer &answer)
{
    const TreeText &text = answer.text;
    return answer.size < text.size && same_bytes(answer.typed, text.whole, answer.size) &&
           std::all_of(text.whole + answer.size, text.whole + text.size, [](char c) { return c == EMPTY_MARK; });
}

bool nodes_only(const Answer &answer)
{
    const TreeText &text = answer.text;
    return text.node_count < text.size && same(answer.typed, answer.size, text.nodes, text.node_count);
}

// The length of the mark for an empty position other than 0 typed at i,
// 0 where there is none.
std::size_t other_mark_at(const Answer &answer, std::size_t i)
{
    return other_empty_mark_at(answer.typed + i, answer.size - i);
}

// Where a student's line and the tree's first differ, from 1.
int first_difference(const TreeText &text, const char *typed, std::size_t size)
{
    const std::size_t common = std::min(size, text.size);
    const auto at = static_cast<std::size_t>(std::mismatch(typed, typed + common, text.whole).first - typed);
    return at < common || size != text.size ? static_cast<int>(at) + 1 : 0;
}

// Another mark than 0 in each empty position, or at least in the first
// wrong one, where the tree has an empty position.
bool other_empty_mark(const Answer &answer)
{
    char rewritten[SEQTREE_CAPACITY];
    std::size_t size = 0;
    bool marked = false;
    for (std::size_t i = 0; i < answer.size && size < sizeof rewritten; ++i) {
        const std::size_t mark = other_mark_at(answer, i);
        rewritten[size++] = mark > 0 ? EMPTY_MARK : answer.typed[i];
        i += mark > 1 ? mark - 1 : 0;
        marked = marked || mark > 0;
    }
    // A first difference past the shorter's end is no position both hold.
    const auto wrong = static_cast<std::size_t>(first_difference(answer.text, answer.typed, answer.size));
    const bool marked_first_wrong = wrong > 0 && wrong <= std::min(answer.size, answer.text.size) &&
                                    answer.text.whole[wrong - 1] == EMPTY_MARK && other_mark_at(answer, wrong - 1) > 0;
    return marked && (is_whole(answer, rewritten, size) || marked_first_wrong);
}

// GBK's full-width letters and digits, 0xA3 then the ASCII byte + 0x80.
bool full_width(const Answer &answer)
{
    char narrow[SEQTREE_CAPACITY];
    std::size_t size = 0;
    bool wide = false;
    for (std::size_t i = 0; i < answer.size && size < sizeof narrow; ++i) {
        const auto lead = static_cast<unsigned char>(answer.typed[i]);
        const bool pair = lead == 0xA3 && i + 1 < answer.size && static_cast<unsigned char>(answer.typed[i + 1]) > 0xA0;
        narrow[size++] =
            pair ? static_cast<char>(static_cast<unsigned char>(answer.typed[i + 1]) - 0x80) : answer.typed[i];
        i += pair ? 1 : 0;
        wide = wide || pair;
    }
    return wide && is_whole(answer, narrow, size);
}

enum class Walk { preorder, inorder, postorder };

// The positions under p in the order's walk: the nodes alone, or with the
// empty positions' 0s, every position of the levels visited.
void walk(const SeqTree &tree, int p, Walk order, bool with_empties, char *nodes, std::size_t &count)
{
    if (p > seqtree_stored_size(tree) || (!with_empties && !seqtree_holds_node(tree, p))) {
        return;
    }
    if (order == Walk::preorder) {
        nodes[count++] = tree[p];
    }
    walk(tree, 2 * p, order, with_empties, nodes, count);
    if (order == Walk::inorder) {
        nodes[count++] = tree[p];
    }
    walk(tree, 2 * p + 1, order, with_empties, nodes, count);
    if (order == Walk::postorder) {
        nodes[count++] = tree[p];
    }
}

// The nodes in another order than level order, with or without the 0s.
bool walked(const Answer &answer, Walk order)
{
    for (const bool with_empties : {false, true}) {
        char nodes[SEQTREE_CAPACITY];
        std::size_t count = 0;
        walk(answer.tree, 1, order, with_empties, nodes, count);
        const bool level_order = with_empties ? is_whole(answer, nodes, count)
                                              : same(nodes, count, answer.text.nodes, answer.text.node_count);
        if (!level_order && same(answer.typed, answer.size, nodes, count)) {
            return true;
        }
    }
    return false;
}

// Each level written from right to left.
bool mirrored(const Answer &answer)
{
    char mirror[SEQTREE_CAPACITY];
    const std::size_t size = answer.text.size;
    for (std::size_t i = 0; i < size; ++i) {
        const int p = static_cast<int>(i) + 1;
        const int level = seqtree_level_of_position(p);
        mirror[i] = answer.text.whole[seqtree_level_first(level) + seqtree_level_last(level) - p - 1];
    }
    return !is_whole(answer, mirror, size) && same(answer.typed, answer.size, mirror, size);
}

bool same_characters(const Answer &answer)
{
    const std::size_t size = answer.size;
    if (size != answer.text.size) {
        return false;
    }
    int surplus[256] = {};  // of each byte value, typed against the tree's
    for (std::size_t i = 0; i < size; ++i) {
        ++surplus[static_cast<unsigned char>(answer.typed[i])];
        --surplus[static_cast<unsigned char>(answer.text.whole[i])];
    }
    return std::all_of(std::begin(surplus), std::end(surplus), [](int n) { return n == 0; });
}

bool other_case(const Answer &answer)
{
    if (answer.size != answer.text.size) {
        return false;
    }
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(answer.typed, answer.typed + answer.size, answer.text.whole,
                      [&](char a, char b) { return lower(a) == lower(b); });
}

// A likely mistake: its name, how it is recognised, what the verdict says.
// The first row that recognises an answer names its mistake.
struct Slip {
    char name[16];  // the longest and its NUL, in the row: a pointer is relocated at each start
    bool (*recognised)(const Answer &answer);
    Text text;
};

constexpr Slip SLIPS[] = {
    {"byte_order_mark", [](const Answer &a) { return starts_with(a, "\xEF\xBB\xBF") || starts_with(a, "\xFF\xFE"); },
     PRACTICE_SLIP_BYTE_ORDER_MARK},
    {"leading_zero", leading_zero, PRACTICE_SLIP_LEADING_ZERO},
    {"trailing_blank", trailing_blank, PRACTICE_SLIP_TRAILING_BLANK},
    {"separator", has_separator, PRACTICE_SLIP_SEPARATOR},
    {"empty_mark", other_empty_mark, PRACTICE_SLIP_EMPTY_MARK},
    {"full_width", full_width, PRACTICE_SLIP_FULL_WIDTH},
    {"trailing_zeros", trailing_zeros, PRACTICE_SLIP_TRAILING_ZEROS},
    {"nodes_only", nodes_only, PRACTICE_SLIP_NODES_ONLY},
    {"preorder", [](const Answer &a) { return walked(a, Walk::preorder); }, PRACTICE_SLIP_PREORDER},
    {"inorder", [](const Answer &a) { return walked(a, Walk::inorder); }, PRACTICE_SLIP_INORDER},
    {"postorder", [](const Answer &a) { return walked(a, Walk::postorder); }, PRACTICE_SLIP_POSTORDER},
    {"mirrored", mirrored, PRACTICE_SLIP_MIRRORED},
    {"order", same_characters, PRACTICE_SLIP_ORDER},
    {"letter_case", other_case, PRACTICE_SLIP_CASE},
};

const Slip *slip_of(const Answer &answer)
{
    const auto *const found =
        std::find_if(std::begin(SLIPS), std::end(SLIPS), [&](const Slip &slip) { return slip.recognised(answer); });
    return found == std::end(SLIPS) ? nullptr : found;
}

// Why a position holds what it holds: the root, or a child of its parent.
void write_why(Output &out, const SeqTree &tree, int p)
{
    if (p == 1) {
        (void)write_format(out, PRACTICE_WHY_ROOT_FORMAT, stand_in_of(tree[1]).text);
        return;
    }
    const int parent = p / 2;
    const bool left = p % 2 == 0;
    (void)write_format(out, left ? PRACTICE_WHY_LEFT_FORMAT : PRACTICE_WHY_RIGHT_FORMAT, p, parent, parent);
    const char *child = left ? CHILD_LEFT : CHILD_RIGHT;
    if (!seqtree_holds_node(tree, parent)) {
        (void)write_format(out, PRACTICE_WHY_EMPTY_PARENT_FORMAT, parent);
    } else if (!seqtree_holds_node(tree, p)) {
        (void)write_format(out, PRACTICE_WHY_NO_CHILD_FORMAT, stand_in_of(tree[parent]).text, child);
    } else {
        (void)write_format(out, PRACTICE_WHY_NODE_FORMAT, stand_in_of(tree[parent]).text, child,
                           stand_in_of(tree[p]).text);
    }
}

// What a student typed at the first wrong position p, as the verdict names
// it: a two-byte character by the character (全角的Ａ, not its first byte
// A3). Every byte before p matched the tree's ASCII, so a pair there
// begins at p.
struct TypedName {
    char text[64];
};

TypedName typed_name(const Output &out, const char *typed, std::size_t kept, std::size_t p)
{
    TypedName name{};
    const char *at = typed + p - 1;
    const StandIn shown = stand_in_of(*at);
    if (p < kept && gbk_pair_at(at, kept - p + 1).kind != GbkPairKind::none) {
        char quoted[16];
        (void)format_text(quoted, sizeof quoted, QUOTED_FORMAT, shown_pair(out, at).text);
        (void)format_text(name.text, sizeof name.text, GLOSS_FIRST_BYTE_FORMAT, quoted, shown.text);
    } else {
        (void)format_text(name.text, sizeof name.text, "%s", shown.text);
    }
    return name;
}

}  // namespace

TreeVerdict judge_tree(const SeqTree &tree, const char *typed, std::size_t size)
{
    const TreeText text = text_of(tree);
    const int wrong = first_difference(text, typed, size);
    const Slip *slip = wrong == 0 ? nullptr : slip_of({tree, text, typed, size});
    return {wrong, slip == nullptr ? "" : slip->name};
}

void write_tree_verdict(Output &out, const Exercise &exercise, const char *typed, std::size_t kept, std::size_t size)
{
    const TreeText text = text_of(exercise.tree);
    const int p = first_difference(text, typed, kept);
    if (p > static_cast<int>(text.size)) {
        const Decimal typed_size = decimal_of(size);
        (void)write_format(out, PRACTICE_FIRST_SURPLUS_FORMAT, exercise.levels, static_cast<int>(text.size),
                           typed_size.digits);
    } else if (p > static_cast<int>(kept)) {
        (void)write_format(out, PRACTICE_FIRST_MISSING_FORMAT, p, stand_in_of(exercise.tree[p]).text);
        write_why(out, exercise.tree, p);
    } else {
        (void)write_format(out, PRACTICE_FIRST_WRONG_FORMAT, p, stand_in_of(exercise.tree[p]).text,
                           typed_name(out, typed, kept, static_cast<std::size_t>(p)).text);
        write_why(out, exercise.tree, p);
    }
    const Slip *slip = slip_of({exercise.tree, text, typed, kept});
    write_string(out, slip == nullptr ? "" : slip->text);
    char answer[SEQTREE_CAPACITY + 1] = {};
    std::copy(text.whole, text.whole + text.size, answer);
    (void)write_format(out, PRACTICE_ANSWER_FORMAT, answer);
}
