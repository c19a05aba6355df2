// The shipped screens of the two main forms, loaded by the program from the installed form file: every
// field against the binder table, the supporting forms on their attachment lines, the edit codes the
// validation relies on, and every screen painted to see that it stays on its rows and columns and
// leaves the cell of the field marks free.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "forms/binder.h"
#include "forms/definitions.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

constexpr int kMainForms[] = {1, 2};

// The type letters a field may have for its binder entry ('$' stands for every 32-bit letter, a
// one-character member takes 'B' or 'Y').
bool letterFits(char field, char binding) {
  switch (binding) {
    case '$':
      return std::strchr("N$%Z@X", field) != nullptr;
    case 'B':
      return field == 'B' || field == 'Y';
    default:
      return field == binding;
  }
}

class ShippedMainForms : public ::testing::Test {
 protected:
  void SetUp() override {
    m.installData();
    m.startUp();
  }

  // Loads main form n with the values of a new return.
  void load(int n) {
    ASSERT_TRUE(s.forms.loadForm(n));
    s.forms.selectForm(n);
    forms::clearFormData(s, n);
  }

  // The field index of a named member on main form n, or -1.
  static int fieldOf(int n, const std::string& member) {
    for (const forms::MainMemberInfo& info : forms::mainMembers()) {
      if (member == info.name) return n == 1 ? info.form1Field[0] : info.form2Field[0];
    }
    return -1;
  }

  // Every cell of the screen set to a character and an attribute that no painting produces.
  void fillSentinel() {
    for (platform::Cell& c : s.pf.console.cells()) c = platform::Cell{kSentinel, kSentinelAttr};
  }
  bool written(int row, int col) const {
    const platform::Cell& c = m.console.at(row - 1, col - 1);
    return c.ch != kSentinel || c.attr != kSentinelAttr;
  }

  // Paints one entry of screen sc of form n alone, by narrowing the screen's range in the given table
  // (the screen's text or field starts) to that entry, and restores the table afterwards.
  void paintAlone(int n, int sc, int index, bool isText) {
    forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(n)];
    auto& table = isText ? d.screenFirstText : d.screenFirstField;
    const auto saved = table;
    table[static_cast<size_t>(sc)] = static_cast<uint8_t>(index);
    table[static_cast<size_t>(sc) + 1] = static_cast<uint8_t>(index + 1);
    fillSentinel();
    if (isText) {
      s.painter.paintTexts(n, sc);
    } else {
      s.painter.paintFields(n, sc);
    }
    table = saved;
  }

  // Checks that whatever the last paintAlone wrote lies on the entry's row, from its column on: a text
  // or field running past column 80 goes on into the next row, as it does in video memory.
  void expectOnItsRow(int sc, int row, int column, const std::string& what) {
    int cells = 0;
    std::string stray;
    for (int r = 1; r <= platform::kScreenRows; ++r) {
      for (int c = 1; c <= platform::kScreenCols; ++c) {
        if (!written(r, c) || (sc == 1 && r == 1)) continue;  // screen 1 also paints the header row
        ++cells;
        if ((r != row || c < column) && stray.empty()) {
          stray = "row " + std::to_string(r) + ", column " + std::to_string(c);
        }
      }
    }
    EXPECT_GT(cells, 0) << what << " painted nothing";
    EXPECT_EQ(stray, "") << what << " at row " << row << ", column " << column << " also wrote there";
  }

  static constexpr uint8_t kSentinel = 0x01;
  static constexpr uint8_t kSentinelAttr = 0xEE;
  test::TestMachine m;
  Session& s = m.s();
};

TEST_F(ShippedMainForms, EveryFieldIsBoundAsTheBinderTableSays) {
  for (int n : kMainForms) {
    SCOPED_TRACE("form " + std::to_string(n));
    load(n);
    std::span<const forms::MemberBinding> table = forms::binderTable(n);
    ASSERT_FALSE(table.empty());
    ASSERT_EQ(s.forms.fieldCount(), static_cast<int>(table.size()));
    for (int i = 0; i < s.forms.fieldCount(); ++i) {
      SCOPED_TRACE("field " + std::to_string(i));
      const forms::FieldDefinition& f = s.forms.field(i);
      const forms::MemberBinding& b = table[static_cast<size_t>(i)];
      EXPECT_TRUE(letterFits(f.letter(), b.letter))
          << "'" << f.letter() << "' for a member of '" << b.letter << "'";
      if (b.letter == 'A') {
        EXPECT_EQ(f.width, b.width);
      }
      EXPECT_EQ(f.value, s.forms.mainRecord() + b.offset);
    }
  }
  // The members shown on two screens are one value: what is typed on one line shows on the other.
  load(1);
  EXPECT_EQ(s.forms.field(39).value, s.forms.field(62).value);
  EXPECT_EQ(s.forms.field(40).value, s.forms.field(64).value);
  load(2);
  EXPECT_EQ(s.forms.field(39).value, s.forms.field(50).value);
  EXPECT_EQ(s.forms.field(40).value, s.forms.field(52).value);
}

