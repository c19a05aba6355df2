// A federal return read from its bytes alone and checked against import tables: the records up to the
// one that ends the reading, a damage kept apart from the records before it, and the check's verdict
// in the order the import meets the records.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "import/federal_check.h"
#include "import/federal_file.h"
#include "support/federal_return.h"

namespace nj93 {
namespace {

using import::FederalCheck;
using import::FederalFile;
using import::FederalRecord;
using test::FederalReturn;

// The span only views the builder's bytes, so the builder must stay alive for the whole call.
FederalFile parse(const FederalReturn& r) {
  return import::parseFederalFile(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(r.bytes().data()), r.bytes().size()));
}

TEST(FederalFile, RecordsUpToTheOneThatEndsTheReading) {
  FederalReturn r;
  // Seven builder calls leave four records: the header, form 43 copy 2, the text of field 2 and
  // the amount of field 40. The last form(1) shows that reading really stops, since it would
  // otherwise be a fifth.
  r.header("JOHN SMITH").form(43, 2).text(2, "ACME").record("").amount(40, 250000).record("S").form(1);
  const FederalFile file = parse(r);
  EXPECT_FALSE(file.damaged);
  ASSERT_EQ(file.records.size(), 4u);  // the empty record left out, nothing after 'S'
  EXPECT_EQ(file.records[0].type, FederalRecord::Type::header);
  // The name keeps its trailing blanks, so comparing it with the bare name would fail.
  EXPECT_EQ(file.records[0].name, "JOHN SMITH               ");
  EXPECT_EQ(file.records[1].form, 43);
  EXPECT_EQ(file.records[1].copy, 2);
  EXPECT_EQ(file.records[2].value.field, 2);
  EXPECT_EQ(file.records[2].value.text(), "ACME");
  EXPECT_EQ(file.records[3].value.kind, 5);
  EXPECT_EQ(file.records[3].value.amount(), 250000);

  FederalReturn cut;
  cut.header("JOHN SMITH").form(1).text(0, "JOHN").raw("\x05");
  const FederalFile damaged = parse(cut);
  EXPECT_TRUE(damaged.damaged);
  // The three whole records ahead of the stray byte are kept, which lets the check judge them
  // before it meets the damage.
  EXPECT_EQ(damaged.records.size(), 3u);
}

// Fixes the last three members, so the main table's rules differ only in form, field and action.
constexpr import::PrimeRule rule(uint16_t form, uint16_t field, uint8_t action) {
  return {form, field, action, 1, 0, import::ImportTarget::njField};
}

TEST(FederalCheck, TheFirstVerdictInTheFilesOrder) {
  // 'A' accepts a text and '$' an amount in the cases below, while 'Q' stands for an action the
  // check does not know.
  const std::vector<import::PrimeRule> main = {rule(1, 0, 'A'), rule(1, 104, '$'), rule(1, 7, 'Q')};
  const std::vector<import::PrimeRule> general = {
      {43, 0, 99, 0, import::kNoField, import::ImportTarget::personMark}};
  using R = FederalCheck::Result;
  struct Case {
    const char* what;
    FederalReturn file;
    R result;
    // The code of the undefined action; 0 when the result is sound or refused.
    uint8_t action;
  };
  // Where two faults meet, the earlier record decides: text(7) before the stray byte gives
  // undefinedMain, but amount(0) before text(7) gives refused. Rules match on form and field
  // together, so a text in field 104 passes under form 2 though form 1 expects an amount there. A
  // header is not required, as a sound case without one shows.
  const Case cases[] = {
      {"sound", FederalReturn().header("X").form(1).text(0, "JOHN").amount(104, 5), R::sound, 0},
      {"no federal form", FederalReturn().header("X"), R::refused, 0},
      {"a value of the wrong kind", FederalReturn().form(1).amount(0, 5), R::refused, 0},
      {"a value no rule reads is of any kind", FederalReturn().form(1).amount(1, 5).form(2).text(104, "5"),
       R::sound, 0},
      {"an undefined action of the main table", FederalReturn().form(1).text(7, "X"), R::undefinedMain, 'Q'},
      {"an undefined action of the general table", FederalReturn().form(43).character(0, '1'),
       R::undefinedGeneral, 99},
      {"an undefined action before a damage", FederalReturn().form(1).text(7, "X").raw("\x05"),
       R::undefinedMain, 'Q'},
      {"a wrong kind before an undefined action", FederalReturn().form(1).amount(0, 5).text(7, "X"),
       R::refused, 0},
      {"a damage after sound records", FederalReturn().form(1).text(0, "JOHN").raw("\x05"), R::refused, 0},
  };
  for (const Case& c : cases) {
    const FederalCheck checked = import::checkFederalFile(parse(c.file), main, general);
    EXPECT_EQ(checked.result, c.result) << c.what;
    EXPECT_EQ(checked.action, c.action) << c.what;
  }
}

}  // namespace
}  // namespace nj93
