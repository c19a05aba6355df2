// The shipped screens of the supporting forms 3 to 12, loaded by the program from the installed form
// file: every field against the binder table or the packed layout of its record's members, the
// display-only, yes/no and edit-coded lines, the statement lines and their line codes, every screen
// painted to see that it stays on its rows and columns, the cell of the field marks and the C marks of
// the lines whose override the computations honour; and the INFO block of form 13.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/embedded_data.h"
#include "forms/binder.h"
#include "forms/block_codec.h"
#include "forms/definitions.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "njdc/form_file.h"
#include "support/fixture_files.h"
#include "support/form_screen_checks.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

// One element of a member of a form's record: the member and the row it belongs to.
struct Element {
  const forms::FormMember* member = nullptr;
  int row = 0;
  uint16_t offset() const { return member->offsetOf(row); }
};

// The element each field of form n shows, by field index, from the form's member table.
std::vector<Element> elementsByField(int n) {
  std::vector<Element> out;
  for (const forms::FormMember& m : forms::formMembers(n)) {
    for (int r = 0; r < m.rows; ++r) {
      for (int16_t field : m.fieldsOf(r)) {
        if (field < 0) continue;
        if (out.size() <= static_cast<size_t>(field)) out.resize(static_cast<size_t>(field) + 1);
        out[static_cast<size_t>(field)] = Element{&m, r};
      }
    }
  }
  return out;
}

// The computed lines of each form, which the user does not type: display-only.
const std::map<int, std::set<std::string>> kDisplayOnly = {
    {3,
     {"esGrossIncome", "esExemptions", "esMedicalDeduction", "esTotalDeductions", "esTaxableIncome", "esTax",
      "esTaxAfterCredit", "estimatedTax", "esOverpaymentCredit", "esBalance", "creditApplied1", "amountDue1",
      "creditApplied2", "amountDue2", "creditApplied3", "amountDue3", "creditApplied4", "amountDue4"}},
    {4, {"totalUiHc", "totalDisability", "excessUiHc", "excessDisability"}},
    {5, {"creditBaseIncome", "njTax", "maximumCredit", "allowedCredit"}},
    {6, {"rowGain", "netGain"}},
    {7, {"columnTotal1", "columnTotal2", "columnTotal3", "columnTotal4", "netIncome"}},
    {8,
     {"ownerShare", "ownerDaysTotal", "propertyTaxTotal8", "ownerShareTotal", "rentShare", "tenantDaysTotal",
      "rentTotal8", "rentShareTotal"}},
    {9,
     {"seniorMark", "earnedTotal", "maxPensionExclusion", "pensionExclusionUsed", "remainingExclusion",
      "remainingExclusionCopy", "specialExclusion", "retirementExclusion"}},
    {10, {"allowedPensionExclusion"}},
    {11, {"statementTitle", "statementTotal"}},
    {12, {}},
};

// The lines whose F9 override a computation honours: the installments of form 3, the earned income of
// form 9 and the pensions of form 10.  Only they have a C before them.
const std::map<int, std::set<int>> kOverridable = {{3, {20, 23, 26, 29}}, {9, {1, 2, 3}}, {10, {2, 3}}};

class ShippedSupportingForms : public ::testing::Test {
 protected:
  void SetUp() override {
    m.installData();
    m.startUp();
  }

  // Loads supporting form n with empty values.
  void load(int n) {
    ASSERT_TRUE(s.forms.loadForm(n)) << "form " << n;
    s.forms.selectForm(n);
    forms::clearFormData(s, n);
  }

  static bool overridable(int n, int field) {
    auto it = kOverridable.find(n);
    return it != kOverridable.end() && it->second.count(field) != 0;
  }

  test::TestMachine m;
  Session& s = m.s();
};

