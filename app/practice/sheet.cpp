#include "practice/sheet.h"

#include <algorithm>
#include <cerrno>

#include "bytes.h"
#include "gbk.h"
#include "practice/practice.h"
#include "practice/questions.h"
#include "texts/texts.h"

namespace {

// The page's look: A4 portrait, a sheet's first page the exercises, its
// second the key; its language and fonts are the texts'. The page itself
// has no margin, so a browser finds no room for the header and footer it
// prints there (date, title, the file's address); each page keeps its
// margins as padding instead.
constexpr char HEAD_OPENING[] = "<!DOCTYPE html>\n<html lang=\"";
constexpr char HEAD_TO_FONTS[] = "\">\n<head>\n<meta charset=\"utf-8\">\n<style>\n"
                                 "@page { size: A4 portrait; margin: 0; }\n"
                                 "body { margin: 0; font-family: ";
constexpr char HEAD[] = ",sans-serif;font-size:10.5pt}"
                        "section{padding:12mm 14mm;break-after:page}"
                        "section:last-child{break-after:auto}"
                        "h1{font-size:14pt;margin:0 0 2mm}"
                        "p{margin:1mm 0}"
                        ".exercise,.key{padding-top:2mm;border-top:.3mm solid #888;break-inside:avoid}"
                        ".exercise{margin-top:2mm}"
                        ".drawn{display:flex;gap:5mm;align-items:flex-start}"
                        ".drawn svg{flex:none;width:68mm}"
                        ".parts{flex:1}"
                        ".box{border:.3mm solid #000;height:7mm;margin:1mm 0;width:25mm}"
                        ".cells{border-collapse:collapse;table-layout:fixed;margin:1mm 0}"
                        ".cells th{font-size:6.5pt;font-weight:400;color:#333;padding:0;height:3mm}"
                        ".cells td{border:.3mm solid #000;height:7mm;padding:0}"
                        ".cells .level{border-left-width:.7mm}"
                        "svg circle,svg line{stroke:#000;stroke-width:1.2}"
                        "svg circle{fill:#fff}"
                        "svg text{text-anchor:middle;dominant-baseline:central}"
                        ".key{margin-top:3mm}"
                        ".tree{font-family:\"Consolas\",\"DejaVu Sans Mono\",monospace;letter-spacing:.3mm}"
                        ".small{font-size:9pt;color:#333}"
                        "</style>\n";

// The drawing's units: a level's height, the width; a node's radius, and
// its letter's size, shrink on a level of many positions so that
// neighbours never touch.
constexpr int LEVEL_HEIGHT = 32;
constexpr int WIDTH = 340;
constexpr int RADIUS = 9;
constexpr int LETTER_SIZE = 13;
// The answer's cells: each as wide as this, or all within the page.
constexpr int CELL_MM = 8;
constexpr int ROW_MM = 182;

struct Sheet {
    Output out;
};

void markup(Sheet &sheet, const char *ascii)
{
    write_text(sheet.out, ascii, text_length(ascii));
}

// GBK text as UTF-8, with the characters HTML gives a meaning escaped (no
// GBK pair holds one of them).
void text(Sheet &sheet, const char *gbk)
{
    const auto special = [](char c) { return c == '&' || c == '<' || c == '>'; };
    const char *end = gbk + text_length(gbk);
    while (gbk != end) {
        const auto plain = static_cast<std::size_t>(std::find_if(gbk, end, special) - gbk);
        if (plain == 0) {
            markup(sheet, *gbk == '&' ? "&amp;" : *gbk == '<' ? "&lt;" : "&gt;");
            ++gbk;
            continue;
        }
        char utf8[512];
        const Converted part = gbk_to_utf8(gbk, plain, utf8, sizeof utf8);
        write_text(sheet.out, utf8, part.produced);
        gbk += part.consumed > 0 ? part.consumed : plain;
    }
}

// Where a position's node is drawn: its level's row, its place in it.
struct Point {
    int x;
    int y;
};

Point point_of(int p)
{
    // A level's first position is also its number of places, so slots serves as both. Position 5
    // is on level 3, which starts at 4: slot 1 of 4, x = 3 * 340 / 8 = 127 and y = 40 * 3 - 20 =
    // 100, the middle of its cell.
    const int level = seqtree_level_of_position(p);
    const int slots = seqtree_level_first(level);
    const int slot = p - slots;
    return {(2 * slot + 1) * WIDTH / (2 * slots), LEVEL_HEIGHT * level - LEVEL_HEIGHT / 2};
}

// The tree as a picture: a line from each node to each child, then the
// nodes on top; empty positions are not drawn, as on a blackboard.
void draw(Sheet &sheet, const SeqTree &tree, int levels)
{
    markup(sheet,
           filled("<svg viewBox=\"0 0 %d %d\" xmlns=\"http://www.w3.org/2000/svg\">\n", WIDTH, LEVEL_HEIGHT * levels)
               .bytes);
    for (int p = 2; p <= seqtree_stored_size(tree); ++p) {
        if (seqtree_holds_node(tree, p)) {
            const Point from = point_of(p / 2);
            const Point to = point_of(p);
            markup(sheet,
                   filled("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n", from.x, from.y, to.x, to.y).bytes);
        }
    }
    // On the deepest level a node keeps a third of its slot free beside it.
    const int slot = WIDTH / seqtree_level_first(levels);
    const int radius = std::min(RADIUS, slot / 3);
    const int letter = LETTER_SIZE * radius / RADIUS;
    for (int p = 1; p <= seqtree_stored_size(tree); ++p) {
        if (seqtree_holds_node(tree, p)) {
            const Point at = point_of(p);
            markup(sheet,
                   filled("<circle cx=\"%d\" cy=\"%d\" r=\"%d\"/><text x=\"%d\" y=\"%d\" font-size=\"%d\">%c</text>\n",
                          at.x, at.y, radius, at.x, at.y, letter, tree[p])
                       .bytes);
        }
    }
    markup(sheet, "</svg>\n");
}

// A row of cells for the full binary tree, one a position, each numbered
// above; a thicker line where a level begins.
void write_cells(Sheet &sheet, int positions)
{
    markup(sheet,
           filled("<table class=\"cells\" style=\"width: %dmm\">\n<tr>", std::min(positions * CELL_MM, ROW_MM)).bytes);
    for (int p = 1; p <= positions; ++p) {
        markup(sheet, filled("<th>%d</th>", p).bytes);
    }
    markup(sheet, "</tr>\n<tr>");
    for (int p = 1; p <= positions; ++p) {
        markup(sheet,
               p == seqtree_level_first(seqtree_level_of_position(p)) ? "<td class=\"level\"></td>" : "<td></td>");
    }
    markup(sheet, "</tr>\n</table>\n");
}

void write_exercise(Sheet &sheet, int n, const Exercise &exercise)
{
    markup(sheet, "<div class=\"exercise\">\n<div class=\"drawn\">\n");
    draw(sheet, exercise.tree, exercise.levels);
    markup(sheet, "<div class=\"parts\">\n<p><b>");
    text(sheet, filled(PRACTICE_TREE_FORMAT, n, exercise.levels, exercise.nodes).bytes);
    markup(sheet, "</b></p>\n<p>");
    text(sheet, exercise.question->ask(exercise).bytes);
    markup(sheet, "</p>\n<div class=\"box\"></div>\n<p>");
    text(sheet, PRACTICE_ASK_TREE);
    markup(sheet, "</p>\n</div>\n</div>\n");
    write_cells(sheet, seqtree_stored_size(exercise.tree));
    markup(sheet, "</div>\n");
}

void write_exercises(Sheet &sheet, const PracticeSet &set, std::uint32_t seed, int difficulty)
{
    // The style sheet breaks the page after each section but the last, so every section starts a
    // page and no blank one follows.
    markup(sheet, "<section>\n<h1>");
    text(sheet, filled(SHEET_TITLE_FORMAT, static_cast<unsigned>(seed), difficulty).bytes);
    markup(sheet, "</h1>\n<p>");
    text(sheet, SHEET_NAME_LINE);
    markup(sheet, "</p>\n<p class=\"small\">");
    text(sheet, SHEET_INSTRUCTIONS);
    markup(sheet, "</p>\n");
    // n is the printed number, from 1, and the array counts from 0. The key numbers its entries
    // the same way, which is what pairs them.
    for (int n = 1; n <= PRACTICE_EXERCISES; ++n) {
        write_exercise(sheet, n, set.exercises[n - 1]);
    }
    markup(sheet, "</section>\n");
}

void write_answer(Sheet &sheet, const Exercise &exercise)
{
    const int answer = question_answer(exercise);
    // The answer is an int for either kind: 65 prints as A when the question asks for a node, and
    // as 65 otherwise.
    if (exercise.question->answer_kind == AnswerKind::node) {
        markup(sheet, filled("%c", static_cast<char>(answer)).bytes);
    } else {
        markup(sheet, filled("%d", answer).bytes);
    }
}

// An exercise's answers: its full binary tree, its question and answer.
void write_key_entry(Sheet &sheet, int n, const Exercise &exercise)
{
    markup(sheet, "<div class=\"key\">\n<p><b>");
    text(sheet, filled(SHEET_KEY_EXERCISE_FORMAT, n).bytes);
    markup(sheet, "</b> ");
    text(sheet, SHEET_KEY_TREE);
    markup(sheet, "<span class=\"tree\">");
    // The extra byte stays zero and ends the string even when the tree fills its capacity. Copying
    // starts at data() + 1 because positions count from 1, and empty positions are copied along
    // with their mark.
    char positions[SEQTREE_CAPACITY + 1] = {};
    std::copy_n(exercise.tree.data() + 1, seqtree_stored_size(exercise.tree), positions);
    text(sheet, positions);
    markup(sheet, "</span></p>\n<p>");
    text(sheet, exercise.question->ask(exercise).bytes);
    markup(sheet, " ");
    text(sheet, SHEET_KEY_ANSWER);
    markup(sheet, "<b>");
    write_answer(sheet, exercise);
    markup(sheet, "</b></p>\n</div>\n");
}

void write_key(Sheet &sheet, const PracticeSet &set, std::uint32_t seed, int difficulty)
{
    markup(sheet, "<section>\n<h1>");
    text(sheet, filled(SHEET_KEY_TITLE_FORMAT, static_cast<unsigned>(seed), difficulty).bytes);
    markup(sheet, "</h1>\n");
    for (int n = 1; n <= PRACTICE_EXERCISES; ++n) {
        write_key_entry(sheet, n, set.exercises[n - 1]);
    }
    markup(sheet, "<p class=\"small\">");
    text(sheet, filled(SHEET_REPEAT_FORMAT, static_cast<unsigned>(seed), difficulty).bytes);
    markup(sheet, "</p>\n</section>\n");
}

// A sheet's pages in their order, and which choice of pages leaves each out.
struct SheetPage {
    SheetPages left_out_by;
    void (*write)(Sheet &sheet, const PracticeSet &set, std::uint32_t seed, int difficulty);
};

constexpr SheetPage SHEET_PAGES[] = {{SheetPages::key, write_exercises}, {SheetPages::exercises, write_key}};

}  // namespace

