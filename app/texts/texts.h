// The texts of app/texts/texts.txt in GBK, made with the program's own table by
// tools/make_texts.py, each with its English from po/en.po; do not edit.
// Regenerate: python3 -m tools.make_texts app/texts/texts.txt po/en.po > app/texts/texts.h
// clang-format off
#pragma once

#include "texts/text.h"

// The dialogue.
inline constexpr Text PROMPT_NODE_COUNT{0, 18};  // "输入实际结点个数:"
inline constexpr Text PROMPT_TREE{36, 57};  // "输入对应的满二叉树: "
inline constexpr Text PROMPT_VALUE{91, 103};  // "输入结点值:"
inline constexpr FormatText<'c', 'd'> RESULT_FORMAT{116, 128};  // "%c在第%d层\n"

// The messages, after "level_query: ".
inline constexpr Text ERROR_COUNT_ENDED{147, 174};  // "输入在结点个数读完之前结束"
inline constexpr Text ERROR_COUNT_NOT_INTEGER{226, 243};  // "结点个数不是整数"
inline constexpr Text ERROR_COUNT_BYTE_ORDER_MARK{281, 370};  // "结点个数不是整数：输入以字节顺序标记（BOM）开头，请把文件另存为 ANSI 或不带 BOM 的 UTF-8"
inline constexpr Text ERROR_COUNT_OUT_OF_RANGE{432, 457};  // "结点个数超出32位整数范围"
inline constexpr Text ERROR_COUNT_TOO_LARGE{517, 565};  // "结点个数大于63：顺序存储最多容纳6层（63个位置）"
inline constexpr Text ERROR_TREE_ENDED{629, 656};  // "输入在满二叉树读完之前结束"
inline constexpr Text ERROR_TREE_TOO_DEEP{709, 760};  // "满二叉树需要第7层：顺序存储最多容纳6层（63个位置）"
inline constexpr Text ERROR_VALUE_ENDED{824, 845};  // "输入在结点值之前结束"
inline constexpr Text ERROR_READ_FAILED{883, 896};  // "无法读取输入"
inline constexpr Text ERROR_WRITE_FAILED{918, 931};  // "无法写出输出"

// Before the system's reason for a failed read.
inline constexpr Text REASON_SEPARATOR{955, 958};  // "："

// The usage messages; %s is the argument.
inline constexpr FormatText<'s'> ERROR_UNKNOWN_ARGUMENT_FORMAT{961, 1008};  // "无法识别的参数 %s（用法见 level_query --help）"
inline constexpr Text ERROR_TWO_VIEWS{1053, 1096};  // "--print-tree 和 --draw-tree 一次只能用一个"
inline constexpr FormatText<'s'> ERROR_NOT_ALONE_FORMAT{1149, 1165};  // "%s 只能单独使用"
inline constexpr FormatText<'s'> ERROR_REPEATED_FORMAT{1187, 1202};  // "参数 %s 重复了"
inline constexpr Text ERROR_PRACTICE_WITH_VIEW{1233, 1305};  // "--practice 不能与 --explain、--print-tree、--draw-tree 或 --repeat 同用"
inline constexpr Text ERROR_SEED_WITHOUT_PRACTICE{1373, 1403};  // "--seed 只能与 --practice 同用"
inline constexpr FormatText<'s'> ERROR_SEED_FORMAT{1436, 1490};  // "--seed 后面要跟一个0到4294967295之间的整数，而不是 %s"
inline constexpr Text ERROR_DIFFICULTY_WITHOUT_PRACTICE{1543, 1579};  // "--difficulty 只能与 --practice 同用"
inline constexpr FormatText<'s'> ERROR_DIFFICULTY_FORMAT{1618, 1658};  // "--difficulty 后面要跟1、2或3，而不是 %s"
inline constexpr Text ERROR_SHEET_WITHOUT_PRACTICE{1695, 1726};  // "--sheet 只能与 --practice 同用"
inline constexpr FormatText<'s'> ERROR_SEED_RANGE_FORMAT{1760, 1809};  // "种子的范围 %s 只能与 --sheet 同用，最多100个种子"
inline constexpr FormatText<'s'> ERROR_LANG_FORMAT{1869, 1905};  // "--lang 后面要跟 en 或 zh，而不是 %s"
inline constexpr Text ERROR_SHEET_TO_TERMINAL{1935, 1993};  // "练习单是HTML网页，不写到终端：请在命令后加上 > sheet.html"
inline constexpr Text ERROR_PAGES_WITHOUT_SHEET{2050, 2078};  // "--pages 只能与 --sheet 同用"
inline constexpr FormatText<'s'> ERROR_PAGES_FORMAT{2109, 2160};  // "--pages 后面要跟 exercises、key 或 both，而不是 %s"

// How the argument shows when it is empty, and where it was cut.
inline constexpr Text ARGUMENT_EMPTY{2219, 2222};  // "\"\""
inline constexpr Text ARGUMENT_CUT{2225, 2228};  // "…"

// When the program has its console window to itself (a double-click on
// Windows), before the window closes.
inline constexpr Text PRESS_ENTER_TO_CLOSE{2232, 2251};  // "按回车键关闭窗口。"

// Before it, what each key the run offers does, in this order.
inline constexpr Text HOLD_KEY_EXPLAIN{2276, 2290};  // "按 E 看说明，"
inline constexpr Text HOLD_KEY_DRAW{2303, 2317};  // "按 D 画出树，"
inline constexpr Text HOLD_KEY_ANOTHER_VALUE{2336, 2356};  // "按 V 换一个结点值，"
inline constexpr Text HOLD_KEY_AGAIN{2379, 2395};  // "按 R 重新输入，"
inline constexpr Text HOLD_KEY_PRACTICE{2412, 2426};  // "按 P 做练习，"

// On a line before them, when the explanation of the answer has found a
// likely cause of a surprise.
inline constexpr Text HOLD_CAUSE{2440, 2492};  // "答案可能不是你想要的：按 E 看原因，按 R 重新输入。\n"

// Before them, when the answer is right though the tree has a mistake, and
// when the slip is in the value alone.
inline constexpr Text HOLD_TREE_FAULT{2563, 2619};  // "答案对了，但树输错了：按 E 看哪里错了，按 R 重新输入。\n"
inline constexpr Text HOLD_VALUE_SLIP{2677, 2725};  // "结点值输错了：按 E 看原因，按 V 再输入结点值。\n"

// The headings and the last line of --draw-tree.
inline constexpr Text DRAW_ARRAY_HEADING{2769, 2801};  // "顺序存储的数组（位置和内容）：\n"
inline constexpr Text DRAW_TREE_HEADING{2864, 2874};  // "二叉树：\n"
inline constexpr FormatText<'d', 'd'> DRAW_FOUND_FORMAT{2892, 2928};  // "^ 第一个存有该值的位置：%d，第%d层\n"
inline constexpr Text DRAW_ABSENT{2988, 3006};  // "没有位置存有该值\n"

