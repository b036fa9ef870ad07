/*
 * Replays typed input into a ModelRun, a record of the count, the tree's positions, the value and
 * the bytes between them, then judges claims about that input against the record. model_read fills
 * it in input order: the count, whole levels of the tree, one skipped byte, the value and, with
 * repeat, the later values. claim_holds looks a claim's finding up in a table and calls its
 * predicate, which compares the claim's numbers and bytes with the record and hands back a
 * sentence when they disagree. The predicates leave the run unchanged and share helpers that count
 * positions from 1. model_wait stands apart: it works out from plain numbers what a reader of the
 * tree is waiting for.
 */
#include "reading_model.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "gbk.h"
#include "sample_text.h"

namespace {

bool is_c_space(char c)
{
    // The range from tab to carriage return takes in line feed, vertical tab and form feed too,
    // which makes this isspace in the C locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Where no digit stands at at: the line from there, its first byte kept,
// up to its line end or 16 bytes.
std::string refused_line(const std::string &input, std::size_t at)
{
    if (at >= input.size()) {
        return "";
    }
    // Whitespace was skipped before, so a line end can stand here just after a sign, and it is
    // then the one byte returned. With no line end, npos - at is huge, min picks 16 and substr
    // stops at the end of input.
    const std::size_t line_end = input[at] == '\n' ? at + 1 : input.find('\n', at + 1);
    return input.substr(at, std::min<std::size_t>(line_end - at, 16));
}

// The count as "%d%*c" reads it, with the program's limits: up to 63.
bool read_count(const std::string &input, std::size_t &at, ModelRun &run)
{
    while (at < input.size() && is_c_space(input[at])) {
        ++at;
    }
    const bool negative = at < input.size() && input[at] == '-';
    // The sign is passed even when no digit follows, so for "-x" the refused line begins at the x.
    if (at < input.size() && (input[at] == '-' || input[at] == '+')) {
        ++at;
    }
    long long magnitude = 0;
    std::size_t digits = 0;
    for (; at < input.size() && input[at] >= '0' && input[at] <= '9'; ++at, ++digits) {
        magnitude = magnitude * 10 + (input[at] - '0');
        // Tested at each digit, so a long run of digits can't overflow magnitude. 2147483648
        // itself gets through because it is the lowest int without its sign; as a positive count
        // it fails the range test at the end.
        if (magnitude > 2147483648LL) {
            return false;
        }
    }
    if (digits == 0) {
        run.count_line = refused_line(input, at);
    }
    // A number that ends the input is refused as well, but with no count_line, since no byte is
    // left to be after_count.
    if (digits == 0 || at >= input.size()) {
        return false;
    }
    // Stored before the range test: "64" and a line end returns false yet leaves 64 in run.count,
    // where count_too_large_holds looks for it.
    run.count = negative ? -magnitude : magnitude;
    run.after_count = input[at++];
    return run.count >= -2147483648LL && run.count <= 63;
}

// The levels, as the store reads them until the count is reached: false
// when the input ends inside a level or a seventh level is wanted, the
// positions taken kept all the same.
bool read_levels(const std::string &input, std::size_t &at, ModelRun &run)
{
    long long nodes = 0;
    // The count is compared between levels, not inside them, so a tree can hold more nodes than
    // the count: count 2 with "ABC" reads A, then B and C together, 3 nodes. A count of 0 or less
    // reads no level.
    for (std::size_t level_size = 1; nodes < run.count; level_size *= 2) {
        if (level_size > 32 || at + level_size > input.size()) {
            run.tree += level_size > 32 ? "" : input.substr(at);
            return false;
        }
        for (std::size_t i = 0; i < level_size; ++i) {
            // Any byte but '0' is a node here, a line end included, so a line end inside a level
            // helps to reach the count.
            nodes += input[at + i] != '0' ? 1 : 0;
        }
        run.tree += input.substr(at, level_size);
        at += level_size;
    }
    return true;
}

// Where the line after a value's begins: a value that is a line end ends its
// own; npos when no line follows.
std::size_t next_line(const std::string &input, std::size_t value_at)
{
    const std::size_t line_end = input[value_at] == '\n' ? value_at : input.find('\n', value_at + 1);
    // A line end that is the last byte gives input.size(), which stops the loop in
    // read_later_values just as npos does.
    return line_end == std::string::npos ? line_end : line_end + 1;
}

// With --repeat, the values asked again: the first byte of each line after
// the value's own, the rest of each line thrown away, until an empty line or
// the end of input.
void read_later_values(const std::string &input, std::size_t value_at, ModelRun &run)
{
    for (std::size_t at = next_line(input, value_at); at < input.size() && input[at] != '\n';
         at = next_line(input, at)) {
        // The newest value replaces the one before; first_value and value_line keep what was typed
        // first.
        run.value = input[at];
        // The cast keeps bytes from 0x80 up positive, so that -1 can mean the end of input and
        // nothing else.
        run.after_value = at + 1 < input.size() ? static_cast<unsigned char>(input[at + 1]) : -1;
        ++run.value_number;
    }
}

}  // namespace

ModelRun model_read(const std::string &bytes, bool repeat)
{
    // All indexes below are into the converted text, not into bytes as they were passed.
    const std::string input = as_text_stream(bytes);
    ModelRun run;
    std::size_t at = 0;
    run.count_read = read_count(input, at, run);
    // The order matters: read_levels starts where read_count left at, and needs its count. Two
    // more bytes must follow the tree, the one thrown away and the value; otherwise answered is
    // not set here.
    if (!run.count_read || !read_levels(input, at, run) || at + 2 > input.size()) {
        return run;
    }
    run.after_tree = input[at];
    run.value = input[at + 1];
    run.first_value = run.value;
    run.value_number = 1;
    run.after_value = at + 2 < input.size() ? static_cast<unsigned char>(input[at + 2]) : -1;
    const std::size_t line_end = input.find('\n', at + 2);
    // The rest of the line is kept with its line end, hence line_end - at - 1 bytes from at + 2.
    // For "1\nA\nA\n" at is 3 and line_end 5, which leaves one byte, the line end.
    run.value_line = input.substr(at + 2, line_end == std::string::npos ? std::string::npos : line_end - at - 1);
    run.answered = true;
    if (repeat) {
        read_later_values(input, at + 1, run);
    }
    return run;
}

void model_ask_again(ModelRun &run, const std::string &line)
{
    // Just the newest value's fields change, so predicates that need the first answer must use
    // first_value or test value_number. An empty line gives '\0' as the value.
    run.value = line[0];
    run.after_value = line.size() > 1 ? static_cast<unsigned char>(line[1]) : -1;
    ++run.value_number;
}

namespace {

// Positions as a reader counts them, from 1.
char at_position(const ModelRun &run, int position)
{
    // Outside the tree the answer is '\0', which differs from the character '0' that marks an
    // empty position.
    return position >= 1 && static_cast<std::size_t>(position) <= run.tree.size()
               ? run.tree[static_cast<std::size_t>(position) - 1]
               : '\0';
}

// Counts the nodes at positions 1 to position - 1. position may be at most one past the tree,
// since the '\0' that at_position gives beyond it would count as a node.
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
    // 5 is 101 in binary, so it is on level 3, which holds positions 4 to 7.
    int level = 0;
    for (; position > 0; position >>= 1) {
        ++level;
    }
    return level;
}

// The first position of a level: 1, 2, 4, 8 and so on, 0 for a level outside 1 to 8. Callers get a
// level's last position as level_first(level + 1) - 1, for level 3 8 - 1 = 7.
int level_first(int level)
{
    return level >= 1 && level <= 8 ? 1 << (level - 1) : 0;
}

// The first line end of the tree's own line: a byte after the count other
// than its line end leaves that line end at the root, on the count's line.
int first_line_end(const ModelRun &run)
{
    // For "3 \nAB" the tree is a line end, A and B. The search starts at index 1, past the line
    // end that belongs to the count's line, finds none and gives 0.
    const std::size_t start = run.after_count != '\n' && !run.tree.empty() && run.tree[0] == '\n' ? 1 : 0;
    const std::size_t found = run.tree.find('\n', start);
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

// position must be at least 1, since substr throws for a start beyond the end. On the tree's last
// position substr gives one byte, which equals none of the pairs.
bool is_wide_separator(const ModelRun &run, int position)
{
    const std::string pair = run.tree.substr(static_cast<std::size_t>(position) - 1, 2);
    return pair == "\xa3\xac" || pair == "\xa1\xa2" || pair == "\xa1\xa1" || pair == "\xa3\xbb";
}

// Each check is the claim's sentence, read as facts of the run.
bool check(bool fact, const char *sentence, std::string &why)
{
    // why is written on failure alone; after a fact that holds it keeps what the caller had in it.
    if (!fact) {
        why = sentence;
    }
    return fact;
}

// The bytes read after the count as a claim's "at" counts them: the byte
// after the count, the positions, the byte after the tree, the value and the
// byte after it; -1 beyond them.
int typed_at(const ModelRun &run, int at)
{
    // With 3 positions in the tree, 1 to 3 are the tree, 4 the byte after it, 5 the value, 6 the
    // byte after that, and 7 gives -1. The value is the newest one asked, not always the first.
    const int size = static_cast<int>(run.tree.size());
    if (at == 0) {
        return static_cast<unsigned char>(run.after_count);
    }
    if (at >= 1 && at <= size) {
        return static_cast<unsigned char>(run.tree[static_cast<std::size_t>(at) - 1]);
    }
    if (!run.answered) {
        return -1;
    }
    const int after[3] = {static_cast<unsigned char>(run.after_tree), static_cast<unsigned char>(run.value),
                          run.after_value};
    return at - size - 1 < 3 ? after[at - size - 1] : -1;
}

// The byte a claim names is the one typed where it says, and so is the one after it.
bool names_typed(const ModelRun &run, const Claim &c)
{
    // A byte that was not typed reads as -1, which no unsigned char equals, so this fails when
    // either byte is missing.
    return typed_at(run, c.at) == static_cast<unsigned char>(c.byte) &&
           typed_at(run, c.at + 1) == static_cast<unsigned char>(c.next_byte);
}

// For claims whose next byte may be missing or is not part of what they say.
bool names_typed_byte(const ModelRun &run, const Claim &c)
{
    return typed_at(run, c.at) == static_cast<unsigned char>(c.byte);
}

bool decodes_as_pair(char first, char second)
{
    const char pair[2] = {first, second};
    // The first test keeps out ASCII, so two plain letters can't pass as one character.
    return static_cast<unsigned char>(first) >= 0x81 && gbk_decode(pair, 2).length == 2;
}

// GBK's row A3 holds ASCII in full width, each 0x80 above its half-width
// byte: the letter or digit a pair stands for there, else 0.
char full_width_letter_or_digit(char first, char second)
{
    // Trail byte 0xC1 gives 0x41, 'A'. A trail byte below 0x80 gives a negative number, which is
    // in none of the ranges.
    const int half = static_cast<unsigned char>(second) - 0x80;
    const bool alphanumeric =
        (half >= '0' && half <= '9') || (half >= 'A' && half <= 'Z') || (half >= 'a' && half <= 'z');
    return static_cast<unsigned char>(first) == 0xA3 && alphanumeric ? static_cast<char>(half) : '\0';
}

// How many full-width digits (GBK A3 B0 to A3 B9) begin line, up to four,
// and the number they make.
int leading_wide_digits(const std::string &line, int &number)
{
    std::size_t digits = 0;
    number = 0;
    // Both bytes of the next digit must be there before they are read. A3 B1 A3 B2 gives 2 digits
    // and number 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
    for (; digits < 4 && line.size() >= 2 * digits + 2; ++digits) {
        const auto lead = static_cast<unsigned char>(line[2 * digits]);
        const auto trail = static_cast<unsigned char>(line[2 * digits + 1]);
        if (lead != 0xA3 || trail < 0xB0 || trail > 0xB9) {
            break;
        }
        number = number * 10 + (trail - 0xB0);
    }
    return static_cast<int>(digits);
}

// The value of the Chinese numeral, in GBK, that line has at at, else -1.
int numeral_at(const std::string &line, std::size_t at)
{
    // The index of an entry is the value returned, so the order must stay. The second way to write
    // 2 has no index of its own and is tested after the loop.
    const char *const numerals[] = {"\xa9\x96", "\xd2\xbb", "\xb6\xfe", "\xc8\xfd", "\xcb\xc4", "\xce\xe5",
                                    "\xc1\xf9", "\xc6\xdf", "\xb0\xcb", "\xbe\xc5", "\xca\xae"};
    const std::string pair = line.size() >= at + 2 ? line.substr(at, 2) : "";
    for (int value = 0; value <= 10; ++value) {
        if (pair == numerals[value]) {
            return value;
        }
    }
    return pair == "\xc1\xbd" ? 2 : -1;  // 两
}

// The visible ASCII bytes that begin line.
int leading_word(const std::string &line)
{
    int length = 0;
    // Bytes from 0x80 up end the word whether char is signed or not: they are either negative, so
    // not above a space, or above 0x7f.
    while (static_cast<std::size_t>(length) < line.size() && line[length] > ' ' && line[length] < 0x7f) {
        ++length;
    }
    return length;
}

// The model's reading of each finding's sentence, as facts of the run.
// What a refused first line held: full-width digits and their number, a
// numeral alone and its value, another two-byte character, or a word.
bool count_line_named(const std::string &line, const Claim &c)
{
    int number = 0;
    const int digits = leading_wide_digits(line, number);
    if (digits > 0) {
        // The difference is the half-width form of the first digit: 0xB1 - 0x80 is 0x31, '1'. Both
        // sides are char, so it comes out the same where char is signed.
        return c.pair && c.positions == digits && c.meant == number && c.half_width == line[1] - '\x80';
    }
    const int numeral = numeral_at(line, 0);
    if (numeral >= 0) {
        // A second numeral right after the first makes meant -1, so ten followed by two is not
        // claimed to mean 10.
        return c.pair && c.half_width == '\0' && c.meant == (numeral_at(line, 2) >= 0 ? -1 : numeral);
    }
    if (c.pair) {
        return c.meant == -1 && c.half_width == '\0' && decodes_as_pair(line[0], line[1]);
    }
    return c.meant == -1 && c.positions == leading_word(line);
}

bool count_not_number_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const std::string &line = run.count_line;
    // The empty test comes before line[0] and count_line_named, which both take a first byte for
    // granted. count_line is filled just when no digit was found, so a number out of range doesn't
    // match here.
    return check(!run.count_read && !line.empty() && c.byte == line[0] &&
                     c.next_byte == (line.size() > 1 ? line[1] : '\0') && count_line_named(line, c),
                 "the first line held no number where the count was wanted, but what the claim names: full-width "
                 "digits, a numeral, another character or a word",
                 why);
}

bool count_too_large_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    return check(!run.count_read && run.count > 63 && c.count == run.count, "the count is above 63", why);
}

