#pragma once

// Every text the program writes. GBK (code page 936) is the program's own
// encoding, written unchanged to pipes, files and GBK consoles; the twins in
// namespace utf8 say the same for terminals that speak UTF-8. The escapes are
// split where a digit follows, since a hex escape would swallow it.

inline constexpr char PROMPT_NODE_COUNT[] =  // "输入实际结点个数:"
    "\xca\xe4\xc8\xeb\xca\xb5\xbc\xca\xbd\xe1\xb5\xe3\xb8\xf6\xca\xfd:";
inline constexpr char PROMPT_TREE[] =  // "输入对应的满二叉树: "
    "\xca\xe4\xc8\xeb\xb6\xd4\xd3\xa6\xb5\xc4\xc2\xfa\xb6\xfe\xb2\xe6\xca\xf7: ";
inline constexpr char PROMPT_VALUE[] =  // "输入结点值:"
    "\xca\xe4\xc8\xeb\xbd\xe1\xb5\xe3\xd6\xb5:";
inline constexpr char RESULT_FORMAT[] =  // "%c在第%d层\n"
    "%c\xd4\xda\xb5\xda%d\xb2\xe3\n";

inline constexpr char ERROR_COUNT_ENDED[] =  // "输入在结点个数读完之前结束"
    "\xca\xe4\xc8\xeb\xd4\xda\xbd\xe1\xb5\xe3\xb8\xf6\xca\xfd\xb6\xc1\xcd\xea\xd6\xae\xc7\xb0\xbd\xe1\xca\xf8";
inline constexpr char ERROR_COUNT_NOT_INTEGER[] =  // "结点个数不是整数"
    "\xbd\xe1\xb5\xe3\xb8\xf6\xca\xfd\xb2\xbb\xca\xc7\xd5\xfb\xca\xfd";
inline constexpr char ERROR_COUNT_OUT_OF_RANGE[] =  // "结点个数超出32位整数范围"
    "\xbd\xe1\xb5\xe3\xb8\xf6\xca\xfd\xb3\xac\xb3\xf6"
    "32\xce\xbb\xd5\xfb\xca\xfd\xb7\xb6\xce\xa7";
inline constexpr char ERROR_COUNT_TOO_LARGE[] =  // "结点个数大于63: 顺序存储最多容纳6层(63个位置)"
    "\xbd\xe1\xb5\xe3\xb8\xf6\xca\xfd\xb4\xf3\xd3\xda"
    "63: \xcb\xb3\xd0\xf2\xb4\xe6\xb4\xa2\xd7\xee\xb6\xe0\xc8\xdd\xc4\xc9"
    "6\xb2\xe3(63\xb8\xf6\xce\xbb\xd6\xc3)";
inline constexpr char ERROR_TREE_ENDED[] =  // "输入在满二叉树读完之前结束"
    "\xca\xe4\xc8\xeb\xd4\xda\xc2\xfa\xb6\xfe\xb2\xe6\xca\xf7\xb6\xc1\xcd\xea\xd6\xae\xc7\xb0\xbd\xe1\xca\xf8";
inline constexpr char ERROR_TREE_TOO_DEEP[] =  // "满二叉树需要第7层: 顺序存储最多容纳6层(63个位置)"
    "\xc2\xfa\xb6\xfe\xb2\xe6\xca\xf7\xd0\xe8\xd2\xaa\xb5\xda"
    "7\xb2\xe3: \xcb\xb3\xd0\xf2\xb4\xe6\xb4\xa2\xd7\xee\xb6\xe0\xc8\xdd\xc4\xc9"
    "6\xb2\xe3(63\xb8\xf6\xce\xbb\xd6\xc3)";
inline constexpr char ERROR_VALUE_ENDED[] =  // "输入在结点值之前结束"
    "\xca\xe4\xc8\xeb\xd4\xda\xbd\xe1\xb5\xe3\xd6\xb5\xd6\xae\xc7\xb0\xbd\xe1\xca\xf8";
inline constexpr char ERROR_WRITE_FAILED[] =  // "无法写出输出"
    "\xce\xde\xb7\xa8\xd0\xb4\xb3\xf6\xca\xe4\xb3\xf6";

namespace utf8 {

inline constexpr char PROMPT_NODE_COUNT[] = "输入实际结点个数:";
inline constexpr char PROMPT_TREE[] = "输入对应的满二叉树: ";
inline constexpr char PROMPT_VALUE[] = "输入结点值:";
inline constexpr char RESULT_FORMAT[] = "%c在第%d层\n";

inline constexpr char ERROR_COUNT_ENDED[] = "输入在结点个数读完之前结束";
inline constexpr char ERROR_COUNT_NOT_INTEGER[] = "结点个数不是整数";
inline constexpr char ERROR_COUNT_OUT_OF_RANGE[] = "结点个数超出32位整数范围";
inline constexpr char ERROR_COUNT_TOO_LARGE[] = "结点个数大于63: 顺序存储最多容纳6层(63个位置)";
inline constexpr char ERROR_TREE_ENDED[] = "输入在满二叉树读完之前结束";
inline constexpr char ERROR_TREE_TOO_DEEP[] = "满二叉树需要第7层: 顺序存储最多容纳6层(63个位置)";
inline constexpr char ERROR_VALUE_ENDED[] = "输入在结点值之前结束";
inline constexpr char ERROR_WRITE_FAILED[] = "无法写出输出";

}  // namespace utf8

enum class TextEncoding { gbk, utf8 };

// One encoding's texts, so that the dialogue picks a set once per stream.
struct TextSet {
    const char *prompt_node_count;
    const char *prompt_tree;
    const char *prompt_value;
    const char *result_format;
    const char *error_count_ended;
    const char *error_count_not_integer;
    const char *error_count_out_of_range;
    const char *error_count_too_large;
    const char *error_tree_ended;
    const char *error_tree_too_deep;
    const char *error_value_ended;
    const char *error_write_failed;
};

inline constexpr TextSet GBK_TEXTS = {
    PROMPT_NODE_COUNT,
    PROMPT_TREE,
    PROMPT_VALUE,
    RESULT_FORMAT,
    ERROR_COUNT_ENDED,
    ERROR_COUNT_NOT_INTEGER,
    ERROR_COUNT_OUT_OF_RANGE,
    ERROR_COUNT_TOO_LARGE,
    ERROR_TREE_ENDED,
    ERROR_TREE_TOO_DEEP,
    ERROR_VALUE_ENDED,
    ERROR_WRITE_FAILED,
};

inline constexpr TextSet UTF8_TEXTS = {
    utf8::PROMPT_NODE_COUNT,
    utf8::PROMPT_TREE,
    utf8::PROMPT_VALUE,
    utf8::RESULT_FORMAT,
    utf8::ERROR_COUNT_ENDED,
    utf8::ERROR_COUNT_NOT_INTEGER,
    utf8::ERROR_COUNT_OUT_OF_RANGE,
    utf8::ERROR_COUNT_TOO_LARGE,
    utf8::ERROR_TREE_ENDED,
    utf8::ERROR_TREE_TOO_DEEP,
    utf8::ERROR_VALUE_ENDED,
    utf8::ERROR_WRITE_FAILED,
};

inline const TextSet &texts_in(TextEncoding encoding)
{
    return encoding == TextEncoding::utf8 ? UTF8_TEXTS : GBK_TEXTS;
}