// --help: the usage, then each option's lines in the order of the options'
// tables (the views' and the command line's), then the example, whose
// drawing follows, indented. HELP_TEXT is the whole, as a reader gets it.
inline constexpr Text HELP_USAGE{3035, 3644};  // "用法：level_query [--explain] [--print-tree | --draw-tree] [--repeat] [--hold]\n" "      level_query --practice [--seed N] [--difficulty D] [--sheet] [--hold]\n" "      level_query --help | --version\n" "\n" "先输入二叉树的实际结点个数，再按层序输入它对应的满二叉树（每个位置一个\n" "字符，0 表示该位置没有结点），最后输入一个结点值；程序回答该值所在的层\n" "（根为第1层），不在树中时为-1。\n" "\n" "三条规则：整棵树在一行内输入；最后一个结点所在的那一层要整层输入，其中\n" "的空位置也要输入 0；每个字节占一个位置，空格和回车也不例外，所以一个汉字\n" "这样的两字节字符占两个位置。\n" "答案出乎意料时，加上 --explain 再运行一次，看看输入是怎样读入的。\n" "\n"
inline constexpr Text HELP_EXPLAIN{4440, 4795};  // "  --explain     回答之后先指出最可能的输入错误及改法，再说明读入和查找的\n" "                过程：结点个数和其后跳过的字符、每层读入的字符和结点数、\n" "                树后跳过的字符、逐层的查找；在终端上，每次换行后程序要等\n" "                待时，先说明已读入多少、还需要什么；输入出错时也说明读到\n" "                了哪里。可与 --print-tree 或 --draw-tree 同用\n"
inline constexpr Text HELP_PRINT_TREE{5413, 5469};  // "  --print-tree  回答之后按层输出存储的树，* 表示空位置\n"
inline constexpr Text HELP_DRAW_TREE{5582, 5859};  // "  --draw-tree   回答之后画出存储的数组（位置和内容）和树，^ 标出第一个存\n" "                有该值的位置。没有字形的字节画作两个字符：\\s 空格，\\t 制\n" "                表符，\\n 换行，\\r 回车，^X 其他控制字符；0x80 及以上的字\n" "                节（例如汉字的每一半）画作两位十六进制数\n"
inline constexpr Text HELP_REPEAT{6302, 6505};  // "  --repeat      回答之后再问一个结点值，树不变，直到输入空行或输入结束；每\n" "                个值所在行的其余字符都跳过。与 --explain 或 --draw-tree\n" "                同用时，每个值都有自己的查找过程或标记\n"
inline constexpr Text HELP_PRACTICE{6789, 7079};  // "  --practice    做一组练习（5道题）：每道题画出一棵树，先写出它对应的满\n" "                二叉树，再回答一个问题（结点的层、位置、数组下标，双亲、\n" "                孩子的位置，一层的位置等）；答错时说明错在哪里、为什么，\n" "                认得出的错误规则也指出来，最后给出得分和这一组题的种子\n"
inline constexpr Text HELP_SEED{7538, 7648};  // "  --seed N      与 --practice 同用：同一个 N（0到4294967295）总是同一组\n" "                题，全班可以做同一组\n"
inline constexpr Text HELP_DIFFICULTY{7796, 7925};  // "  --difficulty D\n" "                与 --practice 同用：难度1是2到3层的小树，2（默认）是2到4\n" "                层的树，3是4到5层的树\n"
inline constexpr Text HELP_SHEET{8092, 8320};  // "  --sheet       与 --practice 同用：不做练习，把这一组题写成可打印的练习纸\n" "                （HTML，A4，第二页是答案），例如 > sheet.html 后用浏览器打印；\n" "                --seed 100-139 这样的范围给每个种子各写一份（最多100份）\n"
inline constexpr Text HELP_PAGES{8626, 8768};  // "  --pages P     与 --sheet 同用：exercises 只写题目页，key 只写答案页，\n" "                both（默认）两种都写；给学生的和给老师的可以分开打印\n"
inline constexpr Text HELP_HOLD_WINDOW{8989, 9130};  // "  --hold        在 Windows 控制台上，结束后像双击启动时一样不关闭窗口，\n" "                等待按键；给启动脚本用，例如 .zip 里的 practice.cmd\n"
inline constexpr Text HELP_LANG{9323, 9585};  // "  --lang L      界面的语言：en 英文，zh 中文。不给出时，在终端上按区域设置的\n" "                消息语言（LANGUAGE、LC_ALL、LC_MESSAGES、LANG），en 是英文，\n" "                其他是中文；在 Windows 控制台上按用户界面的语言；写到管道或\n" "                文件时总是中文\n"
inline constexpr Text HELP_HELP{9931, 9965};  // "  --help        显示本说明后退出\n"
inline constexpr Text HELP_VERSION{10006, 10038};  // "  --version     显示版本后退出\n"

// Before the hold's keys, which follow from the views' table.
inline constexpr Text HELP_HOLD{10081, 10147};  // "\n" "在 Windows 上双击启动时，回答或出错之后窗口不会关闭，可以按键：\n"
inline constexpr Text HELP_EXAMPLE{10260, 10321};  // "\n" "例如输入 5、ABCD0E0 和 E 时，--draw-tree 在回答之后画出：\n" "\n"

// The whole help, as the tests and the documents read it: not the program's
// to write.
// HELP_TEXT is not the program's.

// What --draw-tree draws for the example, 5, ABCD0E0 and E, after the
// answer. The help ends with it, the documents are made from it
// (tools/make_documents.py), and the tests hold the drawing to it.
inline constexpr Text EXAMPLE_DRAWING{10397, 10640};  // "顺序存储的数组（位置和内容）：\n" "  1  2  3  4  5  6  7\n" "  A  B  C  D  0  E  0\n" "                 ^\n" "二叉树：\n" "            A\n" "       ____/ \\____\n" "      B           C\n" "    _/          _/\n" "   D           E\n" "               ^\n" "^ 第一个存有该值的位置：6，第3层\n"

// --explain: how the input was read and the value searched, after the
// answer. Each %s is a byte as --draw-tree shows it, said what it is the
// first time a stand-in appears.
inline constexpr Text EXPLAIN_HEADING{10946, 10966};  // "读入和查找的过程：\n"
inline constexpr FormatText<'d', 's'> EXPLAIN_COUNT_FORMAT{11004, 11038};  // "结点个数：%d，其后跳过的字符：%s\n"
inline constexpr Text EXPLAIN_NO_LEVEL{11076, 11094};  // "没有读入任何一层\n"
inline constexpr FormatText<'d', 'd'> EXPLAIN_ROOT_LEVEL_FORMAT{11113, 11132};  // "第%d层（位置%d）："
inline constexpr FormatText<'d', 'd', 'd'> EXPLAIN_LEVEL_FORMAT{11157, 11179};  // "第%d层（位置%d-%d）："
inline constexpr FormatText<'d', 'd'> EXPLAIN_GO_ON_FORMAT{11208, 11246};  // "  已读结点数%d，少于%d，继续读下一层\n"
inline constexpr FormatText<'d', 'd'> EXPLAIN_STOP_FORMAT{11306, 11342};  // "  已读结点数%d，已达到%d，不再读入\n"
inline constexpr FormatText<'s'> EXPLAIN_AFTER_TREE_FORMAT{11397, 11419};  // "树之后跳过的字符：%s\n"
inline constexpr FormatText<'s'> EXPLAIN_VALUE_FORMAT{11447, 11459};  // "结点值：%s\n"