// With an empty tree typed_at puts the byte after it at 1 and the value at 2, so names_typed
// compares the thrown away byte and the newest value searched.
bool no_tree_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    return check(run.count <= 0 && c.count == run.count && run.tree.empty() && c.at == 1 && names_typed(run, c) &&
                     c.later_value == (run.value_number > 1),
                 "the count is at most 0, no tree was read, and the two bytes after it were thrown away and searched",
                 why);
}

bool after_count_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // names_typed at 0 compares the byte after the count and the one after that; the test for an
    // empty tree makes sure the second is the root.
    return check(run.count == c.count && run.after_count != '\n' && c.at == 0 && names_typed(run, c) &&
                     !run.tree.empty(),
                 "the count was followed by a byte other than the line end, and the root is the next byte", why);
}

bool empty_line_holds(const ModelRun &run, const Claim & /*claim*/, std::string &why)
{
    return check(run.after_count == '\n' && at_position(run, 1) == '\n', "the root is a line end of its own", why);
}

// The value came from the tree's line: the line ran on past the tree and
// the byte after it, with no line end, as the first value asked.
bool value_from_tree_line(const ModelRun &run)
{
    const std::size_t start = run.after_count != '\n' && !run.tree.empty() && run.tree[0] == '\n' ? 1 : 0;
    // For count 3 and the line "ABCxA" the x is thrown away and the value is A, from the same
    // line. Values asked later come from lines of their own, hence value_number == 1.
    return run.answered && run.value_number == 1 && run.tree.find('\n', start) == std::string::npos &&
           run.after_tree != '\n';
}

