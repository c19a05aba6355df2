// The form instances of a return and the temporary storage of copies: attaching copies through the
// attachment table, chains, switching the resident copy through the temporary storage file in both
// modes, deleting copies with what hangs below them, compacting the table, and clearing a form.
#include <gtest/gtest.h>

#include <cstring>

#include "core/bytes.h"
#include "core/program_exit.h"
#include "core/record.h"
#include "core/text.h"
#include "entry/statements.h"
#include "forms/instances.h"
#include "forms/kept_form.h"
#include "forms/main_record.h"
#include "storage/temp_store.h"
#include "support/form_fixtures.h"

namespace nj93 {
namespace {

using namespace test::block;
using forms::FormInstance;

// Form 10 (packed: $, $, N; data record 14 bytes) attaches to line 51 of form 1, form 3 (A, $, N) to
// line 99, form 12 (A, B, $) to line 21, form 4 (no fields) to lines 86 and 87.
class InstancesTest : public ::testing::Test {
 protected:
  void start(int mainForm, int tempStoreMode) {
    ASSERT_TRUE(test::startReturn(m, mainForm, tempStoreMode,
                                  test::catalogueText({{3, 3}, {4, 2}, {10, 3}, {12, 5}}),
                                  {{1, test::mainFormBlock(1, {{86, "UIHC"}, {99, "S"}})},
                                   {2, test::mainFormBlock(2, {{106, "B"}})},
                                   {3, test::packedFields("A6 $ N")},
                                   {10, test::packedFields("$ $ N")},
                                   {12, test::packedFields("A6 B $")}}));
  }
  FormInstance& inst(int n) { return s.ret.instances[static_cast<size_t>(n)]; }
  forms::FormDefinition& def(int f) { return s.forms.catalogue[static_cast<size_t>(f)]; }
  // The first amount of the resident copy of form f, and setting it.
  int32_t amountOf(int f) {
    EXPECT_TRUE(s.forms.loadForm(f));
    s.forms.selectForm(f);
    return getI32(s.forms.field(f == 12 ? 2 : 1).value);
  }
  void setAmount(int f, int32_t v) {
    ASSERT_TRUE(s.forms.loadForm(f));
    s.forms.selectForm(f);
    putI32(s.forms.field(f == 12 ? 2 : 1).value, v);
  }
  // Makes copy k of form f resident; its first amount.
  int32_t amountOfCopy(int f, int k) {
    int n = forms::instanceOf(s, f, k);
    EXPECT_GE(n, 0);
    EXPECT_TRUE(s.forms.loadForm(f));
    EXPECT_TRUE(forms::makeResident(s, f, n));
    return amountOf(f);
  }
  uint8_t mainMark(int field) { return s.forms.marksOf(1)[field]; }
  long tempFileSize() {
    if (s.temp.tempStoreMode == 2) return m.dos.size(s.temp.tempStoreFile);
    auto bytes = m.drive.read("DU93/TEMP!.S93");
    return bytes ? long(bytes->size()) : -1;
  }
  std::vector<int> chain(int f) {
    std::vector<int> out;
    for (int k = 1; k <= def(f).copiesInReturn; ++k) out.push_back(forms::instanceOf(s, f, k));
    return out;
  }