// With --repeat, the rest of the value's line: how many bytes, the first of
// them as the drawing shows them, and a mark when there were more.
inline constexpr FormatText<'s', 's', 's'> EXPLAIN_THROWN_FORMAT{11475, 11521};  // "结点值之后，这一行余下的%s个字节被跳过：%s%s\n"
inline constexpr FormatText<'d', 's'> EXPLAIN_MISS_FORMAT{11593, 11613};  // "查找第%d层：没有%s\n"
inline constexpr FormatText<'d', 'd', 's', 'd', 'd', 'd', 'd'> EXPLAIN_HIT_FORMAT{11640, 11696};  // "查找第%d层：位置%d存有%s，%d ≤ %d ≤ %d，所以在第%d层\n"
inline constexpr Text EXPLAIN_ABSENT{11767, 11799};  // "没有位置存有该值，所以答案是-1\n"

// After a level's cells, what the stand-ins among them are, the first time
// each appears.
inline constexpr Text LEGEND_START{11849, 11854};  // "  （"
inline constexpr Text LEGEND_SEPARATOR{11858, 11861};  // "，"
inline constexpr Text LEGEND_END{11864, 11868};  // "）\n"
inline constexpr FormatText<'s', 's'> LEGEND_ONE_FORMAT{11871, 11878};  // "%s是%s"
inline constexpr FormatText<'s', 's', 's'> LEGEND_PAIR_FORMAT{11887, 11907};  // "%s %s是%s的两个字节"
inline constexpr FormatText<'s', 's'> LEGEND_FIRST_BYTE_FORMAT{11937, 11956};  // "%s是%s的前一个字节"
inline constexpr FormatText<'s', 's'> LEGEND_SECOND_BYTE_FORMAT{11975, 11994};  // "%s是%s的后一个字节"

// What a line of the explanation is never broken before, when it is
// broken to fit 80 columns: the same bytes in every language.
inline constexpr char NO_BREAK_BEFORE[] =
    "\xa3\xa9\xa1\xa3\xa3\xac\xa1\xa2\xa3\xba\xa3\xbb\xa1\xb1\xa3\xa1\xa3\xbf";  // "）。，、：；”！？"

// A byte in a sentence, the first time: its name and its stand-in; a
// character as its name and itself; half of a character.
inline constexpr FormatText<'s', 's'> GLOSS_FORMAT{12013, 12022};  // "%s（%s）"
inline constexpr FormatText<'s', 's'> CHARACTER_SHOWN_FORMAT{12030, 12039};  // "%s“%s”"
inline constexpr FormatText<'s'> QUOTED_FORMAT{12047, 12054};  // "“%s”"
inline constexpr FormatText<'s', 's'> GLOSS_FIRST_BYTE_FORMAT{12059, 12080};  // "%s的前一个字节（%s）"
inline constexpr FormatText<'s', 's'> GLOSS_SECOND_BYTE_FORMAT{12098, 12119};  // "%s的后一个字节（%s）"

// The names of what a student types by mistake.
inline constexpr Text NAME_BLANK{12137, 12142};  // "空格"
inline constexpr Text NAME_LINE_END{12150, 12155};  // "换行"
inline constexpr Text NAME_TAB{12166, 12173};  // "制表符"
inline constexpr Text NAME_RETURN{12179, 12184};  // "回车"
inline constexpr Text NAME_COMMA{12202, 12207};  // "逗号"
inline constexpr Text NAME_SEMICOLON{12215, 12220};  // "分号"

// The names of WIDE_SEPARATORS, in its order.
inline constexpr Text NAME_WIDE_COMMA{12232, 12241};  // "全角逗号"
inline constexpr Text NAME_ENUMERATION_COMMA{12260, 12265};  // "顿号"
inline constexpr Text NAME_IDEOGRAPHIC_SPACE{12286, 12295};  // "全角空格"
inline constexpr Text NAME_WIDE_SEMICOLON{12316, 12325};  // "全角分号"
inline constexpr Text NAME_CONTROL{12348, 12357};  // "控制字符"
inline constexpr Text NAME_LONE_BYTE{12377, 12390};  // "不成字的字节"

// What a two-byte character is called.
inline constexpr Text CHARACTER_IDEOGRAPH{12413, 12418};  // "汉字"
inline constexpr Text CHARACTER_OTHER{12438, 12447};  // "全角字符"

// A full-width letter or digit, which a student means as its half-width one.
inline constexpr Text CHARACTER_WIDE_LETTER{12470, 12479};  // "全角字母"
inline constexpr Text CHARACTER_WIDE_DIGIT{12499, 12508};  // "全角数字"

// Before the most likely cause of a surprise, written first, and before each
// further note, written last.
inline constexpr Text EXPLAIN_CAUSE{12527, 12534};  // "原因："
inline constexpr Text EXPLAIN_NOTE{12542, 12549};  // "注意："

// The causes and notes; each is one line after one of the two above.
inline constexpr FormatText<'d', 's', 's'> FINDING_NO_TREE_FORMAT{12556, 12643};  // "结点个数是%d，没有读入树；其后跳过了%s，结点值成了%s。\n" "      请输入树的实际结点个数。\n"

// The same for a value typed at its own prompt, after another.
inline constexpr FormatText<'d', 's', 's'> FINDING_NO_TREE_LATER_FORMAT{12792, 12903};  // "结点个数是%d，没有读入树；其后跳过了%s，结点值%s是另外输入的，但树中没有结点。\n" "      请输入树的实际结点个数。\n"
inline constexpr FormatText<'d', 's', 's'> FINDING_AFTER_COUNT_FORMAT{13083, 13177};  // "结点个数%d后面跟着%s，它代替换行被跳过，根（位置1）成了%s。\n" "      输入结点个数后直接按回车。\n"

// Input in UTF-8 through a pipe or from a file, read as the GBK it is not.
inline constexpr Text FINDING_UTF8_INPUT{13351, 13529};  // "输入是UTF-8编码的文字，而从管道或文件读入时本程序按GBK读取，汉字的字节成了别的字符。\n" "      请先转换成GBK再输入（iconv -f UTF-8 -t GBK 文件 | level_query），或在终端里直接输入。\n"
inline constexpr Text FINDING_EMPTY_LINE{13771, 13857};  // "树的那一行是空的，换行符被当作结点存进了根（位置1）。\n" "      结点个数之后直接输入树。\n"

// A 0 typed first for an a[0] that is not typed: the root got it.
inline constexpr FormatText<'s', 'd'> FINDING_LEADING_ZERO_FORMAT{13997, 14063};  // "根（位置1）存的是开头的0，%s成了位置%d：a[0]不用输入，从根输入。\n"

// A list in brackets: the bracket at the root.
inline constexpr FormatText<'s'> FINDING_BRACKETS_FORMAT{14137, 14205};  // "这一行写成了带括号的列表：开头的%s成了根（位置1）。只输入结点和0。\n"
inline constexpr FormatText<'d', 'd', 's'> FINDING_CHARACTER_FORMAT{14287, 14415};  // "位置%d和%d存的是%s的两个字节，一个字符成了两个结点。\n" "      一个结点只占一个字节，请用字母等单字节字符作结点值（0表示空位置）。\n"

