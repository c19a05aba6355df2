// Where the fields of the supporting forms keep their values: the binder tables of forms 4, 6, 7, 8 and
// 11 and the packed binding of forms 3, 5, 9, 10 and 12, checked through the real loader against the
// offsets of the forms' record layouts, and the member tables checked for completeness.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "forms/binder.h"
#include "forms/definitions.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "support/tax_fixture.h"

namespace nj93::test {
namespace {

// The record offset of every field of a form, written out from the forms' layouts.
std::vector<int> layoutOffsets(int form) {
  // The position in this list is the field number and the value is the byte offset, so entries
  // must stay in field order even where the offsets jump about.
  std::vector<int> o;
  switch (form) {
    case 3:
      o = {0, 2, 6, 10, 14, 16, 18};
      for (int i = 7; i <= 31; ++i) o.push_back(20 + 4 * (i - 7));
      break;
    case 4:
      o = {0};
      // Each column is stored as its own array of five rows, while the fields run across a row.
      // Row 1 therefore gives 27, 143, 203, 263, 316, 336, 356.
      for (int r = 0; r < 5; ++r) {
        for (int c :
             {1 + 26 * r, 131 + 12 * r, 191 + 12 * r, 251 + 12 * r, 312 + 4 * r, 332 + 4 * r, 352 + 4 * r})
          o.push_back(c);
      }
      for (int v : {372, 376, 380, 384, 388, 392}) o.push_back(v);
      break;
    case 5:
      o = {0, 16, 20, 24, 28, 32, 36};
      break;
    case 6:
      for (int r = 0; r < 10; ++r) {
        for (int c : {26 * r, 260 + 9 * r, 350 + 9 * r, 440 + 4 * r, 480 + 4 * r, 520 + 4 * r})
          o.push_back(c);
      }
      for (int v : {560, 564, 568}) o.push_back(v);
      break;
    case 7:
      for (int r = 0; r < 10; ++r) {
        o.push_back(26 * r);
        // The four 4-byte columns stand 40 bytes apart, ten rows each, so row 2 of column 1 is at
        // 260 + 40 + 8 = 308.
        for (int c = 0; c < 4; ++c) o.push_back(260 + 40 * c + 4 * r);
      }
      for (int v : {420, 424, 428, 432, 436}) o.push_back(v);
      break;
    case 8:
      for (int r = 0; r < 3; ++r) {
        for (int c : {29 * r, 88 + 2 * r, 94 + 4 * r, 106 + 4 * r, 118 + 4 * r, 130 + 4 * r, 142 + 6 * r,
                      160 + 6 * r})
          o.push_back(c);
        // One single field comes right after the first row, as field 8, and pushes the fields of
        // rows 1 and 2 up by one.
        if (r == 0) o.push_back(178);
      }
      for (int v : {180, 182, 186, 190, 298, 226, 310, 262, 322}) o.push_back(v);
      for (int r = 0; r < 3; ++r) {
        for (int c : {334 + 29 * r, 422 + 2 * r, 428 + 2 * r, 434 + 4 * r, 446 + 4 * r}) o.push_back(c);
        if (r == 0) o.push_back(458);
      }
      // The same nine fields as at 180 to 322, each 280 bytes further on: 180 becomes 460 and 322
      // becomes 602.
      for (int v : {460, 462, 466, 470, 578, 506, 590, 542, 602}) o.push_back(v);
      break;
    case 9:
      o = {0, 2, 6, 10, 14, 18, 22, 26, 30, 34, 36, 40};
      break;
    case 10:
      o = {0, 1, 2, 6, 10};
      break;
    case 11:
      // A page has 3 + 2 * 15 = 33 fields. The first three repeat the same offsets on each page,
      // while the rows run on: page 1 starts at 87 + 31 * 15 = 552.
      for (int page = 0; page < 3; ++page) {
        for (int v : {0, 42, 46}) o.push_back(v);
        for (int j = 0; j < 15; ++j) {
          o.push_back(87 + 31 * (15 * page + j));
          o.push_back(1482 + 4 * (15 * page + j));
        }
      }
      break;
    case 12:
      for (int i = 0; i < 36; ++i) o.push_back(71 * i);
      break;
  }
  return o;
}

TEST(FormBinding, EveryFieldOfTheSupportingFormsIsBoundAtItsLayoutOffset) {
  TaxFixture t(1);
  Session& s = t.s();
  for (int form = 3; form <= 12; ++form) {
    SCOPED_TRACE("form " + std::to_string(form));
    const std::vector<int> expected = layoutOffsets(form);
    ASSERT_TRUE(s.forms.loadForm(form));
    // Has to be fatal, because the loop below indexes expected by the loaded form's field number.
    ASSERT_EQ(s.forms.fieldCount(), static_cast<int>(expected.size()));
    ASSERT_LE(s.forms.fieldCount(), forms::kMarksSize[static_cast<size_t>(form)]);
    // A field's value is a pointer into the work record, so subtracting the record's start gives
    // the offset that the loader bound.
    for (int i = 0; i < s.forms.fieldCount(); ++i)
      EXPECT_EQ(s.forms.field(i).value - s.forms.workRecord(), expected[static_cast<size_t>(i)])
          << "field " << i;
  }
}

TEST(FormBinding, TheBinderTablesGiveTheLayoutOffsetsAndThePackedFormsHaveNone) {
  for (int form : {4, 6, 7, 8, 11}) {
    const std::vector<int> expected = layoutOffsets(form);
    auto table = forms::binderTable(form);
    ASSERT_EQ(table.size(), expected.size()) << "form " << form;
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].offset, expected[i]) << form << "/" << i;
  }
  for (int form : {3, 5, 9, 10, 12}) {
    EXPECT_TRUE(forms::usesPackedBinding(form));
    EXPECT_TRUE(forms::binderTable(form).empty());
  }
  // Form 11 shows its three title members again on pages 2 and 3.
  auto statement = forms::binderTable(11);
  // Fields 0 to 2 come back 33 and 66 places later, one page of fields apart, and must share
  // storage with the first page.
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(statement[size_t(i)].offset, statement[size_t(i + 33)].offset);
    EXPECT_EQ(statement[size_t(i)].offset, statement[size_t(i + 66)].offset);
  }
  EXPECT_EQ(statement[0].letter, 'A');
  EXPECT_EQ(statement[0].width, 41);
  EXPECT_EQ(statement[1].letter, '$');
  EXPECT_EQ(statement[2].width, 40);
}

