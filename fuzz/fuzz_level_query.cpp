// Drives the whole dialogue, and the store's read alone, on arbitrary bytes
// and traps on any broken property; the sanitizers catch the rest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "level_query.h"
#include "seqtree.h"
#include "texts.h"

namespace {

void require(bool property)
{
    if (!property) {
        std::abort();
    }
}

bool is_level(std::int32_t level)
{
    return level == -1 || (level >= 1 && level <= SEQTREE_MAX_LEVELS);
}

// The result line for some level that a store can give, formatted as the
// dialogue formats it.
bool is_result_line(const std::string &line)
{
    if (line.empty()) {
        return false;
    }
    const int value = static_cast<unsigned char>(line[0]);
    for (std::int32_t level = -1; level <= SEQTREE_MAX_LEVELS; ++level) {
        std::array<char, 32> expected{};
        const int length = std::snprintf(expected.data(), expected.size(), RESULT_FORMAT, value, level);
        if (is_level(level) && line == std::string(expected.data(), static_cast<std::size_t>(length))) {
            return true;
        }
    }
    return false;
}

// fmemopen takes a writable buffer but does not write through a "r" stream.
std::FILE *read_stream(const std::uint8_t *data, std::size_t size)
{
    return fmemopen(const_cast<std::uint8_t *>(data), size, "r");  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

void check_dialogue(const std::uint8_t *data, std::size_t size)
{
    std::FILE *in = read_stream(data, size);
    char *written = nullptr;
    std::size_t written_size = 0;
    std::FILE *out = open_memstream(&written, &written_size);
    require(in != nullptr && out != nullptr);
    const QueryStatus status = run_level_query(in, out);
    (void)std::fclose(out);
    (void)std::fclose(in);

    const std::string output(written, written_size);
    std::free(written);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
    const std::string prompts = std::string(PROMPT_NODE_COUNT) + PROMPT_TREE + PROMPT_VALUE;
    if (status == QueryStatus::ok) {
        require(output.compare(0, prompts.size(), prompts) == 0);
        require(is_result_line(output.substr(prompts.size())));
    } else {
        require(status != QueryStatus::write_failed);
        require(output.size() <= prompts.size() && prompts.compare(0, output.size(), output) == 0);
    }
}

void check_store(const std::uint8_t *data, std::size_t size)
{
    if (size < sizeof(std::int32_t)) {
        return;
    }
    std::int32_t node_count = 0;
    std::memcpy(&node_count, data, sizeof node_count);
    std::FILE *in = read_stream(data + sizeof node_count, size - sizeof node_count);
    require(in != nullptr);
    SeqTree tree;
    tree.fill('#');
    const SeqTreeReadStatus status = seqtree_read(tree, node_count, in);
    (void)std::fclose(in);

    const int stored = seqtree_stored_size(tree);
    require(stored == 0 || stored == 1 || stored == 3 || stored == 7 || stored == 15 || stored == 31 || stored == 63);
    for (int p = SEQTREE_MAX_POSITIONS + 1; p < SEQTREE_CAPACITY; ++p) {
        require(tree[p] == '#');
    }
    if (status == SeqTreeReadStatus::complete) {
        int nodes = 0;
        for (int p = 1; p <= stored; ++p) {
            nodes += tree[p] != EMPTY_MARK;
        }
        require(nodes >= node_count);
    }
    for (int value = 0; value < 256; ++value) {
        require(is_level(seqtree_level_of(tree, static_cast<char>(value))));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    check_dialogue(data, size);
    check_store(data, size);
    return 0;
}