// The same of a full-width letter or digit: the half-width one to type.
inline constexpr FormatText<'d', 'd', 's', 'c'> FINDING_WIDE_CHARACTER_FORMAT{14606, 14705};  // "位置%d和%d存的是%s的两个字节，一个字符成了两个结点。\n" "      一个结点只占一个字节：请输入半角的%c。\n"
inline constexpr FormatText<'d', 's'> FINDING_SEPARATOR_FORMAT{14833, 14912};  // "位置%d存的是%s，它也被当作一个结点。\n" "      结点之间不要加空格、逗号等分隔符。\n"
inline constexpr FormatText<'d', 'd', 's'> FINDING_WIDE_SEPARATOR_FORMAT{15034, 15125};  // "位置%d和%d存的是%s的两个字节，它被当作两个结点。\n" "      结点之间不要加空格、逗号等分隔符。\n"

// After a cause that shifted the tree's line, when the value came from it.
inline constexpr FormatText<'s'> FINDING_VALUE_FROM_LINE_FORMAT{15270, 15324};  // "      结点值%s也取自树的那一行，不是提示之后输入的。\n"
inline constexpr FormatText<'d', 's', 'd'> FINDING_OTHER_MARK_FORMAT{15380, 15460};  // "树中有%d个%s，每个都被当作一个结点（第一个在位置%d）。\n" "      空位置只能输入0。\n"
inline constexpr FormatText<'d', 's', 'd', 'd'> FINDING_WORD_MARK_FORMAT{15579, 15670};  // "树中有%d个%s（第一个在位置%d-%d），它的每个字母都被当作一个结点。\n" "      空位置只能输入0。\n"
inline constexpr FormatText<'d'> FINDING_TWO_LINES_FORMAT{15808, 15855};  // "树分成了几行输入：换行符被当作结点存进了位置%d"
inline constexpr FormatText<'d', 'd', 'd'> TWO_LINES_PART_FORMAT{15944, 15966};  // "，位置%d-%d来自第%d行"
inline constexpr FormatText<'d', 'd'> TWO_LINES_ONE_FORMAT{16002, 16021};  // "，位置%d来自第%d行"
inline constexpr Text TWO_LINES_END{16053, 16086};  // "。\n      整棵树要在一行内输入。\n"
inline constexpr FormatText<'d', 'd', 'd', 'd', 'd', 'd', 'd'> FINDING_COUNT_ABOVE_FORMAT{16128, 16318};  // "结点个数%d多于这一行的%d个结点：这一行的%d层读完后还不够，\n" "      换行符被当作结点存进了第%d层的位置%d。如果树就是这%d个结点，结点个数应为%d；\n" "      如果树还没有输完，整棵树要在一行内输入。\n"
inline constexpr FormatText<'d', 'd', 'd', 'd'> FINDING_LEVEL_CUT_FORMAT{16566, 16678};  // "这一行在第%d层的位置%d结束，只有%d个结点，少于结点个数%d。\n" "      请补全这一层（空位置输入0），或改正结点个数。\n"

// The same two when the count is the positions typed, their 0s counted.
inline constexpr FormatText<'d', 'd', 'd', 'd', 'd', 'd', 'd'> FINDING_COUNT_POSITIONS_FORMAT{16858, 17021};  // "结点个数%d是这一行%d层的位置数，不是结点数：0不是结点。\n" "      这一行只有%d个结点，%d层读完后还不够，换行符被当作结点存进了第%d层的位置%d。\n" "      结点个数应为%d。\n"
inline constexpr FormatText<'d', 'd', 'd', 'd'> FINDING_LEVEL_CUT_POSITIONS_FORMAT{17207, 17373};  // "结点个数%d是这一行的字符数，不是结点数：0不是结点。\n" "      这一行在第%d层的位置%d结束，只有%d个结点。请补全这一层（空位置输入0），\n" "      并把结点个数改为结点的个数。\n"

// A count above the nodes of six whole levels, the most the store holds;
// then the same when the count is their positions.
inline constexpr FormatText<'d', 'd', 'd', 'd'> FINDING_BEYOND_LEVELS_FORMAT{17561, 17702};  // "结点个数%d多于前6层的%d个结点：6层读完后还不够，还要读第7层，\n" "      而顺序存储最多容纳6层（63个位置）。若树就是这%d个结点，结点个数应为%d。\n"
inline constexpr FormatText<'d', 'd', 'd'> FINDING_BEYOND_LEVELS_POSITIONS_FORMAT{17885, 18013};  // "结点个数%d是6层的位置数，不是结点数：0不是结点。\n" "      前6层只有%d个结点，还要读第7层，而顺序存储最多容纳6层。结点个数应为%d。\n"
inline constexpr FormatText<'d', 'd', 's'> FINDING_LAST_ZERO_FORMAT{18170, 18310};  // "第%d层少了末尾的位置%d：换行符被当作结点存进了这个位置，\n" "      下一行的%s被当作树后的字符跳过。最后一层要整层输入，末尾的空位置也要输入0。\n"
inline constexpr FormatText<'d', 'd', 'd'> FINDING_MISSING_ZEROS_FORMAT{18530, 18674};  // "这一行的第%d层少输入了%d个位置：换行符被当作结点存进了位置%d，\n" "      下一行的字符填上了其余的位置。最后一层要整层输入，末尾的空位置也要输入0。\n"
inline constexpr FormatText<'d', 'd', 'd'> FINDING_ZEROS_THEN_END_FORMAT{18902, 19046};  // "这一行的第%d层少输入了%d个位置：换行符被当作结点存进了位置%d，\n" "      输入在这一层读完之前就结束了。最后一层要整层输入，末尾的空位置也要输入0。\n"
inline constexpr FormatText<'d', 'd', 'd', 'd', 's', 's', 'd'> FINDING_COUNT_BELOW_FORMAT{19268, 19393};  // "结点个数%d少于这一行的%d个结点：读完第%d层已有%d个结点，不再读入，\n" "      树后的%s被跳过，结点值成了%s。请把结点个数改为%d。\n"
inline constexpr FormatText<'d', 'd', 'd', 'd', 's', 's', 'd'> FINDING_COUNT_BELOW_LATER_FORMAT{19610, 19759};  // "结点个数%d少于这一行的%d个结点：读完第%d层已有%d个结点，不再读入，\n" "      树后的%s起的结点都没有存进树（结点值%s是另外输入的）。请把结点个数改为%d。\n"
inline constexpr FormatText<'d', 'd', 's', 's'> FINDING_SURPLUS_FORMAT{19997, 20061};  // "这一行比它的%d层（%d个位置）长，树后的%s被跳过，结点值成了%s。\n"
inline constexpr FormatText<'d', 's', 'd', 'd'> FINDING_ORPHAN_FORMAT{20178, 20284};  // "位置%d的结点%s的双亲是位置%d（%d除以2向下取整），那里是0。\n" "      空位置下面没有结点，它的孩子也要输入0。\n"
inline constexpr FormatText<'d', 'd'> FINDING_NO_ZEROS_FORMAT{20455, 20633};  // "这%d个结点依次存进了位置1-%d，中间没有空位置，是一棵完全二叉树；如果你的树在这些结点之间有空位置，那里要输入0。\n" "      用 --draw-tree（双击运行时按 D）可以看到每个结点落在哪里。\n"
inline constexpr FormatText<'d', 'd'> FINDING_MORE_NODES_FORMAT{20887, 20959};  // "读入了%d个结点，多于结点个数%d，因为达到结点个数的那一层总会整层读完。\n"
inline constexpr Text FINDING_VALUE_LINE_END{21082, 21126};  // "结点值是换行，在结点值的提示处只按了回车。\n"
inline constexpr FormatText<'s', 's'> FINDING_VALUE_SEPARATOR_FORMAT{21208, 21311};  // "结点值是%s，不是其后的%s：结点值只读一个字符。\n" "      在结点值的提示处直接输入结点值，前面不要加空格。\n"
inline constexpr FormatText<'s', 'd', 's'> FINDING_VALUE_CASE_FORMAT{21460, 21526};  // "树中没有%s，但位置%d存有%s。字母的大小写不同，就是不同的结点值。\n"
inline constexpr FormatText<'d'> FINDING_VALUE_EMPTY_MARK_FORMAT{21631, 21700};  // "0是空位置的标记，不是结点值。答案是第一个空位置（位置%d）所在的层。\n"
inline constexpr FormatText<'s', 's'> FINDING_VALUE_CHARACTER_FORMAT{21819, 21894};  // "结点值%s只是%s的前一个字节。\n" "      结点值只有一个字节，汉字不能作结点值。\n"