  test::TestMachine m;
  Session& s = m.s();
};

// --- Keeping a form while nested work loads others ----------------------------------------------------

// A copy of form 10 (instance 1) and three copies of form 3 (instances 2 to 4, amounts 11, 22, 33); copy
// 1 of form 3 resident and current.
class KeptFormTest : public InstancesTest {
 protected:
  using Keep = forms::KeptForm::Keep;
  void SetUp() override {
    start(1, 2);
    ASSERT_EQ(forms::addInstance(s, 10), 1);
    for (int k = 1; k <= 3; ++k) {
      ASSERT_EQ(forms::addInstance(s, 3), k + 1);
      setAmount(3, 11 * k);
    }
    EXPECT_EQ(amountOfCopy(3, 1), 11);
  }
  // What nested work does: another form loaded and current, another copy of form 3 resident.
  void nestedWork() {
    EXPECT_EQ(amountOfCopy(3, 2), 22);
    ASSERT_TRUE(s.forms.loadForm(10));
    s.forms.selectForm(10);
  }
  // The copy number of form 3's resident copy.
  int resident3() { return inst(def(3).residentInstance).copyNumber; }
};

TEST_F(KeptFormTest, EachWayOfKeepingPutsBackWhatItNames) {
  {
    const forms::KeptForm kept = forms::KeptForm::loaded(s, Keep::Copy);
    EXPECT_EQ(kept.form(), 3);
    nestedWork();
  }
  EXPECT_EQ(s.forms.loadedForm(), 3);
  EXPECT_EQ(s.forms.current(), 3);
  EXPECT_EQ(resident3(), 1);
  EXPECT_EQ(getI32(s.forms.field(1).value), 11);
  // The definition alone: the copy of the nested work stays resident.
  {
    const forms::KeptForm kept(s, Keep::Definition, 3);
    nestedWork();
  }
  EXPECT_EQ(s.forms.loadedForm(), 3);
  EXPECT_EQ(s.forms.current(), 3);
  EXPECT_EQ(resident3(), 2);
  // The selection alone: the definition of the nested work stays loaded.
  s.forms.selectForm(0);
  {
    const forms::KeptForm kept(s, Keep::Selection, 0);
    nestedWork();
  }
  EXPECT_EQ(s.forms.current(), 0);
  EXPECT_EQ(s.forms.loadedForm(), 10);
  // The loaded form made current again, without its copy.
  ASSERT_TRUE(s.forms.loadForm(3));
  {
    const forms::KeptForm kept = forms::KeptForm::loaded(s, Keep::Current);
    nestedWork();
    EXPECT_EQ(amountOfCopy(3, 3), 33);
    s.forms.selectForm(10);
  }
  EXPECT_EQ(s.forms.current(), 3);
  EXPECT_EQ(resident3(), 3);
  // An instance made current again.
  EXPECT_EQ(amountOfCopy(3, 1), 11);
  {
    const forms::KeptForm kept = forms::KeptForm::instance(s, forms::instanceOf(s, 3, 1));
    nestedWork();
  }
  EXPECT_EQ(s.forms.current(), 3);
  EXPECT_EQ(resident3(), 1);
  EXPECT_EQ(getI32(s.forms.field(1).value), 11);
}

TEST_F(KeptFormTest, ACopyKeptByItsNumberIsFoundAgainAfterTheInstancesAreRenumbered) {
  EXPECT_EQ(amountOfCopy(3, 3), 33);
  {
    const forms::KeptForm kept = forms::KeptForm::loaded(s, Keep::CopyNumber);
    nestedWork();
    forms::deleteInstance(s, 1);  // form 10's copy goes: copy 3 moves from instance 4 to 3
  }
  EXPECT_EQ(s.forms.current(), 3);
  EXPECT_EQ(def(3).residentInstance, 3);
  EXPECT_EQ(resident3(), 3);
  EXPECT_EQ(getI32(s.forms.field(1).value), 33);
}

TEST_F(KeptFormTest, PutBackOnceDismissedOrNothingLoadedOrEndedByAnExceptionPutsNothingMoreBack) {
  {
    forms::KeptForm kept = forms::KeptForm::loaded(s, Keep::Copy);
    nestedWork();
    kept.putBack();
    EXPECT_EQ(resident3(), 1);
    nestedWork();  // after putBack, the end of the scope puts nothing back again
  }
  EXPECT_EQ(s.forms.current(), 10);
  EXPECT_EQ(resident3(), 2);
  {
    forms::KeptForm kept(s, Keep::Definition, 3);
    nestedWork();
    kept.dismiss();
  }
  EXPECT_EQ(s.forms.loadedForm(), 10);
  s.forms.forgetLoaded();
  {
    const forms::KeptForm kept = forms::KeptForm::loaded(s, Keep::Copy);
    nestedWork();
  }
  EXPECT_EQ(s.forms.loadedForm(), 10);
  EXPECT_EQ(resident3(), 2);
  try {
    const forms::KeptForm kept(s, Keep::Definition, 3);
    ASSERT_TRUE(s.forms.loadForm(10));
    throw ProgramExit{};
  } catch (const ProgramExit&) {
  }
  EXPECT_EQ(s.forms.loadedForm(), 10);
}

// --- Adding instances ----------------------------------------------------------------------------------

TEST_F(InstancesTest, AForm4CopyOnMainForm1AttachesToBothOfItsLines) {
  start(1, 2);
  int n = forms::addInstance(s, 4);
  ASSERT_EQ(n, 1);
  const FormInstance& i = inst(1);
  EXPECT_EQ(i.formNumber, 4);
  EXPECT_EQ(i.copyNumber, 1);
  EXPECT_EQ(i.parentForm, 1);
  EXPECT_EQ(i.parentCopy, 1);
  EXPECT_EQ(i.parentField, 86);
  EXPECT_EQ(i.parentField2, 87);
  EXPECT_STREQ(i.lineCode, "UIH");  // the parent line's edit code, three characters
  EXPECT_EQ(i.nextCopy, 1);         // the last copy points to itself
  EXPECT_EQ(i.depth, 1);
  EXPECT_STREQ(i.description, std::string(20, ' ').c_str());
  EXPECT_EQ(i.storeOffset, -1);
  EXPECT_EQ(mainMark(86), 1);
  EXPECT_EQ(mainMark(87), 1);
  EXPECT_EQ(def(4).copiesInReturn, 1);
  EXPECT_EQ(def(4).firstInstance, 1);
  EXPECT_EQ(def(4).lastInstance, 1);
  EXPECT_EQ(def(4).residentInstance, 1);
  EXPECT_EQ(s.ret.lastInstanceIndex, 1);
  // A line without an edit code gives three blanks.
  ASSERT_EQ(forms::addInstance(s, 10), 2);
  EXPECT_STREQ(inst(2).lineCode, "   ");
  EXPECT_EQ(inst(2).parentField, 51);
  EXPECT_EQ(inst(2).parentField2, 51);
}

TEST_F(InstancesTest, OnMainForm2TheSecondColumnOfTheTableApplies) {
  start(2, 2);
  ASSERT_EQ(forms::addInstance(s, 6), 1);
  EXPECT_EQ(inst(1).parentForm, 2);
  EXPECT_EQ(inst(1).parentField, 106);
  EXPECT_EQ(inst(1).parentField2, 106);
  EXPECT_STREQ(inst(1).lineCode, "B  ");
  EXPECT_EQ(s.forms.marksOf(2)[106], 1);
  ASSERT_EQ(forms::addInstance(s, 4), 2);
  EXPECT_EQ(inst(2).parentField, 66);
  EXPECT_EQ(inst(2).parentField2, 67);
  // Forms 5 and 8 have no line on main form 2: nothing is attached anywhere.
  EXPECT_EQ(forms::addInstance(s, 5), -1);
  EXPECT_EQ(forms::addInstance(s, 8), -1);
  EXPECT_EQ(s.ret.lastInstanceIndex, 2);
  EXPECT_EQ(def(5).copiesInReturn, 0);
}

TEST_F(InstancesTest, CopiesAreChainedInCreationOrderUpToTheirLimit) {
  start(1, 2);
  ASSERT_EQ(forms::addInstance(s, 10), 1);
  ASSERT_EQ(forms::addInstance(s, 3), 2);
  ASSERT_EQ(forms::addInstance(s, 10), 3);
  ASSERT_EQ(forms::addInstance(s, 10), 4);
  EXPECT_EQ(chain(10), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(inst(1).nextCopy, 3);
  EXPECT_EQ(inst(3).nextCopy, 4);
  EXPECT_EQ(inst(4).nextCopy, 4);
  EXPECT_EQ(inst(4).copyNumber, 3);
  EXPECT_EQ(forms::instanceOf(s, 10, 4), -1);
  EXPECT_EQ(forms::instanceOf(s, 1, 1), 0);
  std::array<uint8_t, 100> list{};
  EXPECT_EQ(forms::listInstances(s, list), 5);
  EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 5), (std::vector<int>{0, 2, 1, 3, 4}));
  // Form 10 allows three copies.
  std::optional<Message> refusal;
  EXPECT_EQ(forms::addInstance(s, 10, &refusal), -1);
  EXPECT_EQ(refusal, Message::maxCopiesInUse);
  EXPECT_EQ(s.ret.lastInstanceIndex, 4);
}

TEST_F(InstancesTest, AFullTableTakesNoMoreInstances) {
  start(1, 2);
  s.ret.lastInstanceIndex = 99;
  std::optional<Message> refusal;
  EXPECT_EQ(forms::addInstance(s, 3, &refusal), -1);
  EXPECT_EQ(refusal, Message::cannotSupportMoreForms);
  EXPECT_EQ(def(3).copiesInReturn, 0);
}

TEST_F(InstancesTest, ANewCopyStartsWithClearedValuesAndTheLoadedFormComesBack) {
  start(1, 2);
  ASSERT_EQ(forms::addInstance(s, 3), 1);
  setAmount(3, 4242);
  ASSERT_TRUE(s.forms.loadForm(12));
  ASSERT_EQ(forms::addInstance(s, 3), 2);
  EXPECT_EQ(s.forms.loadedForm(), 12);
  EXPECT_EQ(s.forms.current(), 12);
  EXPECT_EQ(def(3).residentInstance, 2);
  EXPECT_EQ(amountOf(3), 0);
  s.forms.selectForm(3);
  EXPECT_EQ(std::string(cText(s.forms.field(0).value, 6)), "      ");
  EXPECT_EQ(amountOfCopy(3, 1), 4242);
}

// --- Resident copies and the temporary storage file ------------------------------------------------------

TEST_F(InstancesTest, SwitchingBetweenTwoCopiesRewritesTheirSlotsInPlaceInBothModes) {
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    test::TestMachine fresh;
    ASSERT_TRUE(test::startReturn(fresh, 1, mode, test::catalogueText({{10, 3}}),
                                  {{1, test::mainFormBlock(1)}, {10, test::packedFields("$ $ N")}}));
    Session& fs = fresh.s();
    auto sizeOfFile = [&] {
      if (mode == 2) return fresh.dos.size(fs.temp.tempStoreFile);
      auto bytes = fresh.drive.read("DU93/TEMP!.S93");
      return bytes ? long(bytes->size()) : -1L;
    };
    auto amount = [&]() -> uint8_t* {
      EXPECT_TRUE(fs.forms.loadForm(10));
      fs.forms.selectForm(10);
      return fs.forms.field(0).value;
    };
    const long slot = 14 + 3;  // the data record, then one mark per field
    ASSERT_EQ(forms::addInstance(fs, 10), 1);
    putI32(amount(), 111);
    fs.forms.marks()[2] = 0x81;
    EXPECT_EQ(sizeOfFile(), mode == 2 ? 0 : -1);  // nothing put away yet
    ASSERT_EQ(forms::addInstance(fs, 10), 2);     // copy 1 goes to the file
    EXPECT_EQ(sizeOfFile(), slot);
    EXPECT_EQ(fs.ret.instances[1].storeOffset, 0);
    EXPECT_EQ(getI32(amount()), 0);
    EXPECT_EQ(fs.forms.marks()[2], 0);
    putI32(amount(), 222);
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      ASSERT_TRUE(forms::makeResident(fs, 10, 1));
      EXPECT_EQ(getI32(amount()), 111);
      EXPECT_EQ(fs.forms.marks()[2], 0x81);
      EXPECT_EQ(sizeOfFile(), 2 * slot);
      putI32(amount(), 111 + round);
      ASSERT_TRUE(forms::makeResident(fs, 10, 2));
      EXPECT_EQ(getI32(amount()), 222);
      EXPECT_EQ(fs.forms.marks()[2], 0);
      EXPECT_EQ(sizeOfFile(), 2 * slot);
      ASSERT_TRUE(forms::makeResident(fs, 10, 2));  // already resident: nothing is written
      EXPECT_EQ(getI32(amount()), 222);
      // Copy 1 keeps the value it had when it was put away.
      ASSERT_TRUE(forms::makeResident(fs, 10, 1));
      EXPECT_EQ(getI32(amount()), 111 + round);
      putI32(amount(), 111);
      ASSERT_TRUE(forms::makeResident(fs, 10, 2));
    }
    EXPECT_EQ(fs.ret.instances[1].storeOffset, 0);
    EXPECT_EQ(fs.ret.instances[2].storeOffset, slot);
    if (mode == 1) {
      EXPECT_EQ(fresh.dos.openCount(), 0);  // opened and closed around each use
    }
  }
}

