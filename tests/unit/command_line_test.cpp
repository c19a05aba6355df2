/*
 * Feeds parseCommandLine lists of arguments and checks what comes back: a filled result when they
 * parse, or an empty one with a one-line message in the error string.
 */
#include <gtest/gtest.h>

#include "startup/command_line.h"

namespace nj93 {
namespace {

using startup::parseCommandLine;

// An option's value may be the next argument or follow an equals sign. The first equals sign after
// --drive ends the option's name, so E=/x stays whole and is then split into letter and path.
TEST(CommandLine, OptionsAndTheDosArgument) {
  std::string error;
  auto cl = parseCommandLine({"--drive", "d=/tmp/d", "--drive=E=/x", "--lpt", "2=command:lp", "--program-dir",
                              "D:\\TAX", "1", "more"},
                             error);
  ASSERT_TRUE(cl) << error;
  ASSERT_EQ(cl->drives.size(), 2u);
  // The lower-case d typed above is stored as D.
  EXPECT_EQ(cl->drives[0], (std::pair<char, std::string>{'D', "/tmp/d"}));
  EXPECT_EQ(cl->drives[1], (std::pair<char, std::string>{'E', "/x"}));
  ASSERT_EQ(cl->lpts.size(), 1u);
  EXPECT_EQ(cl->lpts[0], (std::pair<int, std::string>{2, "command:lp"}));
  EXPECT_EQ(cl->programDir, "D:\\TAX");
  EXPECT_EQ(cl->dosArgs, (std::vector<std::string>{"1", "more"}));
  // With no arguments the parse still succeeds and the directory takes its default.
  EXPECT_EQ(parseCommandLine({}, error)->programDir, "C:\\DU93");
}

TEST(CommandLine, BadOptionsSayWhat) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"}, {"--drive"},    {"--drive", "CC"},         {"--drive", "1=/tmp"},
      {"--lpt", "5=x"}, {"--lpt", "1"}, {"--program-dir", "DU93"}, {"--keys"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
}

}  // namespace
}  // namespace nj93
