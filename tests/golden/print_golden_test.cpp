// The golden print files: the bytes that the fixed returns print in every print mode on an Epson 9-pin
// and on the HP Laserjet must be those recorded in tests/golden/prints.  NJ93_UPDATE_GOLDEN=1 records
// them anew (see tests/golden/README.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "golden/fixed_prints.h"
#include "golden/golden_script.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

// The first place where two streams differ, with the lines around it.
std::string firstDifference(const std::string& expected, const std::string& printed) {
  size_t at = 0;
  while (at < expected.size() && at < printed.size() && expected[at] == printed[at]) ++at;
  auto around = [at](const std::string& s) {
    size_t from = s.rfind('\n', at > 0 ? at - 1 : 0);
    from = from == std::string::npos ? 0 : from + 1;
    return testing::PrintToString(s.substr(from, 160));
  };
  return "byte " + std::to_string(at) + " of " + std::to_string(expected.size()) + " recorded, " +
         std::to_string(printed.size()) + " printed\nrecorded: " + around(expected) +
         "\nprinted:  " + around(printed);
}

class GoldenPrint : public ::testing::TestWithParam<FixedPrint> {};

TEST_P(GoldenPrint, BytesAreTheRecordedOnes) {
  const FixedPrint& p = GetParam();
  const std::string printed = printIntoFile(p);
  ASSERT_FALSE(printed.empty());
  const std::string path = goldenPrintPath(p);
  const std::optional<std::string> recorded = readHostFile(path);
  if (updatingGolden()) {
    if (recorded != printed) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << printed;
      std::printf("rewrote prints/%s.prn\n", p.name().c_str());
    }
    return;
  }
  ASSERT_TRUE(recorded) << path << " is missing; record it with NJ93_UPDATE_GOLDEN=1";
  EXPECT_TRUE(*recorded == printed) << p.name() << ": the print differs from prints/" << p.name() << ".prn\n"
                                    << firstDifference(*recorded, printed);
}

INSTANTIATE_TEST_SUITE_P(Prints, GoldenPrint, ::testing::ValuesIn(fixedPrints()),
                         [](const testing::TestParamInfo<FixedPrint>& param) {
                           std::string name = param.param.name();
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace nj93::test