// A cause of the tree's line says the value came from it exactly when it did.
bool tells_value_from_line(const ModelRun &run, const Claim &c)
{
    const bool from_line = value_from_tree_line(run);
    // The first value stands two places after the tree's last position, since one byte between
    // them is thrown away: 3 + 2 = 5 for "ABC".
    const auto first_value_at = static_cast<int>(run.tree.size()) + 2;
    // Both directions count: a claim that is silent about a value taken from the line fails too.
    // value_at is compared just when there was such a value.
    return c.value_from_line == from_line &&
           (!from_line || (c.value_at == first_value_at &&
                           typed_at(run, first_value_at) == static_cast<unsigned char>(run.first_value)));
}

bool leading_zero_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // The size test guards tree[1]. A second 0 or a line end there is refused, as then no node
    // follows the first 0 directly.
    return check(run.after_count == '\n' && run.tree.size() >= 2 && run.tree[0] == '0' && run.tree[1] != '0' &&
                     run.tree[1] != '\n' && c.position == 2 && c.at == 2 && names_typed_byte(run, c),
                 "the line begins with one 0, at the root, and the node after it is at position 2", why);
}

bool brackets_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // strchr also finds the string's closing '\0', so a null byte at the root has to be ruled out
    // separately.
    return check(run.after_count == '\n' && !run.tree.empty() && std::strchr("[({", run.tree[0]) != nullptr &&
                     run.tree[0] != '\0' && c.position == 1 && c.at == 1 && names_typed_byte(run, c) &&
                     tells_value_from_line(run, c),
                 "the line begins with an opening bracket, at the root", why);
}