TEST_F(ShippedSupportingForms, EveryFieldIsBoundAtItsMember) {
  for (int n = 3; n <= 12; ++n) {
    SCOPED_TRACE("form " + std::to_string(n));
    load(n);
    const std::vector<Element> elements = elementsByField(n);
    ASSERT_EQ(s.forms.fieldCount(), static_cast<int>(elements.size()));
    const bool packed = forms::usesPackedBinding(n);
    std::span<const forms::MemberBinding> table = forms::binderTable(n);
    EXPECT_EQ(packed, table.empty());
    int packedOffset = 0;  // the packed rule, walked over the fields as the file gives them
    for (int i = 0; i < s.forms.fieldCount(); ++i) {
      const forms::FieldDefinition& f = s.forms.field(i);
      const Element& e = elements[static_cast<size_t>(i)];
      ASSERT_NE(e.member, nullptr) << "field " << i << " shows no member";
      SCOPED_TRACE("field " + std::to_string(i) + " (" + e.member->name + ")");
      EXPECT_TRUE(test::letterFitsKind(f.letter(), e.member->kind)) << "'" << f.letter() << "'";
      if (e.member->kind == MemberKind::Text) {
        EXPECT_EQ(f.width, e.member->width);
      }
      if (packed) {
        const int size = f.letter() == 'A'               ? f.width + 1
                         : std::strchr("BY", f.letter()) ? 1
                         : f.letter() == 'I'             ? 2
                                                         : 4;
        if (f.letter() != 'A' && size > 1) packedOffset = (packedOffset + 1) & ~1;
        EXPECT_EQ(packedOffset, e.offset());
        packedOffset += size;
      } else {
        ASSERT_LT(static_cast<size_t>(i), table.size());
        EXPECT_EQ(table[static_cast<size_t>(i)].offset, e.offset());
      }
      EXPECT_EQ(f.value, s.forms.workRecord() + e.offset());
    }
    if (packed) {
      EXPECT_EQ(packedOffset, forms::kDataSize[n]);
    }
  }
  // The statement's heading, total and title are one value each on all three pages.
  load(11);
  for (int k : {0, 1, 2}) {
    EXPECT_EQ(s.forms.field(k).value, s.forms.field(33 + k).value);
    EXPECT_EQ(s.forms.field(k).value, s.forms.field(66 + k).value);
  }
}

TEST_F(ShippedSupportingForms, ComputedLinesAreDisplayOnlyAndAnswersCheckedAsTheirMembersNeed) {
  // Edit codes of the lines without a supporting form, by member; every other such line has none.
  const std::map<std::pair<int, std::string>, std::string> codes = {
      {{3, "refreshMark"}, "X"},   {{3, "esMonths"}, "mm"},      {{4, "personMark"}, "EE"},
      {{4, "employerId1"}, "EID"}, {{6, "dateAcquired"}, "MDY"}, {{6, "dateSold"}, "MDY"},
      {{8, "sharerId"}, "SSN"},
  };
  // The answers the computations read as Y or N.
  const std::set<std::pair<int, std::string>> yesNo = {
      {9, "socialSecurityEligible"}, {10, "taxpayerQualifies"}, {10, "spouseQualifies"}};
  for (int n = 3; n <= 12; ++n) {
    SCOPED_TRACE("form " + std::to_string(n));
    load(n);
    const std::vector<Element> elements = elementsByField(n);
    const std::set<std::string>& readOnly = kDisplayOnly.at(n);
    for (int i = 0; i < s.forms.fieldCount(); ++i) {
      const forms::FieldDefinition& f = s.forms.field(i);
      const std::string name = elements[static_cast<size_t>(i)].member->name;
      SCOPED_TRACE("field " + std::to_string(i) + " (" + name + ")");
      EXPECT_EQ(f.displayOnly(), readOnly.count(name) != 0);
      // The highlight marks results: no line the user types is highlighted.
      if (!f.displayOnly()) {
        EXPECT_EQ(f.kind & forms::kKindHighlight, 0);
      }
      EXPECT_EQ(f.letter() == 'Y', yesNo.count({n, name}) != 0) << "'" << f.letter() << "'";
      if (f.supportForm != 0) continue;
      auto code = codes.find({n, name});
      if (code == codes.end()) {
        EXPECT_EQ(f.editCode, nullptr) << f.editCode;
      } else {
        EXPECT_TRUE(f.hasEditCode(code->second)) << (f.editCode ? f.editCode : "(none)");
      }
    }
  }
}

