#include "command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "memory_stream.h"
#include "texts.h"

namespace {

Command command_for(std::vector<const char *> arguments)
{
    arguments.insert(arguments.begin(), "level_query");
    return command_from_arguments(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandFromArguments, NoArgumentLeadsTheDialogue)
{
    EXPECT_EQ(command_from_arguments(1, std::vector<const char *>{"level_query"}.data()), Command::query);
    EXPECT_EQ(command_from_arguments(0, nullptr), Command::query);
}

TEST(CommandFromArguments, KnowsItsOptions)
{
    EXPECT_EQ(command_for({"--print-tree"}), Command::query_print_tree);
    EXPECT_EQ(command_for({"--draw-tree"}), Command::query_draw_tree);
    EXPECT_EQ(command_for({"--help"}), Command::help);
    EXPECT_EQ(command_for({"--version"}), Command::version);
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
                                                            {"--draw-tree", "--help"}};
    for (const auto &arguments : refused) {
        EXPECT_EQ(command_for(arguments), Command::usage_error) << arguments.front();
    }
}

TEST(CommandOutput, VersionIsNameAndNumberOnOneLine)
{
    std::FILE *out = std::tmpfile();
    EXPECT_TRUE(write_version(out));
    EXPECT_EQ(contents_of(out), std::string("level_query ") + LEVEL_QUERY_VERSION + "\n");
    std::fclose(out);
}

TEST(CommandOutput, HelpIsTheGbkText)
{
    std::FILE *out = std::tmpfile();
    EXPECT_TRUE(write_help(out));
    EXPECT_EQ(contents_of(out), HELP_TEXT);
    std::fclose(out);
}

TEST(CommandOutput, UsageErrorIsOneLine)
{
    std::FILE *err = std::tmpfile();
    report_usage_error(err);
    EXPECT_EQ(contents_of(err), std::string("level_query: ") + ERROR_USAGE + "\n");
    std::fclose(err);
}

}  // namespace
