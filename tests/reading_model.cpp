#include "reading_model.h"

#include <cstring>

#include "gbk.h"

namespace {

bool is_c_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The count as "%d%*c" reads it, with the program's limits: up to 63.
bool read_count(const std::string &input, std::size_t &at, ModelRun &run)
{
    while (at < input.size() && is_c_space(input[at])) {
        ++at;
    }
    const bool negative = at < input.size() && input[at] == '-';
    if (at < input.size() && (input[at] == '-' || input[at] == '+')) {
        ++at;
    }
    long long magnitude = 0;
    std::size_t digits = 0;
    for (; at < input.size() && input[at] >= '0' && input[at] <= '9'; ++at, ++digits) {
        magnitude = magnitude * 10 + (input[at] - '0');
        if (magnitude > 2147483648LL) {
            return false;
        }
    }
    if (digits == 0 || at >= input.size()) {
        return false;
    }
    run.count = negative ? -magnitude : magnitude;
    run.after_count = input[at++];
    return run.count >= -2147483648LL && run.count <= 63;
}

// Standard input is a text stream: CR LF reads as one line end.
std::string as_text_stream(const std::string &bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n') {
            text += bytes[i];
        }
    }
    return text;
}

}  // namespace

ModelRun model_read(const std::string &bytes)
{
    const std::string input = as_text_stream(bytes);
    ModelRun run;
    std::size_t at = 0;
    if (!read_count(input, at, run)) {
        return run;
    }
    long long nodes = 0;
    for (std::size_t level_size = 1; nodes < run.count; level_size *= 2) {
        if (level_size > 32 || at + level_size > input.size()) {
            return run;  // a seventh level, or the input ends inside a level
        }
        for (std::size_t i = 0; i < level_size; ++i) {
            nodes += input[at + i] != '0' ? 1 : 0;
        }
        run.tree += input.substr(at, level_size);
        at += level_size;
    }
    if (at + 2 > input.size()) {
        return run;
    }
    run.after_tree = input[at];
    run.value = input[at + 1];
    run.after_value = at + 2 < input.size() ? static_cast<unsigned char>(input[at + 2]) : -1;
    run.answered = true;
    return run;
}