RunResult write_sheets(std::FILE *out, std::uint32_t first, std::uint32_t last, int difficulty, SheetPages pages)
{
    if (is_terminal_stream(out)) {
        return {RunStatus::sheet_to_terminal, 0};  // a page's markup and UTF-8 bytes are no text to show there
    }
    Sheet sheet{document_to(out)};
    markup(sheet, HEAD_OPENING);
    markup(sheet, SHEET_LANGUAGE);
    markup(sheet, HEAD_TO_FONTS);
    markup(sheet, SHEET_FONTS);
    markup(sheet, HEAD);
    markup(sheet, "<title>");
    const auto from = static_cast<unsigned>(first);
    text(sheet, (first == last ? filled(SHEET_TITLE_FORMAT, from, difficulty)
                               : filled(SHEET_RANGE_TITLE_FORMAT, from, static_cast<unsigned>(last), difficulty))
                    .bytes);
    markup(sheet, "</title>\n</head>\n<body>\n");
    for (std::uint32_t seed = first;; ++seed) {
        const PracticeSet set = make_set(seed, difficulty);
        for (const SheetPage &page : SHEET_PAGES) {
            if (pages != page.left_out_by) {
                page.write(sheet, set, seed, difficulty);
            }
        }
        if (seed == last) {
            break;  // the last seed may be the largest there is
        }
    }
    markup(sheet, "</body>\n</html>\n");
    return finish_output(sheet.out) ? RunResult{} : RunResult{RunStatus::write_failed, errno};
}
