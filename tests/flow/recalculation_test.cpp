// The recalculation driver: the order in which instances are computed, the chain from an instance up to
// the main form, the backward and forward passes of a whole recalculation, and what is current after.
#include <gtest/gtest.h>

#include <vector>

#include "compute/recalculation.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "platform/scripted_console.h"
#include "screen/video.h"
#include "support/tax_fixture.h"

namespace nj93::test {
namespace {

namespace mf = forms::mf;
namespace f6 = forms::f6;
namespace f11 = forms::f11;

TEST(RecalculateChain, CarriesAStatementThroughAScheduleBCopyIntoTheMainForm) {
  TaxFixture t(1, {{6, 3}});
  const int first = t.add(6);
  const int second = t.add(6);
  const int statement = t.attach(11, second, 3);  // behind the sales price of row 0 of copy 2
  t.record(first).set(f6::salesPrice[0], 1000);
  t.record(second).set(f6::costBasis[0], 20000);
  RecordView st = t.record(statement);
  st.set(f11::amount[0], 70000);
  st.set(f11::amount[1], 5000);
  t.recalculateChain(statement);
  // The statement is computed first, then copy 2 of Schedule B, then the main form, which runs the
  // Schedule B copy that is resident at that moment: copy 2.
  EXPECT_EQ(t.main().get(mf::propertyGains), 75000 - 20000);
  EXPECT_EQ(t.record(second).get(f6::salesPrice[0]), 75000);
  EXPECT_EQ(t.record(second).get(f6::rowGain[0]), 55000);
  EXPECT_EQ(t.record(first).get(f6::rowGain[0]), 0);  // not in the chain
}

TEST(RecalculateChain, LeavesTheInstanceItStartedWithCurrent) {
  TaxFixture t(1);
  const int outer = t.attach(11, 0, 55);
  const int inner = t.attach(11, outer, 6);  // amount 1 of the outer statement
  t.record(inner).set(f11::amount[3], 250);
  t.record(inner).set(f11::description[0], "INNER");
  t.recalculateChain(inner);
  Session& s = t.s();
  EXPECT_EQ(s.forms.loadedForm(), 11);
  EXPECT_EQ(s.forms.current(), 11);
  EXPECT_EQ(s.forms.catalogue[11].residentInstance, inner);
  // The work record holds the inner statement's values again.
  EXPECT_EQ(RecordView(s.forms.workRecord()).get(f11::amount[3]), 250);
  EXPECT_EQ(t.main().get(mf::otherIncome1), 250);

  t.recalculateChain(0);
  EXPECT_EQ(s.forms.loadedForm(), 1);
  EXPECT_EQ(s.forms.current(), 1);
}

TEST(RecalculateAll, ComputesChildrenBeforeParentsAndTheSupportingFormsAgainAfterTheMainForm) {
  TaxFixture t(1);
  const int uiCopy1 = t.add(4);
  const int uiCopy2 = t.add(4);
  const int statement = t.attach(11, uiCopy2, 6);  // behind row 0 of copy 2's unemployment column
  t.record(uiCopy1).set(forms::f4::uiHcWithheld[0], 10063);
  t.record(uiCopy1).set(forms::f4::uiHcWithheld[1], 1000);
  t.record(statement).set(f11::amount[0], 10000);
  t.record(statement).set(f11::amount[1], 10000);
  t.recalculateAll();
  Session& s = t.s();
  // The forward pass ended on the last instance, after the backward pass had ended on the main form.
  // The statement went through its parent's definition to feed the line and came back to its own, so
  // the definition loaded is the one of the form that is current.
  EXPECT_EQ(s.forms.current(), 11);
  EXPECT_EQ(s.forms.loadedForm(), 11);
  EXPECT_EQ(s.forms.catalogue[4].residentInstance, uiCopy2);
  EXPECT_EQ(s.forms.catalogue[11].residentInstance, statement);
  // The statement reached copy 2, and both copies had their results before the main form added them
  // up; the forward pass wrote the statement's total into the line again after copy 2 limited it.
  EXPECT_EQ(s.ret.support.copyExcessUiHc[0], 1000);
  EXPECT_EQ(s.ret.support.copyExcessUiHc[1], 0);
  EXPECT_EQ(t.main().get(mf::excessUiHcContributions), 1000);
  EXPECT_EQ(t.record(uiCopy2).get(forms::f4::uiHcWithheld[0]), 20000);
  EXPECT_EQ(t.record(uiCopy2).get(forms::f4::totalUiHc), 10063);
}

TEST(RecalculateAll, ComputesAnInstanceAddedDuringTheBackwardPassInTheForwardPass) {
  TaxFixture t(1);
  const int statement = t.attach(11, 0, 45);
  t.record(statement).set(f11::amount[0], 4200);
  RecordView m = t.main();
  m.set(mf::birthDate, "01/01/28");
  m.set(mf::pensions, 2500);
  t.recalculateAll();
  Session& s = t.s();
  // The main form, last of the backward pass, added the pension worksheet after the statement.
  ASSERT_EQ(s.ret.lastInstanceIndex, 2);
  EXPECT_EQ(s.ret.instances[2].formNumber, 10);
  EXPECT_EQ(s.forms.current(), 10);
  EXPECT_EQ(s.forms.catalogue[10].residentInstance, 2);
  EXPECT_EQ(RecordView(s.forms.workRecord()).get(forms::f10::allowedPensionExclusion), 2500);
  EXPECT_EQ(m.get(mf::taxableInterest), 4200);
  EXPECT_EQ(m.get(mf::pensionExclusion), 2500);
}

TEST(RecalculateAll, ClearsItsProgressTextFromTheLeftOfRowTwentyFourInTheScreenColour) {
  TaxFixture t(1);
  screen::Video& v = t.s().video;
  v.colours.screenColour = 0x1E;
  v.attr = 0x70;
  v.writeText(24, 1, std::string(80, 'Z'));
  t.recalculateAll();
  const platform::ScriptedConsole& con = t.m.con();
  EXPECT_EQ(con.text(24, 1, 54), std::string(54, ' '));
  EXPECT_EQ(con.text(24, 55, 80), std::string(26, 'Z'));
  for (int c = 1; c <= 54; ++c) EXPECT_EQ(con.attrAt(24, c), 0x1E) << "column " << c;
  EXPECT_EQ(con.attrAt(24, 55), 0x70);
  EXPECT_EQ(v.attr, 0x1E);
}

TEST(RecalculateAll, BringsAFreeFormStatementInWithoutChangingIt) {
  TaxFixture t(2);
  const int freeForm = t.add(12);
  RecordView w = t.record(freeForm);
  w.set(forms::f12::line[0], "A FIRST LINE OF EXPLANATION");
  w.set(forms::f12::line[35], "THE LAST");
  const std::vector<uint8_t> before(t.s().forms.workRecord(), t.s().forms.workRecord() + 2556);
  t.recalculateAll();
  EXPECT_EQ(t.s().ret.instances[static_cast<size_t>(freeForm)].parentField, 21);
  w = t.record(freeForm);
  EXPECT_EQ(std::vector<uint8_t>(t.s().forms.workRecord(), t.s().forms.workRecord() + 2556), before);
}

}  // namespace
}  // namespace nj93::test
