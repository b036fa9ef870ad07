/*
 * Passes a run's stored tree on, giving print_tree after_count as the byte before the root.
 */
#include "views/views.h"

#include "drawing/tree_drawing.h"
#include "views/tree_printing.h"

void write_printing(Output &out, const QueryRecord &run)
{
    print_tree(out, run.tree, run.after_count);
}

void write_drawing(Output &out, const QueryRecord &run)
{
    draw_tree(out, run.tree, {run.found, run.level});
}