bool character_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // Both bytes must be in the tree: a lead byte at its last position would pair with the byte
    // thrown away after it.
    return check(c.pair && c.at == c.position && names_typed(run, c) &&
                     c.position + 1 <= static_cast<int>(run.tree.size()) && decodes_as_pair(c.byte, c.next_byte) &&
                     c.half_width == full_width_letter_or_digit(c.byte, c.next_byte) && tells_value_from_line(run, c),
                 "positions position and position + 1 hold one two-byte character, a full-width letter or digit "
                 "named as the half-width one it stands for; the value came from the tree's line when "
                 "value_from_line",
                 why);
}

bool separator_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const char byte = at_position(run, c.position);
    // at_position gives '\0' for a position outside the tree, and strchr would match it, hence the
    // test on byte.
    const bool narrow = !c.pair && std::strchr(" ,\t;", byte) != nullptr && byte != '\0' && names_typed_byte(run, c);
    const bool wide = c.pair && c.position + 1 <= static_cast<int>(run.tree.size()) &&
                      is_wide_separator(run, c.position) && names_typed(run, c);
    return check(c.at == c.position && (narrow || wide) && tells_value_from_line(run, c),
                 "position holds a separator; the value came from the tree's line when value_from_line", why);
}

// How many times a mark stands in the tree, apart, and where first.
int times_in_tree(const ModelRun &run, const std::string &mark, int &first)
{
    int times = 0;
    first = 0;
    // The search goes on after the whole mark, so "nullnull" gives 2 with first at 1. mark must
    // not be empty, or found would stay where it is.
    for (std::size_t found = run.tree.find(mark); found != std::string::npos;
         found = run.tree.find(mark, found + mark.size())) {
        first = first == 0 ? static_cast<int>(found) + 1 : first;
        ++times;
    }
    return times;
}

