// The batch calculation's output is a whole copy of the return: random returns of both main forms,
// with every supporting form and statements behind statements, computed from their JSON, read back
// from the output, and saved as a return file with --save and computed again from it with --calc,
// give the same output every time.  On the shipped data files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/batch.h"
#include "flow/batch_checks.h"
#include "forms/form_members.h"
#include "forms/form_numbers.h"
#include "forms/instances.h"
#include "support/random_returns.h"
#include "support/test_machine.h"

namespace nj93::test {
namespace {

TEST(BatchRoundTrip, RandomReturnsComeBackTheSameFromTheirOutputAndFromTheirSavedFile) {
  ShippedMachine shapes;
  for (int n : {forms::kResidentForm, forms::kNonresidentForm}) {
    const RandomReturnShape shape = shapeOfForms(shapes.m.s(), n);
    ASSERT_FALSE(shape.forms.empty());
    ASSERT_FALSE(shape.statementLines.empty());
    for (uint32_t seed = 0; seed < 40; ++seed) {
      SCOPED_TRACE("main form " + std::to_string(n) + ", seed " + std::to_string(seed));
      const std::string input = randomReturnJson(seed, shape, "RANDOM");
      ShippedMachine first;
      const app::batch::Outcome once = app::batch::calculateJson(first.m.s(), input);
      ASSERT_EQ(once.status, 0) << once.error << "\n" << input;

      ShippedMachine second;
      const app::batch::SaveTarget save{"C:\\DU93", "", false};
      const app::batch::Outcome twice = app::batch::calculateJson(second.m.s(), once.output, &save);
      ASSERT_EQ(twice.status, 0) << twice.error;
      EXPECT_EQ(twice.output, once.output);

      ShippedMachine third;
      third.m.drive.write("DU93/RANDOM.NJ3", second.m.drive.read("DU93/RANDOM.NJ3").value_or(""));
      const app::batch::Outcome loaded = app::batch::calculateSavedReturn(third.m.s(), "C:\\DU93", "RANDOM");
      ASSERT_EQ(loaded.status, 0) << loaded.error;
      EXPECT_EQ(loaded.output, once.output);
      if (HasFailure()) {
        if (const char* dump = std::getenv("NJ93_DUMP_ROUND_TRIP")) {
          std::ofstream(std::string(dump) + ".once") << once.output;
          std::ofstream(std::string(dump) + ".twice") << twice.output;
          std::ofstream(std::string(dump) + ".loaded") << loaded.output;
        }
        return;
      }
    }
  }
}

}  // namespace
}  // namespace nj93::test
