#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temporary_file.h"
#include "version.h"

namespace {

Command command_for(std::vector<const char *> arguments)
{
    arguments.insert(arguments.begin(), "level_query");
    return command_from_arguments(static_cast<int>(arguments.size()), arguments.data());
}

bool is_query(const Command &command, TreeView view, bool explain = false)
{
    return command.action == Action::query && command.views.tree == view && command.views.explain == explain;
}

TEST(CommandFromArguments, NoArgumentLeadsTheDialogue)
{
    EXPECT_TRUE(is_query(command_from_arguments(1, std::vector<const char *>{"level_query"}.data()), TreeView::none));
    EXPECT_TRUE(is_query(command_from_arguments(0, nullptr), TreeView::none));
}

TEST(CommandFromArguments, KnowsItsOptions)
{
    EXPECT_TRUE(is_query(command_for({"--print-tree"}), TreeView::levels));
    EXPECT_TRUE(is_query(command_for({"--draw-tree"}), TreeView::drawing));
    EXPECT_TRUE(is_query(command_for({"--explain"}), TreeView::none, true));
    EXPECT_TRUE(is_query(command_for({"--explain", "--draw-tree"}), TreeView::drawing, true));
    EXPECT_TRUE(is_query(command_for({"--print-tree", "--explain"}), TreeView::levels, true));
    EXPECT_EQ(command_for({"--help"}).action, Action::help);
    EXPECT_EQ(command_for({"--version"}).action, Action::version);
}

TEST(CommandFromArguments, RefusesEverythingElse)
{
    const std::vector<std::vector<const char *>> refused = {{"-h"},
                                                            {"--HELP"},
                                                            {"--print-tree="},
                                                            {"--"},
                                                            {""},
                                                            {"5"},
                                                            {"--help", "--version"},
                                                            {"--print-tree", "x"},
                                                            {"--draw-tree", "--print-tree"},
                                                            {"--draw-tree", "--help"},
                                                            {"--explain", "--explain"},
                                                            {"--explain", "--help"},
                                                            {"--explain", "--print-tree", "--draw-tree"}};
    for (const auto &arguments : refused) {
        EXPECT_EQ(command_for(arguments).action, Action::usage_error) << arguments.front();
    }
}

TEST(CommandOutput, VersionIsNameAndNumberOnOneLine)
{
    const TemporaryFile out;
    EXPECT_TRUE(write_version(out.stream()));
    EXPECT_EQ(out.contents(), std::string("level_query ") + LEVEL_QUERY_VERSION + "\n");
}

}  // namespace