TEST_F(InstancesTest, FormsOfOneCopyNeverUseTheTemporaryFile) {
  start(1, 1);
  ASSERT_EQ(forms::addInstance(s, 5), 1);
  ASSERT_EQ(forms::addInstance(s, 9), 2);
  ASSERT_EQ(forms::addInstance(s, 10), 3);
  EXPECT_EQ(tempFileSize(), -1);
  EXPECT_TRUE(forms::makeResident(s, 5, 1));
  EXPECT_EQ(tempFileSize(), -1);
}

TEST_F(InstancesTest, InMode1WithoutRoomForTheWorkFileAPutAwayFailsWithMessage19) {
  start(1, 1);
  ASSERT_EQ(forms::addInstance(s, 10), 1);
  setAmount(10, 777);
  m.dos.setSpace('C', 19999, 10'000'000);  // reported as 19,968 bytes in whole clusters
  s.messages.lastMessage.reset();
  ASSERT_EQ(forms::addInstance(s, 10), 2);
  EXPECT_EQ(s.messages.lastMessage, Message::tempStorageError);
  EXPECT_LE(tempFileSize(), 0);  // nothing written
  // The switch went ahead: copy 2 is resident, cleared.
  EXPECT_EQ(def(10).residentInstance, 2);
  EXPECT_EQ(amountOf(10), 0);
  // Copy 1's values are not lost with the file: the run keeps them and they come back.
  EXPECT_EQ(inst(1).storeOffset, 0);
  setAmount(10, 888);
  s.messages.lastMessage.reset();
  EXPECT_FALSE(forms::makeResident(s, 10, 1));  // copy 2 cannot go into the file either
  EXPECT_EQ(s.messages.lastMessage, Message::tempStorageError);
  EXPECT_EQ(amountOf(10), 777);
  EXPECT_LE(tempFileSize(), 0);
  // With room the next put-away works and the file gets what it missed as well.
  m.dos.setSpace('C', 1'000'000, 10'000'000);
  s.messages.lastMessage.reset();
  setAmount(10, 779);
  EXPECT_TRUE(forms::makeResident(s, 10, 2));
  EXPECT_EQ(s.messages.lastMessage, std::nullopt);
  EXPECT_EQ(amountOf(10), 888);
  auto bytes = m.drive.read("DU93/TEMP!.S93");
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), size_t(2 * (14 + 3)));
  // Copy 1's slot comes first, then copy 2's, which had not reached the file.
  ASSERT_TRUE(s.forms.loadForm(10));
  s.forms.selectForm(10);
  const auto at = s.forms.field(1).value - s.forms.data();
  EXPECT_EQ(getI32(reinterpret_cast<const uint8_t*>(bytes->data()) + at), 779);
  EXPECT_EQ(getI32(reinterpret_cast<const uint8_t*>(bytes->data()) + 17 + at), 888);
  EXPECT_EQ(amountOfCopy(10, 1), 779);
  EXPECT_EQ(amountOfCopy(10, 2), 888);
}