// The same of a full-width letter or digit: the half-width one to type.
inline constexpr FormatText<'s', 's', 'c'> FINDING_VALUE_WIDE_FORMAT{22019, 22092};  // "结点值%s只是%s的前一个字节。\n" "      结点值只有一个字节：请输入半角的%c。\n"
inline constexpr FormatText<'s'> FINDING_VALUE_LEAD_BYTE_FORMAT{22193, 22278};  // "结点值%s是一个两字节字符的前一个字节。\n" "      结点值只有一个字节，汉字不能作结点值。\n"
inline constexpr FormatText<'s', 's'> FINDING_VALUE_MORE_FORMAT{22416, 22478};  // "结点值只读入了第一个字符%s，同一行从%s起的其余字符没有读入。\n"

// What a student types between nodes, taking them for a list, as two-byte
// characters: a full-width comma, an enumeration comma, an ideographic
// space and a full-width semicolon: the same bytes in every language.
inline constexpr char WIDE_SEPARATORS[] =
    "\xa3\xac\xa1\xa2\xa1\xa1\xa3\xbb";  // "，、　；"

// --explain at a terminal, at each line end after which the program waits
// for more typing.
inline constexpr FormatText<'d', 'd', 'd', 'd', 'd'> WAIT_IN_LEVEL_FORMAT{22583, 22696};  // "（正在读第%d层，换行符被当作结点存进了位置%d，还需要%d个位置；\n" "  已读入%d个结点，换行也算一个，结点个数是%d。）\n"

// A level begun by a line end; then, after a line that holds a whole tree
// of fewer nodes than the count, the count named as the tree's, else that
// the tree goes on one line.
inline constexpr FormatText<'d', 'd', 'd', 'd', 'd'> WAIT_NEXT_LEVEL_FORMAT{22873, 22963};  // "（前%d层共%d个结点，少于结点个数%d，所以在读第%d层：\n" "  换行符被当作结点存进了它的位置%d。"
inline constexpr FormatText<'d', 'd'> WAIT_COUNT_ABOVE_FORMAT{23114, 23199};  // "如果树就是这%d个结点，结点个数应为%d；\n" "  如果树还没有输完，整棵树要在一行内输入。）\n"
inline constexpr Text WAIT_ONE_LINE{23314, 23340};  // "整棵树要在一行内输入。）\n"

// The same after a count whose line went on: the root came from that line.
inline constexpr FormatText<'d', 'd'> WAIT_AFTER_COUNT_FORMAT{23375, 23511};  // "（结点个数%d后面还有字符：跳过一个字节后，其余的从根（位置1）起成了结点，\n" "  换行符被当作结点存进了位置%d。输入结点个数后直接按回车。）\n"
inline constexpr FormatText<'d', 'd', 'd', 'd', 'd', 'd'> WAIT_LEVEL_DONE_FORMAT{23737, 23876};  // "（第%d层已读完，换行符被当作结点存进了它的最后一个位置%d；已读入%d个结点，\n" "  换行也算一个，少于结点个数%d，所以还要读第%d层的%d个位置。）\n"

// The line end filled the tree's last position: what is typed next.
inline constexpr FormatText<'d'> WAIT_TREE_DONE_FORMAT{24074, 24199};  // "（树已读完：换行符被当作结点存进了最后一个位置%d。接下来输入的\n" "  第一个字符会被当作树后的字符跳过，第二个字符才是结点值。）\n"

// After the word for a level begun by a line end: the keys that end the
// input (a key's name after a blank, the web page's button without one),
// and at a window of the program's own, R.
inline constexpr FormatText<'s', 's'> WAIT_WAY_OUT_FORMAT{24388, 24408};  // "  要停下，按%s%s。\n"
inline constexpr Text STOP_KEYS_CTRL_Z{24431, 24448};  // " Ctrl+Z 再按回车"
inline constexpr Text STOP_KEYS_CTRL_D{24468, 24476};  // " Ctrl+D"

// The web page's buttons: the one that ends the input, which the word at a
// wait names too, one that starts a new run, one for a projector.
inline constexpr Text PAGE_END_BUTTON{24484, 24493};  // "结束输入"
inline constexpr Text PAGE_START_AGAIN{24503, 24512};  // "重新开始"
inline constexpr Text PAGE_LARGER_TYPE{24524, 24531};  // "大字号"
inline constexpr Text STOP_KEYS_END_BUTTON{24543, 24560};  // "“" "结束输入" "”按钮"

// The web page's own words, around the program (web/page.html, filled in
// by tools/make_web_page.py): its heading, its controls, what its box is
// for, the note under it; not the program's to write.
// PAGE_EDITION is not the program's.
// PAGE_SUBJECT is not the program's.
// PAGE_MODE_DIALOGUE is not the program's.
// PAGE_MODE_PRACTICE is not the program's.
// PAGE_LANGUAGE is not the program's.
// PAGE_EXPLAIN is not the program's.
// PAGE_PRINT_TREE is not the program's.
// PAGE_DRAW_TREE is not the program's.
// PAGE_REPEAT is not the program's.
// PAGE_SEED is not the program's.
// PAGE_SEED_FROM_CLOCK is not the program's.
// PAGE_DIFFICULTY is not the program's.
// PAGE_DIFFICULTY_DEFAULT is not the program's.
// PAGE_SHEET is not the program's.
// PAGE_LINE is not the program's.
// PAGE_NOTE is not the program's.

// After the keys that end the input, in a window of its own.
inline constexpr Text STOP_THEN_AGAIN{24584, 24604};  // "，然后按 R 重新输入"

// --explain after a refused count: what its line held, and what to type.
// The Chinese numerals a student writes for a count, 〇 to 十, then 两 (2):
// the same bytes in every language.
inline constexpr char CHINESE_NUMERALS[] =
    "\xa9\x96\xd2\xbb\xb6\xfe\xc8\xfd\xcb\xc4\xce\xe5\xc1\xf9\xc6\xdf\xb0\xcb\xbe\xc5\xca\xae\xc1\xbd";  // "〇一二三四五六七八九十两"