TEST_F(ShippedSupportingForms, StatementsStandBehindTheAmountsOneMayItemise) {
  // Field index -> line code of every line with a supporting form, form by form: always a statement.
  std::map<int, std::map<int, std::string>> expected = {{3, {{16, "16"}}},
                                                        {4, {{36, "6a"}, {37, "6b"}}},
                                                        {5, {{1, "1"}, {5, "5"}}},
                                                        {6, {{60, "2"}, {61, "3"}}}};
  for (int line = 1; line <= 45; ++line) {
    // Line k of the statement: its amount is field 4 + 2 (k - 1) on page 1, each page 33 fields on.
    const int onPage = (line - 1) % 15;
    expected[11][33 * ((line - 1) / 15) + 4 + 2 * onPage] = std::to_string(line);
  }
  for (int n = 3; n <= 12; ++n) {
    SCOPED_TRACE("form " + std::to_string(n));
    load(n);
    std::map<int, std::string> found;
    for (int i = 0; i < s.forms.fieldCount(); ++i) {
      const forms::FieldDefinition& f = s.forms.field(i);
      if (f.supportForm == 0) continue;
      SCOPED_TRACE("field " + std::to_string(i));
      EXPECT_EQ(f.supportForm, 11);
      // An amount the user types while no statement is attached.
      EXPECT_EQ(f.letter(), '$');
      EXPECT_FALSE(f.displayOnly());
      ASSERT_NE(f.editCode, nullptr);
      found[i] = f.editCode;
    }
    EXPECT_EQ(found, expected[n]);
  }
}

TEST_F(ShippedSupportingForms, EveryScreenStaysOnRowsTwoToTwentyThreeAndWithinEightyColumns) {
  const std::map<int, int> screens = {{3, 2}, {4, 1}, {5, 1},  {6, 1},  {7, 1},
                                      {8, 2}, {9, 1}, {10, 1}, {11, 3}, {12, 2}};
  for (const auto& [n, count] : screens) {
    load(n);
    EXPECT_EQ(s.forms.lastScreen(), count) << "form " << n;
    for (int sc = 1; sc <= s.forms.lastScreen(); ++sc) {
      SCOPED_TRACE("form " + std::to_string(n) + " screen " + std::to_string(sc));
      EXPECT_EQ(test::misplacedEntries(m, n, sc), std::vector<std::string>{});
      // PgUp, PgDn and Alt-n land on the screen's first enterable field.
      auto [first, end] = s.forms.screenFields(sc);
      bool enterable = false;
      for (int i = first; i < end; ++i) enterable = enterable || !s.forms.field(i).displayOnly();
      EXPECT_TRUE(enterable);
    }
  }
}

TEST_F(ShippedSupportingForms, TheMarkCellIsFreeBeforeStatementLinesAndHoldsCWhereAnOverrideHolds) {
  const uint8_t textColour = s.video.colours.textColour;
  for (int n = 3; n <= 12; ++n) {
    load(n);
    int marked = 0;
    for (int sc = 1; sc <= s.forms.lastScreen(); ++sc) {
      SCOPED_TRACE("form " + std::to_string(n) + " screen " + std::to_string(sc));
      test::paintWithTexts(m, n, sc);
      auto [first, end] = s.forms.screenFields(sc);
      for (int i = first; i < end; ++i) {
        const forms::FieldDefinition& f = s.forms.field(i);
        const int at = test::markCell(f);
        const uint8_t cell = m.console.cells()[static_cast<size_t>(at)].ch;
        if (f.supportForm != 0 || overridable(n, i)) {
          EXPECT_GT(f.column, 3) << "field " << i << ": its mark would stand on another row";
        }
        if (overridable(n, i)) {
          // F9 turns the C into O and back; the override needs a line the user can type into.
          EXPECT_EQ(cell, 'C') << "field " << i;
          EXPECT_EQ(m.console.cells()[static_cast<size_t>(at)].attr, textColour) << "field " << i;
          EXPECT_FALSE(f.displayOnly()) << "field " << i;
          EXPECT_EQ(f.supportForm, 0) << "field " << i;
          ++marked;
        } else {
          EXPECT_TRUE(cell != 'C' && cell != 'O') << "field " << i;
          if (f.supportForm != 0) {
            EXPECT_EQ(cell, ' ') << "field " << i;
          }
        }
      }
      // With a statement attached to every line that takes one, each shows its '*' and nothing else
      // changes.
      EXPECT_EQ(test::cellsChangedByAttachments(m, n, sc), std::vector<std::string>{});
    }
    auto it = kOverridable.find(n);
    EXPECT_EQ(marked, it == kOverridable.end() ? 0 : static_cast<int>(it->second.size())) << "form " << n;
  }
}

