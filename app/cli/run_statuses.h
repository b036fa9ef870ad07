#pragma once

// Every way a run ends, written once: its name, its kind, and the name of
// its message in texts.txt. The kind gives the exit status: done 0, failed 1
// (an error of the dialogue or of the streams), usage 2 (the arguments were
// not understood, and nothing was read). tests/texts.py reads this table too.
// clang-format off
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one table, from which the enum and its messages are made
#define RUN_STATUSES(X) \
    X(ok,                    done,   nullptr)                       /* the result line, the help or the version */ \
    X(count_ended,           failed, ERROR_COUNT_ENDED)             /* input ended before the count and the byte after it */ \
    X(count_not_integer,     failed, ERROR_COUNT_NOT_INTEGER)       /* the count does not start with a decimal integer */ \
    X(count_byte_order_mark, failed, ERROR_COUNT_BYTE_ORDER_MARK)   /* the input starts with a byte-order mark */ \
    X(count_out_of_range,    failed, ERROR_COUNT_OUT_OF_RANGE)      /* the count lies outside the signed 32-bit range */ \
    X(count_too_large,       failed, ERROR_COUNT_TOO_LARGE)         /* more nodes than six levels can hold */ \
    X(tree_ended,            failed, ERROR_TREE_ENDED)              /* input ended inside the tree */ \
    X(tree_too_deep,         failed, ERROR_TREE_TOO_DEEP)           /* the tree would need a seventh level */ \
    X(value_ended,           failed, ERROR_VALUE_ENDED)             /* input ended before the line end or the value */ \
    X(read_failed,           failed, ERROR_READ_FAILED)             /* the input could not be read */ \
    X(write_failed,          failed, ERROR_WRITE_FAILED)            /* the output could not be written */ \
    X(unknown_argument,      usage,  ERROR_UNKNOWN_ARGUMENT_FORMAT) /* an argument the program does not know */ \
    X(two_views,             usage,  ERROR_TWO_VIEWS)               /* --print-tree and --draw-tree together */ \
    X(not_alone,             usage,  ERROR_NOT_ALONE_FORMAT)        /* --help or --version with another argument */ \
    X(repeated_argument,     usage,  ERROR_REPEATED_FORMAT)         /* an option given twice */ \
    X(practice_with_view,    usage,  ERROR_PRACTICE_WITH_VIEW)      /* --practice with a view of the dialogue */ \
    X(seed_without_practice, usage,  ERROR_SEED_WITHOUT_PRACTICE)   /* --seed without --practice */ \
    X(seed_not_number,       usage,  ERROR_SEED_FORMAT)             /* --seed without a number it can take */
// clang-format on