// Full-width digits, a numeral, another character, a word, a byte; a count
// above the store.
inline constexpr FormatText<'s', 'd'> FINDING_COUNT_WIDE_DIGITS_FORMAT{24628, 24676};  // "结点个数写成了全角数字“%s”：请输入半角的%d。\n"
inline constexpr FormatText<'s', 'd'> FINDING_COUNT_NUMERAL_FORMAT{24748, 24798};  // "结点个数写成了汉字“%s”：请用阿拉伯数字输入%d。\n"
inline constexpr FormatText<'s'> FINDING_COUNT_CHINESE_FORMAT{24857, 24907};  // "结点个数写成了%s：请用阿拉伯数字输入（例如 5）。\n"
inline constexpr FormatText<'s'> FINDING_COUNT_WORD_FORMAT{24960, 25067};  // "第一行应是结点个数，一个整数（例如 5），这里却是“%s”。\n" "      先在第一行输入结点个数，再在下一行输入树。\n"
inline constexpr FormatText<'s'> FINDING_COUNT_BYTE_FORMAT{25194, 25249};  // "第一行应是结点个数，一个整数（例如 5），这里却是 %s。\n"
inline constexpr FormatText<'d'> FINDING_COUNT_TOO_LARGE_FORMAT{25321, 25389};  // "结点个数%d太大：6层最多只有63个位置。请数一数树里的结点（0不算）。\n"

// --explain after the message of a run that failed once its count was read.
inline constexpr Text FAILED_HEADING{25477, 25491};  // "读入的过程：\n"
inline constexpr FormatText<'d', 'd', 'd', 'd', 'd', 'd'> FAILED_TREE_ENDED_FORMAT{25516, 25627};  // "输入在第%d层结束：读到了位置%d，到这一层的最后一个位置%d还有%d个位置没有读到；\n" "已读入%d个结点，结点个数是%d。\n"

// After it, when line ends were stored among the nodes read.
inline constexpr FormatText<'d', 'd'> FAILED_LINE_ENDS_FORMAT{25772, 25822};  // "其中%d个是被当作结点的换行，真正的结点只有%d个。\n"
inline constexpr FormatText<'d', 'd'> FAILED_TOO_DEEP_FORMAT{25885, 25969};  // "前6层共%d个结点，少于结点个数%d，还要读第7层，\n" "而顺序存储最多容纳6层（63个位置）。\n"
inline constexpr Text FAILED_NO_AFTER_TREE{26124, 26170};  // "树已读完，但输入在树后要跳过的字符之前结束。\n"
inline constexpr Text FAILED_NO_VALUE{26248, 26304};  // "树已读完，树后的字符也已跳过，但输入在结点值之前结束。\n"

// --practice: a round of exercises. Each shows a tree, asks for its full
// binary tree in level order, then asks one question on it.
// A line of this alone ends the round early.
inline constexpr Text PRACTICE_STOP_WORD{26401, 26406};  // "结束"
inline constexpr FormatText<'d', 'd'> PRACTICE_INTRODUCTION_FORMAT{26410, 26541};  // "练习：%d道题（难度%d），每道题先写出一棵树的满二叉树，再回答一个问题。\n" "要提前结束，就输入" "结束" "（或结束输入）；只按回车会再问一次。\n"
inline constexpr FormatText<'d', 'd', 'd'> PRACTICE_TREE_FORMAT{26717, 26756};  // "\n第%d题：这棵二叉树有%d层、%d个结点。\n"
inline constexpr Text PRACTICE_ASK_TREE{26816, 26858};  // "按层序写出它对应的满二叉树（空位置写0）："
inline constexpr Text PRACTICE_CORRECT{26928, 26936};  // "对了。\n"

// A wrong full binary tree: where it first differs and why, the likely
// mistake, and the answer. Each %s is a byte as --draw-tree shows it.
inline constexpr FormatText<'d', 's', 's'> PRACTICE_FIRST_WRONG_FORMAT{26944, 26994};  // "不对。第一个不同的是位置%d：应是%s，你写的是%s。\n"
inline constexpr FormatText<'d', 's'> PRACTICE_FIRST_MISSING_FORMAT{27066, 27116};  // "不对。你的答案在位置%d之前就结束了，那里应是%s。\n"
inline constexpr FormatText<'d', 'd', 's'> PRACTICE_FIRST_SURPLUS_FORMAT{27181, 27243};  // "不对。这棵树有%d层，满二叉树只有%d个位置，你的答案占了%s个。\n"
inline constexpr FormatText<'s'> PRACTICE_WHY_ROOT_FORMAT{27332, 27353};  // "位置1是根，根是%s。\n"
inline constexpr FormatText<'d', 'd', 'd'> PRACTICE_WHY_LEFT_FORMAT{27398, 27432};  // "位置%d是位置%d的左孩子（2×%d），"
inline constexpr FormatText<'d', 'd', 'd'> PRACTICE_WHY_RIGHT_FORMAT{27471, 27507};  // "位置%d是位置%d的右孩子（2×%d+1），"
inline constexpr FormatText<'s', 's', 's'> PRACTICE_WHY_NODE_FORMAT{27549, 27563};  // "%s的%s是%s。\n"
inline constexpr FormatText<'s', 's'> PRACTICE_WHY_NO_CHILD_FORMAT{27579, 27600};  // "%s没有%s，所以是0。\n"

// Which child a position is, for the two above.
inline constexpr Text CHILD_LEFT{27621, 27628};  // "左孩子"
inline constexpr Text CHILD_RIGHT{27639, 27646};  // "右孩子"
inline constexpr FormatText<'d'> PRACTICE_WHY_EMPTY_PARENT_FORMAT{27658, 27691};  // "位置%d是空位置，它的孩子也是0。\n"
inline constexpr Text PRACTICE_SLIP_SEPARATOR{27721, 27773};  // "结点之间不要加空格、逗号等分隔符：分隔符也占位置。\n"
inline constexpr Text PRACTICE_SLIP_TRAILING_ZEROS{27869, 27938};  // "最后一层末尾的空位置也要写0，满二叉树要写到最后一层的最后一个位置。\n"
inline constexpr Text PRACTICE_SLIP_NODES_ONLY{28069, 28114};  // "只写了结点：空位置也要写0，它们也占着位置。\n"
inline constexpr Text PRACTICE_SLIP_ORDER{28201, 28253};  // "字符都对，次序不对：按层从上到下、每层从左到右写。\n"
inline constexpr Text PRACTICE_SLIP_CASE{28366, 28404};  // "字母的大小写不同，就是不同的结点值。\n"
inline constexpr Text PRACTICE_SLIP_BYTE_ORDER_MARK{28461, 28535};  // "答案以字节顺序标记（BOM）开头，它不是树的一部分：请另存为不带BOM的文本。\n"
inline constexpr Text PRACTICE_SLIP_LEADING_ZERO{28644, 28707};  // "位置从1编号，根在位置1：C数组不用的a[0]不写进答案，从根写起。\n"
inline constexpr Text PRACTICE_SLIP_TRAILING_BLANK{28836, 28888};  // "答案末尾多了空格：空格也是一个字符，会占一个位置。\n"
inline constexpr Text PRACTICE_SLIP_EMPTY_MARK{28969, 29014};  // "顺序存储的空位置写0，不写#、*、^、-或null。\n"
inline constexpr Text PRACTICE_SLIP_FULL_WIDTH{29093, 29158};  // "你写的是全角字符（如Ａ、０）：请用半角（英文输入法）写字母和0。\n"
inline constexpr Text PRACTICE_SLIP_PREORDER{29257, 29318};  // "你按先序（根、左、右）写了结点；顺序存储按层序，空位置写0。\n"
inline constexpr Text PRACTICE_SLIP_INORDER{29435, 29496};  // "你按中序（左、根、右）写了结点；顺序存储按层序，空位置写0。\n"
inline constexpr Text PRACTICE_SLIP_POSTORDER{29612, 29673};  // "你按后序（左、右、根）写了结点；顺序存储按层序，空位置写0。\n"
inline constexpr Text PRACTICE_SLIP_MIRRORED{29791, 29858};  // "左右孩子对调了：位置p的左孩子在2p，右孩子在2p+1，每层从左往右写。\n"
inline constexpr FormatText<'s'> PRACTICE_ANSWER_FORMAT{29992, 30006};  // "正确答案：%s\n"

