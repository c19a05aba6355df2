#include <gtest/gtest.h>

#include "startup/command_line.h"

namespace nj93 {
namespace {

using startup::parseCommandLine;

TEST(CommandLine, OptionsAndTheDosArgument) {
  std::string error;
  auto cl = parseCommandLine({"--drive", "d=/tmp/d", "--drive=E=/x", "--lpt", "2=command:lp", "--program-dir",
                              "D:\\TAX", "1", "more"},
                             error);
  ASSERT_TRUE(cl) << error;
  ASSERT_EQ(cl->drives.size(), 2u);
  EXPECT_EQ(cl->drives[0], (std::pair<char, std::string>{'D', "/tmp/d"}));
  EXPECT_EQ(cl->drives[1], (std::pair<char, std::string>{'E', "/x"}));
  ASSERT_EQ(cl->lpts.size(), 1u);
  EXPECT_EQ(cl->lpts[0], (std::pair<int, std::string>{2, "command:lp"}));
  EXPECT_EQ(cl->programDir, "D:\\TAX");
  EXPECT_EQ(cl->dosArgs, (std::vector<std::string>{"1", "more"}));
  EXPECT_EQ(parseCommandLine({}, error)->programDir, "C:\\DU93");
}

TEST(CommandLine, PrintingSavedReturns) {
  std::string error;
  auto cl = parseCommandLine({"--lpt", "1=pdf:OUT.pdf", "--print", "/r/SMITHJ.NJ3", "BAKER.NJ3",
                              "--print-mode", "4", "--printer", "LaserJet", "CAIN.NJ3"},
                             error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->print);
  EXPECT_EQ(cl->printFiles, (std::vector<std::string>{"/r/SMITHJ.NJ3", "BAKER.NJ3", "CAIN.NJ3"}));
  EXPECT_TRUE(cl->dosArgs.empty());
  EXPECT_EQ(cl->printMode, '4');
  EXPECT_EQ(cl->printerType, '5');
  struct Model {
    const char* name;
    char type;
  } models[] = {{"epson9", '1'}, {"Epson24", '2'}, {"ibm9", '3'},
                {"IBM24", '4'},  {"deskjet", '6'}, {"3", '3'}};
  for (const Model& m : models) {
    EXPECT_EQ(parseCommandLine({"--print=A.NJ3", "--printer", m.name}, error)->printerType, m.type) << m.name;
  }
  cl = parseCommandLine({"--print", "A.NJ3"}, error);
  EXPECT_EQ(cl->printMode, 0);  // the print settings' own
  EXPECT_EQ(cl->printerType, 0);
}

TEST(CommandLine, BadOptionsSayWhat) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},
      {"--drive"},
      {"--drive", "CC"},
      {"--drive", "1=/tmp"},
      {"--lpt", "5=x"},
      {"--lpt", "1"},
      {"--program-dir", "DU93"},
      {"--keys"},
      {"--print"},
      {"--print", "A.NJ3", "--print-mode", "5"},
      {"--print", "A.NJ3", "--print-mode", "12"},
      {"--print", "A.NJ3", "--printer", "epson"},
      {"--print-mode", "1"},
      {"--printer", "ibm9"},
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