bool other_mark_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // position must be at least 1 and inside the tree, and positions is the mark's length: 4 for
    // "null", 1 for '#'.
    const std::string mark =
        run.tree.substr(static_cast<std::size_t>(c.position) - 1, static_cast<std::size_t>(c.positions));
    const bool known =
        mark == "null" || mark == "NULL" || (mark.size() == 1 && std::strchr("#*^-@", mark[0]) != nullptr);
    int first = 0;
    const int times = times_in_tree(run, mark, first);
    return check(known && c.at == c.position && names_typed_byte(run, c) && times == c.marks && first == c.position &&
                     tells_value_from_line(run, c),
                 "the tree holds the mark marks times, first at position; the value came from the tree's line when "
                 "value_from_line",
                 why);
}

bool two_lines_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    bool node_after = false;
    // Positions count from 1 and indexes from 0, so index line_end is the byte right after the
    // line end. Further line ends and 0s there are no sign that the tree went on.
    for (auto p = static_cast<std::size_t>(c.line_end); p < run.tree.size(); ++p) {
        node_after = node_after || (run.tree[p] != '\n' && run.tree[p] != '0');
    }
    return check(first_line_end(run) == c.line_end && node_after && c.positions == static_cast<int>(run.tree.size()),
                 "the line ends at line_end and the tree went on after it", why);
}

// How many characters the tree's own line held before its end, 0s and all.
long long typed_on_line(const ModelRun &run)
{
    const std::size_t start = run.after_count != '\n' && !run.tree.empty() && run.tree[0] == '\n' ? 1 : 0;
    // Relies on a line end after start; callers compare first_line_end with the claim first. A
    // line end left over from the count's line is not counted.
    return static_cast<long long>(run.tree.find('\n', start) - start);
}

bool count_above_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // The line end is the first position of the next level when whole levels were typed. Count 3
    // with the line "A0B" puts it at 4, level_first(3), after 2 nodes; the line's 3 characters
    // equal the count, so count_is_positions must be true.
    return check(first_line_end(run) == c.line_end && c.line_end == level_first(c.level + 1) &&
                     nodes_before(run, c.line_end) == c.line_nodes && c.line_nodes < run.count &&
                     c.count == run.count && c.count_is_positions == (typed_on_line(run) == run.count),
                 "the line held level whole levels of line_nodes nodes, fewer than the count, which is its "
                 "characters when count_is_positions",
                 why);
}

bool beyond_levels_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const auto zeros = static_cast<int>(std::count(run.tree.begin(), run.tree.end(), '0'));
    // 1 + 2 + 4 + 8 + 16 + 32 is 63. An input that merely ended after six levels would also be
    // unanswered, but with fewer nodes than the count read_levels must have wanted a seventh
    // level.
    return check(run.count_read && !run.answered && run.after_count == '\n' && run.tree.size() == 63 &&
                     run.tree.find('\n') == std::string::npos && 63 - zeros == c.line_nodes &&
                     c.line_nodes < run.count && c.count == run.count && c.count_is_positions == (run.count == 63),
                 "six whole levels on the tree's line held line_nodes nodes, fewer than the count, and a seventh "
                 "was wanted; the count is their 63 positions when count_is_positions",
                 why);
}

bool level_cut_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // A line end on the first position of a level is left to count_above_holds. Count 5 with the
    // line "ABCD" puts the line end at 5, inside level 3, after 4 nodes.
    return check(first_line_end(run) == c.line_end && level_of(c.line_end) == c.level &&
                     c.line_end != level_first(c.level) && nodes_before(run, c.line_end) == c.line_nodes &&
                     c.line_nodes < run.count && c.count == run.count &&
                     c.count_is_positions == (typed_on_line(run) == run.count),
                 "the line ended inside level with line_nodes nodes, fewer than the count, which is its characters "
                 "when count_is_positions",
                 why);
}

