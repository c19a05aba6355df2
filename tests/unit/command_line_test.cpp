/*
 * Feeds argument lists to the parser and checks either the options it returns or the error it
 * reports. Accepted lines are mostly guarded by ASSERT_TRUE, which prints the error and stops the
 * test before an empty result is dereferenced. Refused lines must return nothing and leave a
 * message, whose exact words are checked only for options that do not go together or are misused
 * with --calc.
 */
#include <gtest/gtest.h>

#include "startup/command_line.h"

namespace nj93 {
namespace {

using startup::parseCommandLine;

// A value may follow its option as the next word or after an equals sign, and repeated --drive
// options add up in order. The drive letter comes back in upper case: "d=/tmp/d" gives 'D'. Words
// that belong to no option become the DOS arguments.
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
  // An empty command line is valid and gives the default program directory.
  EXPECT_EQ(parseCommandLine({}, error)->programDir, "C:\\DU93");
}

TEST(CommandLine, PrintingSavedReturns) {
  std::string error;
  // Loose words after --print join the files to print even when other options stand between them:
  // CAIN.NJ3 follows the values of --print-mode and --printer, yet ends up third in the list, and
  // no DOS argument is left.
  auto cl = parseCommandLine({"--lpt", "1=pdf:OUT.pdf", "--print", "/r/SMITHJ.NJ3", "BAKER.NJ3",
                              "--print-mode", "4", "--printer", "LaserJet", "CAIN.NJ3"},
                             error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->print);
  EXPECT_EQ(cl->printFiles, (std::vector<std::string>{"/r/SMITHJ.NJ3", "BAKER.NJ3", "CAIN.NJ3"}));
  EXPECT_TRUE(cl->dosArgs.empty());
  EXPECT_EQ(cl->printMode, PrintMode::graphic);
  EXPECT_EQ(cl->printerType, PrinterType::laserJet);
  // A printer is given by model name in upper or lower case, or by the character of its type: "3"
  // and "ibm9" choose the same one.
  struct Model {
    const char* name;
    char type;
  } models[] = {{"epson9", '1'}, {"Epson24", '2'}, {"ibm9", '3'},
                {"IBM24", '4'},  {"deskjet", '6'}, {"3", '3'}};
  for (const Model& m : models) {
    EXPECT_EQ(parseCommandLine({"--print=A.NJ3", "--printer", m.name}, error)->printerType,
              PrinterType(m.type))
        << m.name;
  }
  cl = parseCommandLine({"--print", "A.NJ3"}, error);
  // Both stay unset, not defaulted, so a caller can tell an option that was not given from one
  // that was.
  EXPECT_FALSE(cl->printMode);  // the print settings' own
  EXPECT_FALSE(cl->printerType);
}

TEST(CommandLine, ValuesAfterAnEqualsSignShortOptionsAndTheEndOfOptions) {
  std::string error;
  // Only the first equals sign parts an option from its value, and the value is then split at its
  // own first one: "--drive=e=/x=y" has the value "e=/x=y", which gives drive E and the path
  // "/x=y".
  auto cl = parseCommandLine({"--program-dir=D:\\TAX", "--keys=\"1\" Esc", "--calc=/r/A.NJ3",
                              "--calc-json=/r/a.json", "--lpt=3=device:/dev/usb/lp0", "--drive=e=/x=y"},
                             error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->programDir, "D:\\TAX");
  EXPECT_EQ(cl->keys, "\"1\" Esc");
  EXPECT_EQ(cl->calcFiles, std::vector<std::string>{"/r/A.NJ3"});
  EXPECT_EQ(cl->calcJsonFile, "/r/a.json");
  EXPECT_EQ(cl->lpts, (std::vector<std::pair<int, std::string>>{{3, "device:/dev/usb/lp0"}}));
  EXPECT_EQ(cl->drives, (std::vector<std::pair<char, std::string>>{{'E', "/x=y"}}));

  struct Case {
    std::vector<std::string> args;
    bool help, version;
    std::vector<std::string> dosArgs;
  };
  // Options still count after a DOS argument, as "1" before "-V" shows, until "--" ends them: the
  // words behind it are kept as DOS arguments even if they look like options, and "--" itself is
  // dropped.
  const Case cases[] = {
      {{"-h"}, true, false, {}},
      {{"-V"}, false, true, {}},
      {{"--help", "--version"}, true, true, {}},
      {{"-"}, false, false, {"-"}},  // a lone "-" is the DOS argument, the key '-'
      {{"--", "-h", "--version", "1"}, false, false, {"-h", "--version", "1"}},
      {{"1", "-V"}, false, true, {"1"}},
  };
  for (const Case& c : cases) {
    auto parsed = parseCommandLine(c.args, error);
    ASSERT_TRUE(parsed) << c.args[0] << ": " << error;
    EXPECT_EQ(parsed->help, c.help) << c.args[0];
    EXPECT_EQ(parsed->version, c.version) << c.args[0];
    EXPECT_EQ(parsed->dosArgs, c.dosArgs) << c.args[0];
  }
}

TEST(CommandLine, ComputingSavedReturnsAndSavingTheResult) {
  std::string error;
  // As with --print, loose words after --calc are files to compute and not DOS arguments; the
  // option that follows them ends no more than the list.
  auto cl = parseCommandLine({"--calc", "/r/A.NJ3", "B.NJ3", "/r/archive", "--drive", "C=/c"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->calcFiles, (std::vector<std::string>{"/r/A.NJ3", "B.NJ3", "/r/archive"}));
  EXPECT_TRUE(cl->dosArgs.empty());
  cl = parseCommandLine({"--calc-json", "in.json", "--save", "OUT.NJ3", "--force"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->saveFile, "OUT.NJ3");
  EXPECT_TRUE(cl->force);
  EXPECT_TRUE(cl->calcFiles.empty());
  cl = parseCommandLine({"--calc", "A.NJ3", "--labels"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->labels);
  EXPECT_FALSE(cl->text);
  cl = parseCommandLine({"--calc-json", "a.json", "--text"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->text);
  // The messages are compared word for word, so rewording one in the parser means changing it
  // here. A missing value, as for --save at the end of the line, is reported before the rules on
  // which options go together matter.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--save", "OUT.NJ3"}, "--save goes with --calc or --calc-json"},
      {{"--calc", "A.NJ3", "--force"}, "--force goes with --save"},
      {{"--calc", "A.NJ3", "--save"}, "option --save needs a value"},
      {{"--calc", "A.NJ3", "--save", "B.NJ3", "--force=yes"}, "option --force takes no value"},
      {{"--labels"}, "--labels goes with --calc or --calc-json"},
      {{"--text", "--print", "A.NJ3"}, "--text goes with --calc or --calc-json"},
      {{"--calc", "A.NJ3", "--text", "--labels"},
       "--labels and --text cannot be combined (--labels is for the JSON)"},
  };
  for (const auto& [args, message] : refused) {
    EXPECT_FALSE(parseCommandLine(args, error));
    EXPECT_EQ(error, message);
  }
}

TEST(CommandLine, BadOptionsSayWhat) {
  // Some rows are near misses of accepted input: print mode "12" starts with a valid digit,
  // "epson" is only the beginning of two model names, and "-hV" joins two short options that are
  // valid apart. Others are well formed but lack their partner, such as --print-mode without
  // --print.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},
      {"--drive"},
      {"--drive", "CC"},
      {"--drive", "1=/tmp"},
      {"--lpt", "5=x"},
      {"--lpt", "1"},
      {"--program-dir", "DU93"},
      {"--keys"},
      {"-x"},
      {"-hV"},
      {"-help"},
      {"--help=yes"},
      {"--install=1"},
      {"--keys", "@"},
      {"--keys=@"},
      {"--calc="},
      {"--drive="},
      {"--=x"},
      {"--print"},
      {"--print", "A.NJ3", "--print-mode", "5"},
      {"--print", "A.NJ3", "--print-mode", "12"},
      {"--print", "A.NJ3", "--printer", "epson"},
      {"--print-mode", "1"},
      {"--printer", "ibm9"},
  };
  for (const auto& args : bad) {
    // Declared inside the loop so that every row must produce its own message; one left from the
    // row before would satisfy the check below.
    std::string error;
    EXPECT_FALSE(parseCommandLine(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
}

}  // namespace
}  // namespace nj93
