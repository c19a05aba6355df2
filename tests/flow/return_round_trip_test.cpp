// A return of many instances — chains of copies, statements on the main form, on a Schedule B copy
// and on another statement, both copies of form 4 with their results — saved, loaded and saved again:
// the same bytes, and the same computed return.
#include <gtest/gtest.h>

#include "app/batch.h"
#include "core/text.h"
#include "files/save_and_load.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "startup/program.h"
#include "storage/return_file.h"
#include "support/tax_fixture.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

// The bytes of a return file with the temporary-file position of every instance record blanked.
std::string withoutStoreOffsets(std::string bytes) {
  for (size_t at = 0; at + 2 < bytes.size();) {
    size_t length = static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    if (bytes[at + 2] == 'F' && at + 41 <= bytes.size()) bytes.replace(at + 37, 4, "????");
    at += bytes[at + 2] == 'S' ? length + 22 : length;
  }
  return bytes;
}

TEST(ReturnRoundTrip, ManyInstancesSaveLoadAndSaveAgainAlike) {
  test::TaxFixture t(1);
  Session& s = t.s();
  t.main().set(mf::firstName, "MARY");
  t.main().set(mf::filingStatus, '2');
  t.main().set(mf::wages, 5000000);
  const int person1 = t.add(4);
  const int person2 = t.add(4);
  t.record(person1).set(forms::f4::uiHcWithheld[0], 9000);
  t.record(person1).set(forms::f4::uiHcWithheld[1], 9000);
  t.record(person2).set(forms::f4::disabilityWithheld[0], 7000);
  t.record(person2).set(forms::f4::disabilityWithheld[1], 7000);
  const int scheduleB = t.add(6);
  t.record(scheduleB).set(forms::f6::salesPrice[0], 300000);
  const int onScheduleB = t.attach(11, scheduleB, 48);  // the cost basis of row 0
  t.record(onScheduleB).set(forms::f11::amount[0], 100000);
  const int onMain = t.attach(11, 0, 55);
  t.record(onMain).set(forms::f11::amount[0], 2500);
  const int nested = t.attach(11, onMain, 4);  // a statement behind a line of a statement
  t.record(nested).set(forms::f11::amount[0], 1234);
  t.recalculateAll();
  ASSERT_EQ(s.ret.lastInstanceIndex, 6);
  EXPECT_NE(s.ret.support.copyExcessUiHc[0], 0);
  // The JSON tells the return's file name too: the name it is saved and loaded under.
  setFixedText(s.ret.returnFileName, 8, "TRIP");
  const std::string computed = app::batch::returnAsJson(s);

  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TRIP.NJ3"));
  const std::string first = t.m.drive.read("DU93/TRIP.NJ3").value_or("");

  ASSERT_TRUE(files::prepareTempStore(s, '2'));
  forms::clearReturn(s);
  setFixedText(s.ret.returnFileName, 8, "TRIP");
  ASSERT_TRUE(files::loadReturnFile(s));
  EXPECT_EQ(s.ret.lastInstanceIndex, 6);
  EXPECT_EQ(s.forms.catalogue[11].copiesInReturn, 3);
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TRIP.NJ3"));
  const std::string second = t.m.drive.read("DU93/TRIP.NJ3").value_or("");
  // Each copy's place in the temporary storage file is saved as it stood; it depends on the order in
  // which the copies were put away (the loader puts them away afresh) and is not read back.
  EXPECT_EQ(withoutStoreOffsets(second), withoutStoreOffsets(first));
  ASSERT_TRUE(files::prepareTempStore(s, '2'));
  forms::clearReturn(s);
  setFixedText(s.ret.returnFileName, 8, "TRIP");
  ASSERT_TRUE(files::loadReturnFile(s));
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\TRIP.NJ3"));
  EXPECT_EQ(t.m.drive.read("DU93/TRIP.NJ3").value_or(""), second);

  // Computed again from the loaded file, the return is the one that was saved.
  t.recalculateAll();
  EXPECT_EQ(app::batch::returnAsJson(s), computed);
}

// A return file may list a statement before the statement it stands behind (its copy number is then
// the lower one).  Deleting the parent deletes every statement behind it, also those numbered after
// the one listed first, and leaves no statement attached to a copy that is gone or to itself.
TEST(ReturnRoundTrip, DeletingAStatementTakesAlongChildrenNumberedBeforeIt) {
  test::TaxFixture t(1);
  Session& s = t.s();
  const int early = t.attach(11, 0, 57);      // copy 1, moved behind the parent below
  const int parent = t.attach(11, 0, 55);     // copy 2
  const int later = t.attach(11, parent, 6);  // copy 3, behind line 2 of the parent
  const int other = t.attach(11, 0, 44);      // copy 4, on its own
  t.record(other).set(forms::f11::amount[0], 4400);
  t.marks(0)[57] = 0;
  forms::FormInstance& moved = s.ret.instances[static_cast<size_t>(early)];
  moved.parentForm = 11;
  moved.parentCopy = 2;
  moved.parentField = moved.parentField2 = 4;
  moved.depth = 2;
  t.marks(parent)[4] = static_cast<uint8_t>(early);
  ASSERT_EQ(s.ret.instances[static_cast<size_t>(later)].parentCopy, 2);
  setFixedText(s.ret.returnFileName, 8, "ODD");
  ASSERT_TRUE(storage::writeReturnFile(s, "C:\\DU93\\ODD.NJ3"));
  ASSERT_TRUE(files::prepareTempStore(s, '2'));
  forms::clearReturn(s);
  setFixedText(s.ret.returnFileName, 8, "ODD");
  ASSERT_TRUE(files::loadReturnFile(s));
  ASSERT_EQ(s.ret.lastInstanceIndex, 4);

  forms::deleteInstance(s, parent);
  ASSERT_EQ(s.ret.lastInstanceIndex, 1);
  const forms::FormInstance& kept = s.ret.instances[1];
  EXPECT_EQ(kept.formNumber, 11);
  EXPECT_EQ(kept.copyNumber, 1);
  EXPECT_EQ(kept.parentForm, 1);
  EXPECT_EQ(kept.parentField, 44);
  EXPECT_EQ(s.forms.catalogue[11].copiesInReturn, 1);
  EXPECT_EQ(t.record(1).get(forms::f11::amount[0]), 4400);
  EXPECT_EQ(t.marks(0)[44], 1);
  EXPECT_EQ(t.marks(0)[55], 0);
}

}  // namespace
}  // namespace nj93