TEST_F(InstancesTest, ACopyNeverPutAwayIsMadeResidentByClearingNotByReading) {
  start(1, 2);
  ASSERT_EQ(forms::addInstance(s, 10), 1);
  setAmount(10, 5);
  ASSERT_EQ(forms::addInstance(s, 10), 2);
  setAmount(10, 6);
  ASSERT_TRUE(forms::makeResident(s, 10, 1));
  long size = tempFileSize();
  ASSERT_EQ(size, 2 * (14 + 3));
  // Bytes after the two slots must not be taken for the new copy.
  std::string junk(40, '\x7F');
  ASSERT_EQ(m.dos.seek(s.temp.tempStoreFile, 0, 2), size);
  ASSERT_EQ(m.dos.write(s.temp.tempStoreFile, junk.data(), long(junk.size())), long(junk.size()));
  ASSERT_EQ(forms::addInstance(s, 10), 3);
  EXPECT_EQ(amountOf(10), 0);
  EXPECT_EQ(getI32(s.forms.field(2).value), 0);
  EXPECT_EQ(inst(3).storeOffset, -1);
  EXPECT_EQ(amountOfCopy(10, 2), 6);
}

TEST_F(InstancesTest, ACopyComesBackAsItWasPutAwayWhateverBecameOfTheFile) {
  start(1, 1);
  ASSERT_EQ(forms::addInstance(s, 10), 1);
  ASSERT_EQ(forms::addInstance(s, 10), 2);
  setAmount(10, 31);
  ASSERT_TRUE(forms::makeResident(s, 10, 1));  // copy 2 goes to the second slot
  auto bytes = m.drive.read("DU93/TEMP!.S93");
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 34u);
  m.drive.write("DU93/TEMP!.S93", bytes->substr(0, 25));  // the second slot cut short
  s.messages.lastMessage.reset();
  EXPECT_TRUE(forms::makeResident(s, 10, 2));
  EXPECT_EQ(s.messages.lastMessage, std::nullopt);
  EXPECT_EQ(def(10).residentInstance, 2);
  EXPECT_EQ(amountOf(10), 31);
}