// The words a number may be written with, as the questions use them:
// 第3层, 3层, 位置3, 3号, 7个位置, 下标2 (and a[2]). They are read, never
// written: the same bytes in every language.
inline constexpr char ANSWER_LEVEL_BEFORE[] =
    "\xb5\xda";  // "第"
inline constexpr char ANSWER_LEVEL_AFTER[] =
    "\xb2\xe3";  // "层"
inline constexpr char ANSWER_POSITION_BEFORE[] =
    "\xce\xbb\xd6\xc3";  // "位置"
inline constexpr char ANSWER_POSITION_AFTER[] =
    "\xba\xc5";  // "号"
inline constexpr char ANSWER_COUNT_AFTER[] =
    "\xb8\xf6";  // "个"
inline constexpr char ANSWER_POSITIONS_AFTER[] =
    "\xb8\xf6\xce\xbb\xd6\xc3";  // "个位置"
inline constexpr char ANSWER_INDEX_BEFORE[] =
    "\xcf\xc2\xb1\xea";  // "下标"

// An answer to a question on a number that holds no number at all.
inline constexpr Text PRACTICE_WRITE_A_NUMBER{30018, 30069};  // "这里要写一个数，用阿拉伯数字，例如3。请再答一次。\n"

// The question on the same tree, and why its answer is what it is.
inline constexpr FormatText<'s'> PRACTICE_ASK_LEVEL_FORMAT{30134, 30151};  // "结点%s在第几层？"
inline constexpr FormatText<'s'> PRACTICE_ASK_POSITION_FORMAT{30179, 30200};  // "结点%s存在哪个位置？"
inline constexpr FormatText<'d'> PRACTICE_ASK_PARENT_FORMAT{30238, 30263};  // "位置%d的双亲在哪个位置？"
inline constexpr FormatText<'d'> PRACTICE_ASK_LEFT_FORMAT{30312, 30351};  // "位置%d的结点若有左孩子，它在哪个位置？"
inline constexpr FormatText<'d'> PRACTICE_ASK_RIGHT_FORMAT{30422, 30461};  // "位置%d的结点若有右孩子，它在哪个位置？"
inline constexpr FormatText<'d'> PRACTICE_ASK_NODE_FORMAT{30533, 30554};  // "位置%d上是哪个结点？"
inline constexpr FormatText<'d'> PRACTICE_ASK_LEVEL_FIRST_FORMAT{30585, 30612};  // "第%d层的第一个位置是几号？"
inline constexpr FormatText<'d'> PRACTICE_ASK_LEVEL_LAST_FORMAT{30667, 30696};  // "第%d层的最后一个位置是几号？"
inline constexpr FormatText<'d'> PRACTICE_ASK_POSITIONS_FORMAT{30750, 30791};  // "一棵%d层的二叉树顺序存储，要留几个位置？"
inline constexpr FormatText<'s'> PRACTICE_ASK_VALID_FORMAT{30872, 30946};  // "另一个数组%s（不是上面的树）中，哪个结点的双亲位置是空的（都不空就写0）？"
inline constexpr FormatText<'s'> PRACTICE_ASK_INDEX_FORMAT{31040, 31095};  // "用C数组a存这棵树（a[0]存位置1），结点%s在a的哪个下标？"
inline constexpr FormatText<'s', 'd', 'd', 'd', 'd', 'd'> PRACTICE_LEVEL_FORMAT{31170, 31220};  // "不对。%s在位置%d，%d ≤ %d ≤ %d，所以在第%d层。\n"
inline constexpr FormatText<'s', 'd', 'd', 'd'> PRACTICE_POSITION_FORMAT{31288, 31347};  // "不对。按层序从1数起，%s在位置%d：第%d层从左数第%d个位置。\n"
inline constexpr FormatText<'d', 'd', 'd'> PRACTICE_PARENT_FORMAT{31446, 31494};  // "不对。位置%d的双亲是位置%d（%d/2，向下取整）。\n"
inline constexpr FormatText<'d', 'd', 'd'> PRACTICE_LEFT_CHILD_FORMAT{31565, 31612};  // "不对。位置%d的左孩子若有，在位置%d（2×%d）。\n"
inline constexpr FormatText<'d', 'd', 'd'> PRACTICE_RIGHT_CHILD_FORMAT{31687, 31736};  // "不对。位置%d的右孩子若有，在位置%d（2×%d+1）。\n"
inline constexpr FormatText<'d', 'd', 'd', 's'> PRACTICE_NODE_AT_FORMAT{31814, 31864};  // "不对。位置%d是第%d层从左数第%d个位置，那里是%s。\n"
inline constexpr FormatText<'d', 'd', 'd', 'd', 'd', 'd'> PRACTICE_LEVEL_FIRST_FORMAT{31941, 31999};  // "不对。第%d层的位置从2^(%d-1)=%d到2^%d-1=%d，第一个是%d。\n"
inline constexpr FormatText<'d', 'd', 'd', 'd', 'd', 'd'> PRACTICE_LEVEL_LAST_FORMAT{32080, 32140};  // "不对。第%d层的位置从2^(%d-1)=%d到2^%d-1=%d，最后一个是%d。\n"
inline constexpr FormatText<'d', 'd', 'd'> PRACTICE_POSITIONS_FORMAT{32220, 32277};  // "不对。%d层的满二叉树有2^%d-1=%d个位置，空位置也要留着。\n"
inline constexpr FormatText<'d', 's', 'd'> PRACTICE_VALID_NO_FORMAT{32367, 32440};  // "不对。位置%d的%s的双亲是位置%d，那里是0：它没有双亲，这不是一棵二叉树。\n"
inline constexpr Text PRACTICE_VALID_YES{32555, 32631};  // "不对。每个结点的双亲位置（p/2向下取整）上都有结点：这是一棵二叉树，应写0。\n"
inline constexpr FormatText<'s', 'd', 'd'> PRACTICE_INDEX_FORMAT{32744, 32795};  // "不对。%s在位置%d，位置p存在a[p-1]，所以下标是%d。\n"

