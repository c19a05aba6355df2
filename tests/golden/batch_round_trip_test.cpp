// The fixture returns, made by typing them into the program and saving them from its editor (every
// screen, every supporting form, statements over three pages), computed by --calc, read back from that
// output by --calc-json and saved with --save, then computed again from that file: the output is the
// same every time, and the file saved holds the same records as the editor's.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/batch.h"
#include "golden/golden_script.h"
#include "support/test_machine.h"

namespace nj93::test {
namespace {

// A machine on the shipped data files with the files a fixture script left on drive C:.
struct FixtureMachine {
  explicit FixtureMachine(const DriveFiles& files) {
    m.installData();
    for (const auto& [path, bytes] : files) m.drive.write(path, bytes);
    m.startUp();
  }
  TestMachine m;
};

// A return file without the parts that tell when and how it was made rather than what it holds: the
// header's date and time, and each instance's place in the temporary storage file of the run that
// saved it.
std::string withoutHistory(std::string file) {
  size_t at = 0;
  while (at + 2 <= file.size()) {
    const size_t length = static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1])
                                                                     << 8;
    if (length < 3 || at + length > file.size()) break;
    const char type = file[at + 2];
    if (type == 'H') file.replace(at + 3, 13, 13, '.');
    if (type == 'F' && length == 41) file.replace(at + 2 + 35, 4, 4, '.');
    if (type == 'S') break;
    at += length;
  }
  return file;
}

class FixtureRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureRoundTrip, ComesBackTheSameThroughBothModesAndASavedFile) {
  const std::string script = GetParam();
  std::string name = script;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const DriveFiles& files = fixtureFiles(script);
  const std::string saved = "DU93/" + name + ".NJ3";
  ASSERT_EQ(files.count(saved), 1u);

  FixtureMachine first(files);
  const app::batch::Outcome once = app::batch::calculateSavedReturn(first.m.s(), "C:\\DU93", name);
  ASSERT_EQ(once.status, 0) << once.error;

  FixtureMachine second(files);
  const app::batch::SaveTarget save{"C:\\DU93", "COPY", false};
  const app::batch::Outcome twice = app::batch::calculateJson(second.m.s(), once.output, &save);
  ASSERT_EQ(twice.status, 0) << twice.error;
  std::string expected = once.output;
  const std::string from = "\"fileName\": \"" + name + "\"";
  ASSERT_NE(expected.find(from), std::string::npos);
  expected.replace(expected.find(from), from.size(), "\"fileName\": \"COPY\"");
  EXPECT_EQ(twice.output, expected);

  const std::string copy = second.m.drive.read("DU93/COPY.NJ3").value_or("");
  EXPECT_EQ(withoutHistory(copy), withoutHistory(files.at(saved)));
  if (const char* dump = std::getenv("NJ93_DUMP_ROUND_TRIP")) {
    std::ofstream(std::string(dump) + "." + name + ".editor", std::ios::binary) << files.at(saved);
    std::ofstream(std::string(dump) + "." + name + ".copy", std::ios::binary) << copy;
  }

  FixtureMachine third(files);
  third.m.drive.write("DU93/COPY.NJ3", copy);
  const app::batch::Outcome loaded = app::batch::calculateSavedReturn(third.m.s(), "C:\\DU93", "COPY");
  ASSERT_EQ(loaded.status, 0) << loaded.error;
  EXPECT_EQ(loaded.output, expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureRoundTrip, ::testing::Values("smith", "jones"));

}  // namespace
}  // namespace nj93::test