bool last_zero_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // Count 2 with the line "AB" makes the tree A, B and the line end at 3, the last position of
    // level 2. The first byte of the next line is then at 4 and is thrown away instead of being
    // the value.
    return check(first_line_end(run) == c.line_end && static_cast<int>(run.tree.size()) == c.line_end &&
                     level_first(c.level + 1) - 1 == c.line_end && nodes_before(run, c.line_end) >= run.count &&
                     c.at == c.line_end + 1 && names_typed_byte(run, c),
                 "the tree line's end took the last position of level, the tree's last, and the next byte was thrown "
                 "away",
                 why);
}

// The line ended inside level with the count reached: positions positions,
// its own end's among them, were not typed as the level's last.
bool zeros_left_out(const ModelRun &run, const Claim &c)
{
    // Count 4 with the line "ABCD" has its line end at 5 on level 3, so 8 - 5 = 3 positions, 5 to
    // 7, are missing. A difference of 1 is the case of last_zero_holds.
    return first_line_end(run) == c.line_end && level_of(c.line_end) == c.level &&
           level_first(c.level + 1) - c.line_end == c.positions && c.positions > 1 &&
           nodes_before(run, c.line_end) >= run.count;
}

bool missing_zeros_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // The tree's size tells this from zeros_then_end_holds: for level 3 it is 7 here, and less
    // when the input ended inside the level.
    return check(zeros_left_out(run, c) && static_cast<int>(run.tree.size()) == level_first(c.level + 1) - 1,
                 "level lacked positions positions from the line end on, the count reached, and the next line "
                 "filled the rest",
                 why);
}

bool zeros_then_end_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    return check(!run.answered && zeros_left_out(run, c) &&
                     static_cast<int>(run.tree.size()) < level_first(c.level + 1) - 1,
                 "level lacked positions positions from the line end on, the count reached, and input ended "
                 "inside it",
                 why);
}

// The tree's line whole: the tree, the byte after it, the value and the rest
// of the value's line, up to the line end.
std::string tree_line(const ModelRun &run)
{
    // first_value is used because value may hold a later answer, typed on another line. The cut at
    // the first line end also covers a tree that holds one.
    const std::string line = run.tree + run.after_tree + run.first_value + run.value_line;
    return line.substr(0, line.find('\n'));
}

bool count_below_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const std::string line = tree_line(run);
    const int size = static_cast<int>(run.tree.size());
    const auto nodes = static_cast<int>(line.size() - std::count(line.begin(), line.end(), '0'));
    // Count 1 with the line "ABC" reads the tree A, throws B away and takes C as the value. The
    // line's length 3 is the last position of level 2, so its levels are whole, with 3 nodes
    // against a count of 1.
    const bool whole_levels =
        level_first(level_of(static_cast<int>(line.size())) + 1) - 1 == static_cast<int>(line.size());
    return check(run.tree.find('\n') == std::string::npos && static_cast<int>(line.size()) > size && whole_levels &&
                     nodes == c.line_nodes && c.line_nodes > run.count && c.count == run.count &&
                     nodes_before(run, size + 1) == c.nodes && level_first(c.level + 1) - 1 == size &&
                     c.at == size + 1 && names_typed(run, c) && c.later_value == (run.value_number > 1),
                 "the line held line_nodes nodes in whole levels, more than the count, which stopped at level", why);
}

bool surplus_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const int size = static_cast<int>(run.tree.size());
    // names_typed compares the newest value, so the claim is about the first value while no other
    // was asked. An unanswered run fails there too, as nothing is known after its tree.
    return check(run.value_number == 1 && size == c.positions && c.positions == level_first(c.level + 1) - 1 &&
                     run.tree.find('\n') == std::string::npos && run.after_tree != '\n' && c.at == size + 1 &&
                     names_typed(run, c),
                 "the line went on past its levels: the byte after them was thrown away, the next is the first value",
                 why);
}

bool orphan_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // The node at 5 has its parent at 2. The root's parent would be 0, where at_position gives
    // '\0' and not '0', so the root is no orphan.
    return check(at_position(run, c.position) == c.byte && c.byte != '0' && c.parent == c.position / 2 &&
                     at_position(run, c.parent) == '0' && c.at == c.position && names_typed_byte(run, c),
                 "position holds a node whose parent, position / 2, is empty", why);
}

bool no_zeros_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // nodes is shorter than position when the line is, which the size comparison below catches.
    // For "ABC0000" position is 3 and the rest is 0s.
    const std::string line = run.tree.substr(0, run.tree.find('\n'));
    const std::string nodes = line.substr(0, static_cast<std::size_t>(c.position));
    const bool zeros_after = line.find_first_not_of('0', nodes.size()) == std::string::npos;
    return check(c.nodes == c.position && static_cast<int>(nodes.size()) == c.position &&
                     nodes.find('0') == std::string::npos && zeros_after,
                 "the line's nodes fill positions 1 to position, a complete binary tree, and only 0s follow them; "
                 "nothing says a 0 was left out",
                 why);
}