// --- Deleting ------------------------------------------------------------------------------------------

TEST_F(InstancesTest, DeletingCopy1OfThreeRenumbersTheOthersInTheirOrder) {
  start(1, 2);
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(forms::addInstance(s, 10), k);
    setAmount(10, 100 * k);
  }
  forms::deleteInstance(s, 1);
  EXPECT_EQ(s.ret.lastInstanceIndex, 2);
  EXPECT_EQ(def(10).copiesInReturn, 2);
  // The old copies 2 and 3 are now instances 1 and 2, copies 1 and 2, in the old order.
  EXPECT_EQ(chain(10), (std::vector<int>{1, 2}));
  EXPECT_EQ(inst(1).copyNumber, 1);
  EXPECT_EQ(inst(2).copyNumber, 2);
  EXPECT_EQ(inst(1).nextCopy, 2);
  EXPECT_EQ(inst(2).nextCopy, 2);
  EXPECT_EQ(def(10).lastInstance, 2);
  EXPECT_EQ(amountOfCopy(10, 1), 200);
  EXPECT_EQ(amountOfCopy(10, 2), 300);
  EXPECT_EQ(mainMark(51), 2);  // the line shows the last copy attached to it
}

TEST_F(InstancesTest, DeletingTheLastOrOnlyCopyFixesTheEndsOfTheChain) {
  start(1, 2);
  ASSERT_EQ(forms::addInstance(s, 10), 1);
  ASSERT_EQ(forms::addInstance(s, 10), 2);
  forms::deleteInstance(s, 2);
  EXPECT_EQ(chain(10), (std::vector<int>{1}));
  EXPECT_EQ(inst(1).nextCopy, 1);
  EXPECT_EQ(def(10).lastInstance, 1);
  EXPECT_EQ(def(10).residentInstance, 1);
  forms::deleteInstance(s, 1);
  EXPECT_EQ(def(10).copiesInReturn, 0);
  EXPECT_EQ(def(10).firstInstance, 0);
  EXPECT_EQ(def(10).lastInstance, 0);
  EXPECT_EQ(s.ret.lastInstanceIndex, 0);
  EXPECT_EQ(mainMark(51), 0);
}