TEST(FormMembers, FillTheRecordsWithoutOverlapAndNameEveryField) {
  for (int form = 3; form <= 12; ++form) {
    SCOPED_TRACE("form " + std::to_string(form));
    const int size = forms::kDataSize[static_cast<size_t>(form)];
    // One entry for each byte of the record: -1 while it is free, then the running number k of the
    // member row that claimed it. A second claim is an overlap.
    std::vector<int> owner(static_cast<size_t>(size), -1);
    std::map<int, int> fieldUses;
    int k = 0;
    for (const forms::FormMember& m : forms::formMembers(form)) {
      for (int r = 0; r < m.rows; ++r, ++k) {
        for (int b = 0; b < m.bytes(); ++b) {
          int at = m.offsetOf(r) + b;
          // Ends the test before owner is indexed past its end.
          ASSERT_LT(at, size) << m.name;
          EXPECT_EQ(owner[size_t(at)], -1) << m.name << " overlaps at " << at;
          owner[size_t(at)] = k;
        }
        for (int16_t f : m.fieldsOf(r)) {
          // A negative number means that no field shows the member there.
          if (f >= 0) ++fieldUses[f];
        }
      }
    }
    const int fields = static_cast<int>(layoutOffsets(form).size());
    // Together with the limit checked below, this proves that no field is left out: for form 5,
    // seven different numbers under 7 can only be 0 to 6.
    ASSERT_EQ(static_cast<int>(fieldUses.size()), fields);
    for (const auto& [f, uses] : fieldUses) {
      EXPECT_LT(f, fields);
      EXPECT_EQ(uses, 1) << "field " << f;
    }
  }
  // The named members a computation finds by name.
  EXPECT_EQ(forms::findMember(4, "uiHcWithheld")->rows, 5);
  // Three pages of 15 rows make one member of 45 rows.
  EXPECT_EQ(forms::findMember(11, "amount")->rows, 45);
  EXPECT_EQ(forms::findMember(1, "wages")->offset, 370);
  EXPECT_EQ(forms::findMember(2, "wagesAll")->offset, 992);
  EXPECT_EQ(forms::findMember(1, "occupation")->offset, 54);
  EXPECT_EQ(forms::findMember(9, "nothing"), nullptr);
}

// Every field of both main forms shows a member of the main-form record, and so has a name in the JSON
// of the batch calculation: the members no computation uses as well (the occupations, the telephones,
// the "No" boxes of the Elections Fund, the homestead address).  The shipped form file's screens.
TEST(FormMembers, EveryFieldOfTheMainFormsHasANamedMember) {
  TestMachine machine;
  machine.installData();
  machine.startUp();
  Session& s = machine.s();
  std::set<std::string> names;
  for (const forms::MainMemberInfo& m : forms::mainMembers()) {
    // The second part of insert's result is false when the name is already in the set, which is
    // how a duplicate shows up.
    EXPECT_TRUE(names.insert(m.name).second) << m.name << " twice";
    EXPECT_EQ(std::string(m.name).find("unnamed"), std::string::npos) << m.name;
    EXPECT_NE(forms::findMember(1, m.name), nullptr) << m.name;
  }
  for (int form : {1, 2}) {
    SCOPED_TRACE("form " + std::to_string(form));
    ASSERT_TRUE(s.forms.loadForm(form));
    s.forms.selectForm(form);
    std::map<int, const char*> shown;
    for (const forms::MainMemberInfo& m : forms::mainMembers()) {
      // One member list serves both forms, with separate field numbers for each; a negative number
      // is a slot without a field on that form.
      for (int16_t f : form == 1 ? m.form1Field : m.form2Field) {
        if (f < 0) continue;
        EXPECT_TRUE(shown.emplace(f, m.name).second) << "field " << f << " shows two members";
        // The main forms are bound into the main record, not into the work record used by the
        // supporting forms above.
        EXPECT_EQ(s.forms.field(f).value - s.forms.mainRecord(), m.offset) << m.name;
      }
    }
    for (int i = 0; i < s.forms.fieldCount(); ++i) EXPECT_EQ(shown.count(i), 1u) << "field " << i;
    // With each loaded field found above, equal counts also rule out members that name a field
    // number the form does not have.
    EXPECT_EQ(static_cast<int>(shown.size()), s.forms.fieldCount());
  }
}

}  // namespace
}  // namespace nj93::test