bool more_nodes_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const int size = static_cast<int>(run.tree.size());
    // size + 1 makes nodes_before take in the last position. A whole level read at once can pass
    // the count, as in read_levels.
    return check(nodes_before(run, size + 1) == c.nodes && c.nodes > run.count && c.count == run.count,
                 "more nodes were read than the count", why);
}

bool value_line_end_holds(const ModelRun &run, const Claim & /*claim*/, std::string &why)
{
    return check(run.value == '\n', "the value is a line end", why);
}

int value_at(const ModelRun &run)
{
    // The same place serves later values, since typed_at puts the newest one there.
    return static_cast<int>(run.tree.size()) + 2;
}

bool value_separator_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // A separator that is in the tree could be a value really searched for, so it is refused.
    // names_typed fails when input ended right after the value.
    return check(std::strchr(" ,\t;", run.value) != nullptr && run.value != '\0' && c.at == value_at(run) &&
                     names_typed(run, c) && c.next_byte != '\n' && run.tree.find(run.value) == std::string::npos,
                 "the value is a separator, absent from the tree, and more was typed after it", why);
}

bool value_case_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const bool letter = (c.byte >= 'a' && c.byte <= 'z') || (c.byte >= 'A' && c.byte <= 'Z');
    // The two cases of an ASCII letter differ in the one bit 0x20, but so do '[' and '{', hence
    // the letter test.
    const bool other_case = (c.byte ^ c.next_byte) == ('a' ^ 'A') && letter;
    return check(run.value == c.byte && run.tree.find(c.byte) == std::string::npos && other_case &&
                     at_position(run, c.position) == c.next_byte,
                 "the value is absent and position holds it in the other case", why);
}

bool value_empty_mark_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // A value that came straight from the tree's line may be one of the tree's own 0s, so the
    // first value counts just when the thrown away byte was a line end.
    const bool typed_at_its_prompt = run.value_number > 1 || run.after_tree == '\n';
    return check(run.value == '0' && static_cast<int>(run.tree.find('0')) + 1 == c.position && typed_at_its_prompt,
                 "the value is 0, typed on a line of its own, first stored at position", why);
}

bool value_lead_byte_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const auto code = static_cast<unsigned char>(run.value);
    // Without pair the claim names the lead byte alone, and half_width must then be '\0'; the byte
    // after it may be missing.
    const bool named = !c.pair || (run.after_value >= 0 && decodes_as_pair(c.byte, c.next_byte));
    const char half_width = c.pair ? full_width_letter_or_digit(c.byte, c.next_byte) : '\0';
    return check(c.at == value_at(run) && names_typed_byte(run, c) && code >= 0x81 && code <= 0xFE && named &&
                     (!c.pair || names_typed(run, c)) && c.half_width == half_width,
                 "the value begins a two-byte character, which the byte after it completes; a full-width letter or "
                 "digit named as the half-width one it stands for",
                 why);
}

bool value_more_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    // When the value is itself a line end, the byte after it belongs to the next line and is not
    // more of this one.
    return check(c.at == value_at(run) && names_typed(run, c) && run.after_value >= 0 && c.next_byte != '\n' &&
                     run.value != '\n',
                 "more than the value was typed on its line", why);
}

// A code point written in UTF-8 as RFC 3629 allows it: no longer than it
// needs, no surrogate, none above U+10FFFF; its length, 0 when not so.
std::size_t utf8_sequence(const std::string &text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // Counts the 1 bits at the top of the lead byte, up to five: none is ASCII, one is a
    // continuation byte, two to four give the sequence's length, five is not UTF-8.
    while (length < 5 && (lead & (0x80U >> length)) != 0) {
        ++length;
    }
    if (length == 0) {
        return 1;
    }
    if (length == 1 || length > 4 || at + length > text.size()) {
        return 0;
    }
    // The mask leaves the lead byte's own bits. E4 BD A0: E4 & 0x0F is 4, with BD it becomes
    // 0x13D, with A0 0x4F60.
    unsigned long point = lead & (0x7FU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0U) != 0x80U) {
            return 0;
        }
        point = point << 6U | (next & 0x3FU);
    }
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // least is indexed by length and refuses forms longer than needed: C0 80 has length 2 but
    // point 0, below 0x80.
    return point >= least[length] && point <= 0x10FFFF && !surrogate ? length : 0;
}

// The bytes the dialogue read after the count: the positions, then, after
// an answer, the byte after the tree, the first value and its line.
std::string read_after_count(const ModelRun &run)
{
    return run.answered ? run.tree + run.after_tree + run.first_value + run.value_line : run.tree;
}