TEST_F(InstancesTest, DeletingACopyWithChildrenDeletesThemAndClearsTheParentLines) {
  start(1, 2);
  RecordView main(s.forms.mainRecord());
  ASSERT_EQ(forms::addInstance(s, 10), 1);  // line 51, an amount
  ASSERT_EQ(forms::addInstance(s, 3), 2);   // line 99, one character
  main.set(forms::mf::pensionExclusion, 5000);
  s.forms.mainRecord()[580] = 'X';
  // Statement-like children hang below the form 10 copy: a form 12 copy attached to its lines 0 and 1,
  // and a form 3 copy attached to the form 12 copy's amount line.
  ASSERT_TRUE(s.forms.loadForm(10));
  s.forms.selectForm(10);
  forms::fillNewInstance(s, 3, 12, 1, 0, 1);
  EXPECT_EQ(inst(3).parentForm, 10);
  EXPECT_EQ(inst(3).depth, 2);
  EXPECT_EQ(s.forms.marks()[0], 3);
  ASSERT_TRUE(s.forms.loadForm(12));
  ASSERT_TRUE(forms::makeResident(s, 12, 3));
  s.forms.selectForm(12);
  forms::clearFormData(s, 12);
  putI32(s.forms.field(2).value, 1234);
  forms::fillNewInstance(s, 4, 3, 3, 2, 2);
  EXPECT_EQ(inst(4).depth, 3);
  EXPECT_EQ(inst(4).copyNumber, 2);

  forms::deleteInstance(s, 1);
  EXPECT_EQ(s.ret.lastInstanceIndex, 1);
  EXPECT_EQ(inst(1).formNumber, 3);  // only the form 3 copy on line 99 is left
  EXPECT_EQ(def(10).copiesInReturn, 0);
  EXPECT_EQ(def(12).copiesInReturn, 0);
  EXPECT_EQ(def(3).copiesInReturn, 1);
  EXPECT_EQ(chain(3), (std::vector<int>{1}));
  EXPECT_EQ(main.get(forms::mf::pensionExclusion), 0);  // the amount line is cleared
  EXPECT_EQ(mainMark(51), 0);
  EXPECT_EQ(mainMark(99), 1);
  EXPECT_EQ(s.forms.mainRecord()[580], 'X');
  // Deleting the form 3 copy keeps its one-character line's value and clears its mark.
  forms::deleteInstance(s, 1);
  EXPECT_EQ(s.forms.mainRecord()[580], 'X');
  EXPECT_EQ(mainMark(99), 0);
}

