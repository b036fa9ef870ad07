"""The texts that level_query writes, as the test scripts expect them: each
written once here, as Unicode; encode them for the form being checked."""

PROMPT_NODE_COUNT = "输入实际结点个数:"
PROMPT_TREE = "输入对应的满二叉树: "
PROMPT_VALUE = "输入结点值:"
PROMPTS = [PROMPT_NODE_COUNT, PROMPT_TREE, PROMPT_VALUE]

COUNT_ENDED = "输入在结点个数读完之前结束"
COUNT_NOT_INTEGER = "结点个数不是整数"
COUNT_OUT_OF_RANGE = "结点个数超出32位整数范围"
COUNT_TOO_LARGE = "结点个数大于63: 顺序存储最多容纳6层(63个位置)"
TREE_ENDED = "输入在满二叉树读完之前结束"
TREE_TOO_DEEP = "满二叉树需要第7层: 顺序存储最多容纳6层(63个位置)"
VALUE_ENDED = "输入在结点值之前结束"
READ_FAILED = "无法读取输入"
WRITE_FAILED = "无法写出输出"

USAGE_LINE = "用法: level_query [--print-tree | --draw-tree | --help | --version]"
USAGE_ERROR = "无法识别的参数; " + USAGE_LINE

DRAW_ARRAY_HEADING = "顺序存储的数组(位置和内容):"
DRAW_TREE_HEADING = "二叉树:"
DRAW_ABSENT = "没有位置存有该值"


def draw_found(position: int, level: int) -> str:
    return "^ 第一个存有该值的位置: {}, 第{}层".format(position, level)


# What --draw-tree draws after the answer for the example, 5 ABCD0E0 E.
EXAMPLE_DRAWING = DRAW_ARRAY_HEADING + """
  1  2  3  4  5  6  7
  A  B  C  D  0  E  0
                 ^
""" + DRAW_TREE_HEADING + r"""
            A
       ____/ \____
      B           C
    _/          _/
   D           E
               ^
""" + draw_found(6, 3) + "\n"

HELP = USAGE_LINE + """

先输入二叉树的实际结点个数, 再按层序输入它对应的满二叉树(每个位置一个
字符, 0 表示该位置没有结点), 最后输入一个结点值; 程序回答该值所在的层
(根为第1层), 不在树中时为-1。

  --print-tree  回答之后按层输出存储的树, * 表示空位置
  --draw-tree   回答之后画出存储的数组(位置和内容)和树, ^ 标出第一个存有
                该值的位置。没有字形的字节画作两个字符: \\s 空格, \\t 制表符,
                \\n 换行, \\r 回车, ^X 其他控制字符, 0x80 及以上的字节(例如
                汉字的每一半)画作两位十六进制数
  --help        显示本说明后退出
  --version     显示版本后退出

例如输入 5, ABCD0E0 和 E 时, --draw-tree 在回答之后画出:

""" + "".join("    " + line if line.strip() else line for line in EXAMPLE_DRAWING.splitlines(True))


def result(value: str, level: int) -> str:
    """The result line: the value, "在第", the level, "层"."""
    return "{}在第{}层\n".format(value, level)


def error(text: str) -> str:
    return "level_query: " + text + "\n"