// Whether the bytes are UTF-8 from from on; a sequence their end cuts
// short is, when some continuation makes it one.
bool valid_utf8(const std::string &text, std::size_t from = 0)
{
    for (std::size_t at = from; at < text.size();) {
        const std::size_t length = utf8_sequence(text, at);
        // With fewer than four bytes left, each continuation byte is tried and the test repeated
        // from at, so at most three are added. E0 A0 at the end passes, as A0 80 completes it to
        // 0x800; E0 80 fails, since no third byte brings it up to 0x800.
        for (int next = 0x80; length == 0 && at + 4 > text.size() && next <= 0xBF; ++next) {
            if (valid_utf8(text + static_cast<char>(next), at)) {
                return true;
            }
        }
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

bool holds_whole_long_sequence(const std::string &text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Each byte is tried as a start; one inside a sequence is a continuation byte and gives 0.
        if (utf8_sequence(text, at) >= 3) {
            return true;
        }
    }
    return false;
}

bool utf8_input_holds(const ModelRun &run, const Claim & /*claim*/, std::string &why)
{
    const std::string read = read_after_count(run);
    // valid_utf8 alone also passes plain ASCII and empty text, so a longer sequence must be there
    // as well.
    return check(valid_utf8(read) && holds_whole_long_sequence(read),
                 "the bytes read after the count are UTF-8 and hold a sequence of 3 or 4 bytes", why);
}

// Ties a finding to the predicate that judges it; holds fills its string when the claim is false.
struct ModelRow {
    Finding finding;
    bool (*holds)(const ModelRun &, const Claim &, std::string &);
};

// The order of rows doesn't affect the result while each finding has one row; with two, the first
// would be used. A new finding needs a row here, or claim_holds refuses its claims.
constexpr ModelRow MODEL[] = {
    {Finding::count_not_number, count_not_number_holds},
    {Finding::count_too_large, count_too_large_holds},
    {Finding::utf8_input, utf8_input_holds},
    {Finding::no_tree, no_tree_holds},
    {Finding::after_count, after_count_holds},
    {Finding::empty_line, empty_line_holds},
    {Finding::leading_zero, leading_zero_holds},
    {Finding::brackets, brackets_holds},
    {Finding::character, character_holds},
    {Finding::separator, separator_holds},
    {Finding::other_mark, other_mark_holds},
    {Finding::no_zeros, no_zeros_holds},
    {Finding::two_lines, two_lines_holds},
    {Finding::count_above, count_above_holds},
    {Finding::beyond_levels, beyond_levels_holds},
    {Finding::level_cut, level_cut_holds},
    {Finding::last_zero, last_zero_holds},
    {Finding::missing_zeros, missing_zeros_holds},
    {Finding::zeros_then_end, zeros_then_end_holds},
    {Finding::count_below, count_below_holds},
    {Finding::surplus, surplus_holds},
    {Finding::orphan, orphan_holds},
    {Finding::more_nodes, more_nodes_holds},
    {Finding::value_line_end, value_line_end_holds},
    {Finding::value_separator, value_separator_holds},
    {Finding::value_case, value_case_holds},
    {Finding::value_empty_mark, value_empty_mark_holds},
    {Finding::value_lead_byte, value_lead_byte_holds},
    {Finding::value_more, value_more_holds},
};

}  // namespace

bool claim_holds(const ModelRun &run, const Claim &c, std::string &why)
{
    const ModelRow *row =
        std::find_if(std::begin(MODEL), std::end(MODEL), [&](const ModelRow &r) { return r.finding == c.finding; });
    // A missing row fails the claim with a sentence of its own, and row is not read through then.
    return row != std::end(MODEL) ? row->holds(run, c, why) : check(false, "a finding the model does not know", why);
}

int findings_known()
{
    return static_cast<int>(std::size(MODEL));
}

// Tells what is wanted once position positions with nodes nodes are read. Position 5 is on level
// 3, whose last is 7, so 2 are still to come; at 7 with the count not reached, level 4 with its 8
// positions is next.
ModelWait model_wait(int position, int nodes, int count)
{
    int level = 1;
    while ((1 << level) - 1 < position) {  // level k holds positions 2^(k-1) to 2^k - 1
        ++level;
    }
    const int last = (1 << level) - 1;
    // Must come before the test against last, as a level's first position is below its last too.
    // Level 1 is left out because its one position is both.
    if (level > 1 && position == 1 << (level - 1)) {
        return {ModelWait::level_begun, level, 0, 0, 0};
    }
    if (position < last) {
        return {ModelWait::in_level, level, last - position, 0, 0};
    }
    // Reached just at the end of a level: a count met earlier still waits for the level to fill,
    // as read_levels takes whole levels.
    if (nodes >= count) {
        return {ModelWait::tree_done, level, 0, 0, 0};
    }
    // Six levels, 63 positions, are all the store holds: no seventh is read.
    return level < 6 ? ModelWait{ModelWait::level_done, level, 0, level + 1, 1 << level}
                     : ModelWait{ModelWait::none, level, 0, 0, 0};
}