namespace {

// Positions as a reader counts them, from 1.
char at_position(const ModelRun &run, int position)
{
    return position >= 1 && static_cast<std::size_t>(position) <= run.tree.size()
               ? run.tree[static_cast<std::size_t>(position) - 1]
               : '\0';
}

int nodes_before(const ModelRun &run, int position)
{
    int nodes = 0;
    for (int p = 1; p < position; ++p) {
        nodes += at_position(run, p) != '0' ? 1 : 0;
    }
    return nodes;
}

// The level of a position: the number of its binary digits.
int level_of(int position)
{
    int level = 0;
    for (; position > 0; position >>= 1) {
        ++level;
    }
    return level;
}

int level_first(int level)
{
    return level >= 1 && level <= 8 ? 1 << (level - 1) : 0;
}

// The first line end of the tree's own line: a byte after the count other
// than its line end leaves that line end at the root, on the count's line.
int first_line_end(const ModelRun &run)
{
    const std::size_t start = run.after_count != '\n' && !run.tree.empty() && run.tree[0] == '\n' ? 1 : 0;
    const std::size_t found = run.tree.find('\n', start);
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

bool is_wide_separator(const ModelRun &run, int position)
{
    const std::string pair = run.tree.substr(static_cast<std::size_t>(position) - 1, 2);
    return pair == "\xa3\xac" || pair == "\xa1\xa2" || pair == "\xa1\xa1" || pair == "\xa3\xbb";
}

// Each check is the claim's sentence, read as facts of the run.
bool check(bool fact, const char *sentence, std::string &why)
{
    if (!fact) {
        why = sentence;
    }
    return fact;
}

bool line_end_claim_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const int *n = c.numbers;
    const int line_end = first_line_end(run);
    const int count = static_cast<int>(run.count);
    switch (c.finding) {
    case Finding::two_lines: {
        bool node_after = false;
        for (auto p = static_cast<std::size_t>(n[0]); p < run.tree.size(); ++p) {
            node_after = node_after || (run.tree[p] != '\n' && run.tree[p] != '0');
        }
        return check(line_end == n[0] && node_after, "the line ends at K and the tree went on after it", why);
    }
    case Finding::count_above:
        return check(line_end == n[4] && n[4] == level_first(n[0] + 1) && n[3] == n[0] + 1 &&
                         nodes_before(run, n[4]) == n[1] && n[1] < count && n[2] == count,
                     "the line held n[0] whole levels of n[1] nodes, fewer than the count", why);
    case Finding::level_cut:
        return check(line_end == n[1] && level_of(n[1]) == n[0] && n[1] != level_first(n[0]) &&
                         nodes_before(run, n[1]) == n[2] && n[2] < count && n[3] == count,
                     "the line ended inside level n[0] with n[2] nodes, fewer than the count", why);
    case Finding::last_zero:
        return check(
            line_end == n[1] && static_cast<int>(run.tree.size()) == n[1] && level_first(n[0] + 1) - 1 == n[1] &&
                nodes_before(run, n[1]) >= count && run.after_tree == c.bytes[0],
            "the line end took level n[0]'s last position, the tree's last, and the next byte was thrown away", why);
    case Finding::missing_zeros:
        return check(line_end == n[2] && level_of(n[2]) == n[0] && level_first(n[0] + 1) - n[2] == n[1] && n[1] > 1 &&
                         nodes_before(run, n[2]) >= count,
                     "level n[0] lacked n[1] positions from the line end at n[2] on, the count reached", why);
    default:
        return check(false, "not a claim about the tree's line end", why);
    }
}

bool value_claim_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    switch (c.finding) {
    case Finding::value_line_end:
        return check(run.value == '\n', "the value is a line end", why);
    case Finding::value_case: {
        const char value = c.bytes[0];
        const char stored = c.bytes[1];
        const bool other_case =
            (value ^ stored) == ('a' ^ 'A') && ((value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z'));
        return check(run.value == value && run.tree.find(value) == std::string::npos && other_case &&
                         at_position(run, c.numbers[0]) == stored,
                     "the value is absent and position n[0] holds it in the other case", why);
    }
    case Finding::value_empty_mark:
        return check(run.value == '0' && static_cast<int>(run.tree.find('0')) + 1 == c.numbers[0],
                     "the value is 0, first stored at n[0]", why);
    case Finding::value_lead_byte: {
        const auto code = static_cast<unsigned char>(run.value);
        const char pair[2] = {run.value, c.bytes[1]};
        const Decoded character = gbk_decode(pair, 2);
        const bool ideograph = character.code_point >= 0x4E00 && character.code_point <= 0x9FFF;
        const bool named = c.numbers[0] == 0 || (run.after_value == static_cast<unsigned char>(c.bytes[1]) &&
                                                 character.length == 2 && ideograph == (c.numbers[1] != 0));
        return check(run.value == c.bytes[0] && code >= 0x81 && code <= 0xFE && named,
                     "the value begins a two-byte character, which the byte after it completes", why);
    }
    default:
        return line_end_claim_holds(run, c, why);
    }
}

}  // namespace

bool claim_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const int *n = c.numbers;
    const int size = static_cast<int>(run.tree.size());
    switch (c.finding) {
    case Finding::no_tree:
        return check(run.count <= 0 && n[0] == run.count && run.tree.empty() && run.after_tree == c.bytes[0] &&
                         run.value == c.bytes[1],
                     "the count is at most 0, no tree was read, and the two bytes after it were thrown away and "
                     "searched",
                     why);
    case Finding::after_count:
        return check(run.count == n[0] && run.after_count != '\n' && run.after_count == c.bytes[0] &&
                         at_position(run, 1) == c.bytes[1],
                     "the count was followed by a byte other than the line end, and the root is the next byte", why);
    case Finding::empty_line:
        return check(run.after_count == '\n' && at_position(run, 1) == '\n', "the root is a line end of its own", why);
    case Finding::character: {
        const std::string pair = run.tree.substr(static_cast<std::size_t>(n[0]) - 1, 2);
        const Decoded character = gbk_decode(pair.data(), pair.size());
        const bool ideograph = character.code_point >= 0x4E00 && character.code_point <= 0x9FFF;
        return check(n[1] == n[0] + 1 && n[1] <= size && character.length == 2 && ideograph == (n[2] != 0),
                     "positions n[0] and n[1] hold one two-byte character", why);
    }
    case Finding::separator: {
        const char byte = at_position(run, n[0]);
        const bool narrow = n[1] == 0 && std::strchr(" ,\t;", byte) != nullptr && byte != '\0';
        const bool wide = n[1] == n[0] + 1 && n[1] <= size && is_wide_separator(run, n[0]);
        return check(narrow || wide, "position n[0] holds a separator", why);
    }
    case Finding::surplus:
        return check(size == n[1] && n[1] == level_first(n[0] + 1) - 1 && run.tree.find('\n') == std::string::npos &&
                         run.after_tree == c.bytes[0] && run.after_tree != '\n' && run.value == c.bytes[1],
                     "the line went on past its n[0] levels: the byte after them was thrown away, the next searched",
                     why);
    case Finding::orphan:
        return check(at_position(run, n[0]) == c.bytes[0] && c.bytes[0] != '0' && n[1] == n[0] / 2 &&
                         at_position(run, n[1]) == '0',
                     "position n[0] holds a node whose parent n[0]/2 is empty", why);
    case Finding::more_nodes:
        return check(nodes_before(run, size + 1) == n[0] && n[0] > run.count && n[1] == run.count,
                     "more nodes were read than the count", why);
    default:
        return value_claim_holds(run, c, why);
    }
}