TEST_F(InstancesTest, AfterDeletingInstance3Of6EveryIndexAndLinkFollowsTheMove) {
  start(1, 2);
  const int forms[] = {10, 3, 10, 12, 10, 3};
  for (int k = 0; k < 6; ++k) {
    ASSERT_EQ(forms::addInstance(s, forms[k]), k + 1);
    setAmount(forms[k], 10 * (k + 1));
  }
  forms::deleteInstance(s, 3);  // form 10, copy 2
  ASSERT_EQ(s.ret.lastInstanceIndex, 5);
  const int formAt[] = {1, 10, 3, 12, 10, 3};
  const int copyAt[] = {1, 1, 1, 1, 2, 2};
  for (int n = 0; n <= 5; ++n) {
    EXPECT_EQ(inst(n).formNumber, formAt[n]) << n;
    EXPECT_EQ(inst(n).copyNumber, copyAt[n]) << n;
  }
  EXPECT_EQ(inst(6).formNumber, 0);
  EXPECT_EQ(chain(10), (std::vector<int>{1, 4}));
  EXPECT_EQ(inst(4).nextCopy, 4);
  EXPECT_EQ(def(10).lastInstance, 4);
  EXPECT_EQ(chain(3), (std::vector<int>{2, 5}));
  EXPECT_EQ(inst(2).nextCopy, 5);
  EXPECT_EQ(inst(5).nextCopy, 5);
  EXPECT_EQ(def(3).lastInstance, 5);
  EXPECT_EQ(chain(12), (std::vector<int>{3}));
  EXPECT_EQ(def(12).firstInstance, 3);
  EXPECT_EQ(def(12).residentInstance, 3);
  EXPECT_EQ(mainMark(51), 4);
  EXPECT_EQ(mainMark(99), 5);
  EXPECT_EQ(mainMark(21), 3);
  // The values went with their copies.
  EXPECT_EQ(amountOfCopy(10, 1), 10);
  EXPECT_EQ(amountOfCopy(10, 2), 50);
  EXPECT_EQ(amountOfCopy(3, 1), 20);
  EXPECT_EQ(amountOfCopy(3, 2), 60);
  EXPECT_EQ(amountOfCopy(12, 1), 40);
}

TEST_F(InstancesTest, TheResultsOfForm4MoveDownWithTheirCopy) {
  start(1, 2);
  ASSERT_EQ(forms::addInstance(s, 4), 1);
  ASSERT_EQ(forms::addInstance(s, 4), 2);
  auto& r = s.ret.support;
  r.copyExcessUiHc = {11, 22};
  r.copyExcessDisability = {33, 44};
  r.copyMark = {'a', 'b'};
  forms::deleteInstance(s, 1);
  EXPECT_EQ(r.copyExcessUiHc[0], 22);
  EXPECT_EQ(r.copyExcessDisability[0], 44);
  EXPECT_EQ(r.copyMark[0], 'b');
  EXPECT_EQ(r.copyExcessUiHc[1], 0);
  EXPECT_EQ(r.copyMark[1], ' ');
  EXPECT_EQ(mainMark(86), 1);
  EXPECT_EQ(mainMark(87), 1);
}