TEST_F(ShippedMainForms, SupportingFormsSitOnTheLinesOfTheAttachmentTable) {
  for (int n : kMainForms) {
    SCOPED_TRACE("form " + std::to_string(n));
    load(n);
    std::set<std::pair<int, int>> rows;  // (field, form) of this main form's attachment rows
    for (const forms::AttachmentRow& row : forms::attachmentTable()) {
      if (row.parentForm != n) continue;
      rows.insert({row.parentField, row.form});
      ASSERT_LT(row.parentField, s.forms.fieldCount());
      EXPECT_EQ(s.forms.field(row.parentField).supportForm, row.form) << "field " << int(row.parentField);
    }
    EXPECT_FALSE(rows.empty());
    std::map<std::string, int> lineCodes;
    for (int i = 0; i < s.forms.fieldCount(); ++i) {
      const forms::FieldDefinition& f = s.forms.field(i);
      if (f.supportForm == 0) continue;
      SCOPED_TRACE("field " + std::to_string(i));
      // Statements may stand behind any line; the other forms only where the table attaches them.
      if (f.supportForm != 11) {
        EXPECT_TRUE(rows.count({i, f.supportForm})) << "form " << int(f.supportForm);
      }
      // The edit code names the line: it becomes the copy's line code, so no two lines share one.
      ASSERT_NE(f.editCode, nullptr);
      const std::string code = f.editCode;
      EXPECT_GE(code.size(), 1u);
      EXPECT_LE(code.size(), static_cast<size_t>(forms::kLineCodeWidth));
      auto [at, fresh] = lineCodes.emplace(code, i);
      EXPECT_TRUE(fresh) << "line code " << code << " also on field " << at->second;
    }
  }
}

TEST_F(ShippedMainForms, EditCodesCheckWhatTheirLinesHold) {
  // The members whose entry the validation and the field editor format by edit code, and the
  // one-character answers the computations read as Y or N.
  struct Expect {
    const char* member;
    const char* code;  // nullptr: the letter alone matters
    char letter;
  };
  const Expect both[] = {
      {"ssn", "SSN", 'A'},
      {"spouseSsn", "SSN", 'A'},
      {"separateSpouseSsn", "SSN", 'A'},
      {"preparerSsn", "SSN", 'A'},
      {"birthDate", "MDY", 'A'},
      {"spouseBirthDate", "MDY", 'A'},
      {"residentFrom", "DT1", 'A'},
      {"residentTo", "DT1", 'A'},
      {"filingStatus", "1-5", 'B'},
      {"state", "UP", 'A'},
      {"preparerState", "UP", 'A'},
      {"preparerEin", "EID", 'A'},
      {"preparerPhone", "PH", 'A'},
      {"electionsFund", "X", 'B'},
      {"spouseElectionsFund", "X", 'B'},
      {"selfBox", "X", 'B'},
      {"spouseBox", "X", 'B'},
      {"selfAge65", "X", 'B'},
      {"spouseAge65", "X", 'B'},
      {"selfBlind", "X", 'B'},
      {"spouseBlind", "X", 'B'},
      {"preparerSelfEmployed", "X", 'B'},
      {"usePreparer", nullptr, 'Y'},
  };
  const Expect residentOnly[] = {
      {"homesteadOwnerMark", "X", 'B'},   {"homesteadApplication", nullptr, 'Y'},
      {"homesteadAnswer1", nullptr, 'Y'}, {"homesteadAnswer2", nullptr, 'Y'},
      {"homesteadAnswer3", nullptr, 'Y'}, {"homesteadAnswer4", nullptr, 'Y'},
  };
  auto check = [&](int n, const Expect& e) {
    SCOPED_TRACE(std::string("form ") + std::to_string(n) + ", " + e.member);
    int i = fieldOf(n, e.member);
    ASSERT_GE(i, 0);
    const forms::FieldDefinition& f = s.forms.field(i);
    EXPECT_EQ(f.letter(), e.letter);
    EXPECT_FALSE(f.displayOnly());
    if (e.code != nullptr) {
      EXPECT_TRUE(f.hasEditCode(e.code)) << (f.editCode ? f.editCode : "(none)");
    }
  };
  for (int n : kMainForms) {
    load(n);
    for (const Expect& e : both) check(n, e);
    if (n == 1) {
      for (const Expect& e : residentOnly) check(n, e);
    }
  }
}