// A wrong answer that a known wrong rule gives: the rule named, and why the
// right one differs.
inline constexpr Text PRACTICE_MISTAKE_ROOT_LEVEL_ZERO{32881, 32940};  // "你把根算成了第0层：根在第1层，第k层是位置2^(k-1)到2^k-1。\n"
inline constexpr Text PRACTICE_MISTAKE_ZERO_BASED_POSITION{33041, 33102};  // "你从0数起：位置从1编号，根是位置1（从0数的是C数组的下标）。\n"
inline constexpr Text PRACTICE_MISTAKE_ZERO_BASED_PARENT{33222, 33278};  // "(p-1)/2是从0编号时的公式；从1编号，双亲是p/2向下取整。\n"
inline constexpr Text PRACTICE_MISTAKE_ZERO_BASED_LEFT{33371, 33431};  // "2p+1是右孩子（或从0编号时的左孩子）；从1编号，左孩子是2p。\n"
inline constexpr Text PRACTICE_MISTAKE_ZERO_BASED_RIGHT{33538, 33586};  // "2p+2是从0编号时的公式；从1编号，右孩子是2p+1。\n"
inline constexpr Text PRACTICE_MISTAKE_LEFT_FOR_RIGHT{33668, 33696};  // "2p是左孩子；右孩子是2p+1。\n"
inline constexpr Text PRACTICE_MISTAKE_ZERO_BASED_NODE{33744, 33803};  // "你从0数起，取了下一个位置的结点：位置从1编号，根是位置1。\n"
inline constexpr Text PRACTICE_MISTAKE_LAST_FOR_FIRST{33913, 33967};  // "你写的是这一层的最后一个位置2^k-1；第一个是2^(k-1)。\n"
inline constexpr Text PRACTICE_MISTAKE_FIRST_FOR_LAST{34034, 34088};  // "你写的是这一层的第一个位置2^(k-1)；最后一个是2^k-1。\n"
inline constexpr Text PRACTICE_MISTAKE_NEXT_LEVEL_FIRST{34155, 34206};  // "2^k是下一层的第一个位置；第k层的最后一个是2^k-1。\n"
inline constexpr Text PRACTICE_MISTAKE_POWER_OF_TWO{34277, 34338};  // "k层的满二叉树有2^k-1个位置，不是2^k：1+2+…+2^(k-1)=2^k-1。\n"
inline constexpr Text PRACTICE_MISTAKE_LAST_LEVEL_ONLY{34423, 34473};  // "2^(k-1)只是第k层的位置数；k层一共要2^k-1个位置。\n"
inline constexpr Text PRACTICE_MISTAKE_POSITION_FOR_INDEX{34549, 34602};  // "你写的是位置：C数组的下标从0开始，位置p存在a[p-1]。\n"
inline constexpr Text PRACTICE_MISTAKE_NODE_FOR_POSITION{34694, 34750};  // "你写的是那个位置上的结点；问的是位置，要写位置的编号。\n"
inline constexpr Text PRACTICE_MISTAKE_POSITION_FOR_NODE{34824, 34878};  // "你写的是位置的编号；问的是那里的结点，要写结点的值。\n"
inline constexpr Text PRACTICE_MISTAKE_NODE_CASE{34952, 35008};  // "字母的大小写不同，就是不同的结点值：结点都是大写字母。\n"

// The end of the round: the score, what went wrong, and how to do it again.
inline constexpr FormatText<'d', 'd', 'd'> PRACTICE_SCORE_FORMAT{35100, 35175};  // "\n得分：做了%d道题，每道题两问（满二叉树和一个问题），答了%d问，答对%d问。\n"
inline constexpr Text PRACTICE_ALL_RIGHT{35282, 35294};  // "全部答对。\n"
inline constexpr Text PRACTICE_WRONG_KINDS{35306, 35316};  // "答错的：\n"
inline constexpr FormatText<'s', 'd'> PRACTICE_WRONG_KIND_FORMAT{35324, 35336};  // "  %s：%d问\n"
inline constexpr Text PRACTICE_NONE_DONE{35346, 35365};  // "\n没有做完一道题。\n"
inline constexpr FormatText<'u', 'd'> PRACTICE_SEED_FORMAT{35389, 35453};  // "再做同一组题：level_query --practice --seed %u --difficulty %d\n"

// --sheet: the worksheet of a set, for a teacher to print, and its key on
// a page of its own.
// The page's language, as HTML names it, and the fonts it asks for first:
// ones that Windows and Linux both have for the language.
inline constexpr Text SHEET_LANGUAGE{35523, 35529};  // "zh-CN"
inline constexpr Text SHEET_FONTS{35532, 35622};  // "'Microsoft YaHei', 'SimSun', 'Noto Sans CJK SC', 'Noto Serif CJK SC', 'WenQuanYi Zen Hei'"
inline constexpr FormatText<'u', 'd'> SHEET_TITLE_FORMAT{35676, 35715};  // "二叉树的顺序存储练习（种子%u，难度%d）"

// The page's title, for a range of seeds.
inline constexpr FormatText<'u', 'u', 'd'> SHEET_RANGE_TITLE_FORMAT{35786, 35828};  // "二叉树的顺序存储练习（种子%u-%u，难度%d）"
inline constexpr Text SHEET_NAME_LINE{35903, 35970};  // "姓名：＿＿＿＿＿＿＿＿　　班级：＿＿＿＿＿＿＿＿　　得分：＿＿＿＿"
inline constexpr Text SHEET_INSTRUCTIONS{36039, 36143};  // "每道题先按层序写出这棵树对应的满二叉树（空位置写0，每个位置一个字符），" "再回答它下面的问题。每道题两问。"
inline constexpr FormatText<'u', 'd'> SHEET_KEY_TITLE_FORMAT{36338, 36361};  // "答案（种子%u，难度%d）"
inline constexpr FormatText<'d'> SHEET_KEY_EXERCISE_FORMAT{36394, 36401};  // "第%d题"
inline constexpr Text SHEET_KEY_TREE{36413, 36424};  // "满二叉树："
inline constexpr Text SHEET_KEY_ANSWER{36443, 36450};  // "答案："
inline constexpr FormatText<'u', 'd'> SHEET_REPEAT_FORMAT{36459, 36528};  // "同一组题在电脑上做：level_query --practice --seed %u --difficulty %d"

// The kinds of question, as the score names them.
inline constexpr Text KIND_TREE{36605, 36614};  // "满二叉树"
inline constexpr Text KIND_LEVEL{36631, 36640};  // "结点的层"
inline constexpr Text KIND_POSITION{36655, 36666};  // "结点的位置"
inline constexpr Text KIND_PARENT{36684, 36695};  // "双亲的位置"
inline constexpr Text KIND_CHILD{36715, 36726};  // "孩子的位置"
inline constexpr Text KIND_NODE{36745, 36758};  // "位置上的结点"
inline constexpr Text KIND_LEVEL_POSITIONS{36781, 36792};  // "一层的位置"
inline constexpr Text KIND_POSITIONS{36812, 36825};  // "要留的位置数"
inline constexpr Text KIND_INDEX{36843, 36852};  // "数组下标"
inline constexpr Text KIND_VALID{36864, 36877};  // "是不是二叉树"
// clang-format on