TEST_F(InstancesTest, DeletingMarkedInstancesAsksFirstAndRefusesTheMainForm) {
  start(1, 2);
  ASSERT_EQ(forms::addInstance(s, 10), 1);
  ASSERT_EQ(forms::addInstance(s, 3), 2);
  std::array<uint8_t, 100> list{};
  int count = forms::listInstances(s, list);
  ASSERT_EQ(count, 3);  // 0, then form 3 (2), then form 10 (1)
  uint8_t marks[100] = {0xFB, 0, 0xFB};
  s.messages.lastMessage.reset();
  EXPECT_FALSE(entry::deleteMarkedForms(s, list, count, marks));
  EXPECT_EQ(s.messages.lastMessage, Message::cannotDeleteMainForm);
  EXPECT_EQ(s.ret.lastInstanceIndex, 2);
  marks[0] = 0;
  m.con().type("\"n\"");
  EXPECT_FALSE(entry::deleteMarkedForms(s, list, count, marks));
  EXPECT_EQ(s.ret.lastInstanceIndex, 2);
  m.con().type("\"y\"");
  EXPECT_TRUE(entry::deleteMarkedForms(s, list, count, marks));
  EXPECT_EQ(s.ret.lastInstanceIndex, 1);
  EXPECT_EQ(inst(1).formNumber, 3);
  // Nothing marked: nothing asked.
  uint8_t none[100] = {};
  EXPECT_FALSE(entry::deleteMarkedForms(s, list, 2, none));
  EXPECT_EQ(m.con().pendingKeys(), 0u);
}

// --- Clearing ------------------------------------------------------------------------------------------

TEST_F(InstancesTest, ClearingAMainFormClearsEveryMemberAndPresetsTheHeader) {
  start(1, 2);
  std::memset(s.forms.mainRecord(), 0x5A, forms::kMainRecordSize);
  std::memset(s.forms.marksOf(1), 0x81, 256);
  s.forms.selectForm(1);
  forms::clearFormData(s, 1);
  const uint8_t* rec = s.forms.mainRecord();
  for (const forms::MainMemberInfo& mm : forms::mainMembers()) {
    SCOPED_TRACE(mm.name);
    const uint8_t* p = rec + mm.offset;
    switch (mm.kind) {
      case MemberKind::Text:
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), mm.width), std::string(mm.width, ' '));
        EXPECT_EQ(p[mm.width], 0);
        break;
      case MemberKind::Char:
        if (mm.offset == forms::mf::filingStatus.offset) {
          EXPECT_EQ(p[0], '1');
        } else if (mm.offset == forms::mf::selfBox.offset) {
          EXPECT_EQ(p[0], 'X');
        } else {
          EXPECT_EQ(p[0], ' ');
        }
        break;
      case MemberKind::Count:
        EXPECT_EQ(getI16(p), 0);
        break;
      default:
        EXPECT_EQ(getI32(p), 0);
        break;
    }
  }
  for (int k = 0; k < 256; ++k) ASSERT_EQ(s.forms.marksOf(1)[k], 0) << k;
}

TEST_F(InstancesTest, ClearingASupportingFormEmptiesEachFieldByItsType) {
  start(1, 2);
  s.forms.zeroAmount = 0;
  ASSERT_TRUE(s.forms.loadForm(12));
  s.forms.selectForm(12);
  std::memset(s.forms.workRecord(), 0x5A, forms::kWorkRecordSize);
  std::memset(s.forms.marksOf(12), 3, 36);
  forms::clearFormData(s, 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.forms.field(0).value), 7),
            std::string(6, ' ') + '\0');
  EXPECT_EQ(s.forms.field(1).value[0], ' ');
  EXPECT_EQ(getI32(s.forms.field(2).value), 0);
  for (int k = 0; k < 36; ++k) ASSERT_EQ(s.forms.marksOf(12)[k], 0) << k;
  // Form 3: A, $, N; form 12's marks are its own.
  ASSERT_TRUE(s.forms.loadForm(3));
  s.forms.selectForm(3);
  std::memset(s.forms.marksOf(3), 3, 32);
  putI32(s.forms.field(2).value, 9);
  forms::clearFormData(s, 3);
  EXPECT_EQ(getI32(s.forms.field(2).value), 0);
  EXPECT_EQ(s.forms.marksOf(3)[31], 0);
}

}  // namespace
}  // namespace nj93