TEST_F(ShippedMainForms, EveryScreenStaysOnRowsTwoToTwentyThreeAndWithinEightyColumns) {
  for (int n : kMainForms) {
    load(n);
    const int screens = s.forms.lastScreen();
    ASSERT_GE(screens, 2);
    for (int sc = 1; sc <= screens; ++sc) {
      SCOPED_TRACE("form " + std::to_string(n) + " screen " + std::to_string(sc));
      auto [firstText, endText] = s.forms.screenTexts(sc);
      for (int t = firstText; t < endText; ++t) {
        const forms::ScreenText& text = s.forms.text(t);
        const std::string what = "text " + std::to_string(t);
        // Row 1 belongs to the editor's title and clock, rows 24 and 25 to its result line and keys.
        EXPECT_GE(text.row(), 2) << what;
        EXPECT_LE(text.row(), 23) << what;
        paintAlone(n, sc, t, true);
        expectOnItsRow(sc, text.row(), text.column, what);
      }
      auto [firstField, endField] = s.forms.screenFields(sc);
      bool enterable = false;
      for (int i = firstField; i < endField; ++i) {
        const forms::FieldDefinition& f = s.forms.field(i);
        const std::string what = "field " + std::to_string(i);
        EXPECT_GE(f.row, 2) << what;
        EXPECT_LE(f.row, 23) << what;
        EXPECT_LE(f.column + f.width - 1, platform::kScreenCols) << what;
        paintAlone(n, sc, i, false);
        expectOnItsRow(sc, f.row, f.column, what);
        enterable = enterable || !f.displayOnly();
      }
      // PgUp, PgDn and Alt-n land on the screen's first enterable field.
      EXPECT_TRUE(enterable);
    }
  }
}

TEST_F(ShippedMainForms, TheMarkCellIsFreeBeforeSupportedLinesAndHoldsCOnlyWhereAnOverrideHolds) {
  // The lines whose F9 override a computation honours: the other-income line of the NJ-1040NR, whose
  // description the computation sets while the line has a mark.
  const std::map<int, std::set<int>> overridable = {{1, {}}, {2, {102}}};
  const uint8_t textColour = s.video.colours.textColour;
  for (int n : kMainForms) {
    load(n);
    for (int sc = 1; sc <= s.forms.lastScreen(); ++sc) {
      SCOPED_TRACE("form " + std::to_string(n) + " screen " + std::to_string(sc));
      s.video.attr = s.video.colours.screenColour;
      s.video.clearWindow(0, 1, 1, 25, 80);
      s.painter.paintScreen(n, sc, true);
      auto [first, end] = s.forms.screenFields(sc);
      for (int i = first; i < end; ++i) {
        const forms::FieldDefinition& f = s.forms.field(i);
        ASSERT_GT(f.column, 3) << "field " << i;
        const uint8_t cell = m.console.charAt(f.row, f.column - 3);
        const bool overrides = overridable.at(n).count(i) != 0;
        if (overrides) {
          EXPECT_EQ(cell, 'C') << "field " << i;
          EXPECT_EQ(m.console.attrAt(f.row, f.column - 3), textColour) << "field " << i;
        } else {
          // F9 toggles a line whose cell shows C or O: no other line may show either there.
          EXPECT_TRUE(cell != 'C' && cell != 'O') << "field " << i;
          if (f.supportForm != 0) {
            EXPECT_EQ(cell, ' ') << "field " << i;
          }
        }
      }
      // With a form attached to every supported line, each shows its '*' and nothing else moves.
      const std::string before = m.console.screen();
      for (int i = first; i < end; ++i) {
        if (s.forms.field(i).supportForm != 0) s.forms.marks()[i] = 1;
      }
      s.painter.paintFields(n, sc);
      std::string expected = before;
      for (int i = first; i < end; ++i) {
        const forms::FieldDefinition& f = s.forms.field(i);
        if (f.supportForm == 0) continue;
        expected[static_cast<size_t>((f.row - 1) * (platform::kScreenCols + 1) + f.column - 4)] = '*';
        s.forms.marks()[i] = 0;
      }
      EXPECT_EQ(m.console.screen(), expected);
    }
  }
}

}  // namespace
}  // namespace nj93