// The characters painted on row r (1 to 25) of the screen.
std::string rowText(test::TestMachine& m, int r) {
  std::string out;
  for (int c = 0; c < 80; ++c)
    out += static_cast<char>(m.console.cells()[static_cast<size_t>((r - 1) * 80 + c)].ch);
  return out;
}

// The line number before the caption of a main-form field, as its screen shows it.
std::string mainFormLine(test::TestMachine& m, int mainForm, int field) {
  Session& s = m.s();
  if (!s.forms.loadForm(mainForm)) return "";
  s.forms.selectForm(mainForm);
  forms::clearFormData(s, mainForm);
  test::paintWithTexts(m, mainForm, s.fieldEditor.screenOfField(field));
  const std::string row = rowText(m, s.forms.field(field).row);
  const size_t start = row.find_first_not_of(' ');
  return start == std::string::npos ? "" : row.substr(start, row.find(' ', start) - start);
}

// A supporting form that feeds, or is fed by, a line of either return names that line of both
// returns where it says where its result goes or comes from.
TEST_F(ShippedSupportingForms, TheLinesOfBothReturnsAreNamedWhereAFormRefersToThem) {
  struct Reference {
    int form, screen, firstRow, lastRow;  // the caption or note, on rows firstRow to lastRow
    int resident, nonresident;            // the fields of the two returns' line
    const char* lines[2];                 // their line numbers
  };
  const Reference references[] = {
      {3, 2, 4, 4, 91, 71, {"41", "31"}},     // line 18: the overpayment credited to 1994
      {7, 1, 20, 22, 54, 110, {"20a", "e"}},  // line 3: the net income of Schedule C
  };
  for (const Reference& r : references) {
    SCOPED_TRACE("form " + std::to_string(r.form));
    ASSERT_EQ(mainFormLine(m, 1, r.resident), r.lines[0]);
    ASSERT_EQ(mainFormLine(m, 2, r.nonresident), r.lines[1]);
    load(r.form);
    test::paintWithTexts(m, r.form, r.screen);
    std::string text;
    for (int row = r.firstRow; row <= r.lastRow; ++row) text += rowText(m, row) + " ";
    for (const char* line : r.lines) {
      // "line 4" must not be taken for "line 41".
      const std::string named = "line " + std::string(line);
      bool found = false;
      for (size_t at = text.find(named); at != std::string::npos && !found; at = text.find(named, at + 1)) {
        found = !std::isalnum(static_cast<unsigned char>(text[at + named.size()]));
      }
      EXPECT_TRUE(found) << named << ": " << text;
    }
  }
}

TEST(ShippedInfoBlock, FormThirteenIsOneScreenOfTextWithoutFields) {
  std::span<const uint8_t> file;
  for (const EmbeddedFile& f : embeddedDataFiles()) {
    if (std::string_view(f.name) == "DU93.S93") file = {f.data, f.size};
  }
  uint32_t offsets[13];
  ASSERT_TRUE(datac::readFormFileOffsets(file, offsets));
  ASSERT_GT(offsets[12], 0u);
  const forms::ParsedBlock block = forms::parseBlock(file.subspan(offsets[12]));
  EXPECT_TRUE(block.endMarker);
  int screens = 0, texts = 0;
  for (const forms::BlockItem& item : block.items) {
    EXPECT_NE(item.kind, forms::BlockItem::Kind::Field);
    if (item.kind == forms::BlockItem::Kind::Screen) {
      ++screens;
    } else if (item.kind == forms::BlockItem::Kind::Text) {
      ++texts;
      EXPECT_GE(item.row, 2);
      EXPECT_LE(item.row, 23);
    }
  }
  EXPECT_EQ(screens, 1);
  EXPECT_GT(texts, 5);
}

}  // namespace
}  // namespace nj93
