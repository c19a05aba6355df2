// The shipped menu screen files, read by the program's loader and drawn by its painter and its menus:
// every text, item and field stays on its row within columns 1-80 and off rows 24-25 (messages and the
// key bar), every selection letter is one a typed key reaches, screens stay inside the area their
// callers clear or save, panels painted over a list leave the list's fields in view, and the cells the
// program writes itself (search line, PGUP/PGDN, descriptions) are left blank inside the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "forms/screen_contract.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

struct Rect {
  int top, left, bottom, right;
  bool holds(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
};

constexpr Rect kWorkArea{1, 1, 23, 80};  // all but the message row and the key bar
constexpr platform::Cell kUntouched{0x00, 0x00};

// Screens that the program paints together, the area they must stay in (what the caller clears,
// saves and restores, or the window it opens itself), and the cells it writes into the window
// afterwards, with a blank cell on either side, which the screens must leave blank.
struct Composite {
  const char* file;
  std::vector<int> screens;
  Rect within;
  std::vector<Rect> programWrites;
};

// "File Search: [        ]"; "PGUP" and "PGDN".
const std::vector<Rect> kPickerWrites = {{4, 34, 4, 59}, {22, 10, 22, 21}};
const std::vector<Rect> kFormsListWrites = {{22, 10, 22, 21}};
// The confirmation's frame for its shortest question, "Are you sure you want to delete?".
constexpr Rect kConfirmInside{10, 23, 12, 57};

const Composite kComposites[] = {
    {"NJSCRN1.S93", {2, 3}, kWorkArea, {}},
    {"NJSCRN1.S93", {4, 5}, kWorkArea, {}},
    {"NJSCRN1.S93", {6}, kConfirmInside, {}},
    {"NJSCRN1.S93", {7}, {8, 27, 20, 51}, {}},
    {"NJSCRN1.S93", {8, 18}, kWorkArea, kPickerWrites},
    {"NJSCRN1.S93", {8, 9}, kWorkArea, kPickerWrites},
    {"NJSCRN1.S93", {8, 22, 19}, kWorkArea, kPickerWrites},
    {"NJSCRN1.S93", {8, 22, 20}, kWorkArea, kPickerWrites},
    {"NJSCRN1.S93", {8, 22, 21}, kWorkArea, kPickerWrites},
    {"NJSCRN1.S93", {8, 22, 23}, kWorkArea, kPickerWrites},
    {"NJSCRN1.S93", {8, 29}, kWorkArea, {}},
    {"NJSCRN1.S93", {10, 11}, kWorkArea, kFormsListWrites},
    {"NJSCRN1.S93", {10, 13}, kWorkArea, kFormsListWrites},
    {"NJSCRN1.S93", {10, 24}, kWorkArea, kFormsListWrites},
    {"NJSCRN1.S93", {12}, kWorkArea, {{22, 21, 22, 32}}},
    // Blank forms: the program blanks rows 4-5 from column 11 to 69 and writes its title there, so the
    // headings stay within those columns.
    {"NJSCRN1.S93", {17, 13}, kWorkArea, {{6, 31, 6, 73}, {4, 2, 5, 10}, {4, 70, 5, 79}}},
    {"NJSCRN1.S93", {2, 14, 15}, kWorkArea, {}},
    {"NJSCRN1.S93", {16}, {3, 1, 22, 80}, {}},
    {"NJSCRN2.S93", {2}, {3, 1, 22, 80}, {}},
    {"NJSCRN2.S93", {3, 4}, {3, 3, 22, 78}, {}},
    {"NJSCRN2.S93", {3, 7}, {3, 3, 22, 78}, {}},
    {"NJSCRN2.S93", {3, 9}, {3, 3, 22, 78}, {}},
    {"NJSCRN2.S93", {5}, {3, 3, 22, 78}, {}},
    {"NJSCRN2.S93", {6}, kConfirmInside, {}},
    {"NJSCRN2.S93", {8}, {3, 3, 22, 78}, {}},
    {"NJSCRN3.S93", {2}, {4, 7, 22, 74}, {}},
    {"NJSCRN3.S93", {3}, {4, 7, 22, 74}, {}},
    {"NJSCRN3.S93", {4}, {4, 7, 22, 74}, {}},
    {"NJSCRN3.S93", {5}, {4, 7, 22, 74}, {}},
    {"NJSCRN3.S93", {11}, {4, 7, 22, 74}, {}},
    {"NJSCRN3.S93", {7}, kWorkArea, {}},
    {"NJSCRN3.S93", {9}, {3, 1, 22, 80}, {}},
    {"NJSCRN3.S93", {10}, kWorkArea, {}},
};

const char* const kScreenFiles[] = {"NJSCRN1.S93", "NJSCRN2.S93", "NJSCRN3.S93"};

class ShippedScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    m.installData();
    ASSERT_TRUE(m.dos.changeDirectory("C:\\DU93"));
  }

  // Loads the screen file into slot 0 and gives every field an empty value of its type.
  void load(const std::string& file) {
    s.forms.currentScreenFile = file;
    s.forms.forceScreenReload();
    ASSERT_TRUE(s.forms.loadForm(0)) << file;
    holders.assign(static_cast<size_t>(s.forms.fieldCount()), {});
    for (int i = 0; i < s.forms.fieldCount(); ++i) {
      auto& h = holders[static_cast<size_t>(i)];
      const forms::FieldDefinition& f = s.forms.field(i);
      if (f.typeCode() <= forms::kTypeY) h.fill(' ');
      if (f.typeCode() == forms::kTypeA) h[f.width] = 0;
      s.forms.bindHolder(i, h.data(), h.size());
    }
  }

  void clearScreen() { m.con().cells().fill(kUntouched); }
  // The cells written since clearScreen, as (row, column) from 1.
  std::vector<std::pair<int, int>> written() {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < platform::kScreenCells; ++i) {
      if (!(m.con().cells()[static_cast<size_t>(i)] == kUntouched)) out.emplace_back(i / 80 + 1, i % 80 + 1);
    }
    return out;
  }

  // Paints text t of the screen alone: the other texts of the screen are emptied while it paints.
  void paintTextAlone(int screen, int t) {
    static const uint8_t empty[1] = {0};
    auto [first, end] = s.forms.screenTexts(screen);
    std::vector<const uint8_t*> kept;
    for (int k = first; k < end; ++k) {
      kept.push_back(s.forms.text(k).text);
      if (k != t) s.forms.text(k).text = empty;
    }
    clearScreen();
    s.painter.paintTexts(0, screen);
    for (int k = first; k < end; ++k) s.forms.text(k).text = kept[static_cast<size_t>(k - first)];
  }

  bool opensWindow(int screen) {
    auto [first, end] = s.forms.screenTexts(screen);
    return first < end && s.forms.text(first).text[0] == '@';
  }

  std::string where(const std::string& file, int screen) const {
    return file + " screen " + std::to_string(screen);
  }

  test::TestMachine m;
  Session& s = m.s();
  std::vector<std::array<uint8_t, 132>> holders;
};

TEST_F(ShippedScreens, TextsItemsAndFieldsStayOnTheirRowsAndLettersReachTheirItems) {
  for (const char* file : kScreenFiles) {
    load(file);
    // The screens the program shows; the loader's ranges of numbers a file skips mean nothing.
    for (const forms::ScreenContract& contract : forms::screenContracts()) {
      if (contract.file != std::string(file)) continue;
      const int screen = contract.screen;
      const auto [first, end] = s.forms.screenTexts(screen);
      const auto [firstField, endField] = s.forms.screenFields(screen);
      std::set<uint8_t> letters;
      for (int t = first; t < end; ++t) {
        const forms::ScreenText& text = s.forms.text(t);
        const std::string at = where(file, screen) + ", text at row " + std::to_string(text.row()) +
                               " column " + std::to_string(text.column);
        paintTextAlone(screen, t);
        const auto cells = written();
        if (t == first && text.text[0] == '@') {
          // A frame: one solid rectangle (its inside cleared), clear of rows 24-25.
          ASSERT_FALSE(cells.empty()) << at;
          Rect box{cells.front().first, 80, cells.back().first, 1};
          for (auto [r, c] : cells) {
            box.left = std::min(box.left, c);
            box.right = std::max(box.right, c);
          }
          EXPECT_EQ(static_cast<int>(cells.size()), (box.bottom - box.top + 1) * (box.right - box.left + 1))
              << at;
          EXPECT_LE(box.bottom, kWorkArea.bottom) << at;
          continue;
        }
        for (auto [r, c] : cells) {
          EXPECT_EQ(r, text.row()) << at << " runs past column 80 (cell " << r << "," << c << ")";
        }
        EXPECT_LE(text.row(), kWorkArea.bottom) << at;
        if (!text.isMenuItem()) continue;
        // The highlight bar is one cell wider than the item on both sides.
        clearScreen();
        s.keys.drawItem(t, 0x70, text.row(), text.column);
        for (auto [r, c] : written()) EXPECT_EQ(r, text.row()) << at << ": the bar leaves the row";
        const uint8_t letter = text.text[0];
        EXPECT_TRUE(std::isprint(letter) && !std::islower(letter)) << at << ": no key reaches this item";
        EXPECT_TRUE(letters.insert(letter).second) << at << ": its letter is taken by another item";
      }
      for (int i = firstField; i < endField; ++i) {
        const forms::FieldDefinition& f = s.forms.field(i);
        const std::string at = where(file, screen) + ", field " + std::to_string(i - firstField);
        // The field editor and the lists put a blank before and after the field.
        EXPECT_GE(f.column, 2) << at;
        EXPECT_LE(f.column + f.width, 80) << at;
        EXPECT_GE(f.row, 1) << at;
        EXPECT_LE(f.row, kWorkArea.bottom) << at;
        EXPECT_LE(s.painter.fieldText(0, screen, f).size(), f.width) << at << ": an empty value does not fit";
      }
    }
  }
}

TEST_F(ShippedScreens, ScreensPaintedTogetherKeepTheirAreasAndLeaveTheProgramsCellsFree) {
  for (const Composite& c : kComposites) {
    load(c.file);
    const std::string at = std::string(c.file) + " screens " + ::testing::PrintToString(c.screens);
    clearScreen();
    for (int screen : c.screens) {
      const auto [first, end] = s.forms.screenTexts(screen);
      const auto [firstField, endField] = s.forms.screenFields(screen);
      ASSERT_LT(first + firstField, end + endField) << at << ": screen " << screen << " is empty";
      s.painter.paintScreen(0, screen, true);
    }
    for (auto [r, col] : written()) {
      if (c.within.holds(r, col)) continue;
      ADD_FAILURE() << at << " paint outside their area, at " << r << "," << col;
      break;
    }
    for (const Rect& w : c.programWrites) {
      for (int r = w.top; r <= w.bottom; ++r) {
        for (int col = w.left; col <= w.right; ++col) {
          EXPECT_EQ(m.con().charAt(r, col), ' ') << at << ": the program writes at " << r << "," << col;
          EXPECT_EQ(m.con().attrAt(r, col), s.video.colours.menuColour)
              << at << ": not inside the window at " << r << "," << col;
        }
      }
    }
    // A panel (a screen without a frame of its own) painted over a list covers none of its fields; a
    // window may.
    for (size_t n = 0; n < c.screens.size(); ++n) {
      const int screen = c.screens[n];
      bool windowAbove = false;
      for (size_t k = n + 1; k < c.screens.size(); ++k)
        windowAbove = windowAbove || opensWindow(c.screens[k]);
      if (windowAbove) continue;
      const auto [firstField, endField] = s.forms.screenFields(screen);
      for (int i = firstField; i < endField; ++i) {
        const forms::FieldDefinition& f = s.forms.field(i);
        const std::string shown = s.painter.fieldText(0, screen, f);
        for (size_t k = 0; k < shown.size(); ++k) {
          EXPECT_EQ(m.con().charAt(f.row, f.column + static_cast<int>(k)), static_cast<uint8_t>(shown[k]))
              << at << ": field " << i - firstField << " of screen " << screen << " is covered";
        }
      }
    }
  }
}

// The forms pick list's form texts (the fifth on) become items of up to 28 characters with a tick
// before and a blank after them; screen 13, painted over the list for blank forms, leaves them free.
TEST_F(ShippedScreens, ThePrintPanelLeavesTheFormsOfThePickListFree) {
  load("NJSCRN1.S93");
  const auto [first, end] = s.forms.screenTexts(17);
  ASSERT_GE(end - first, 4 + 12);
  std::vector<Rect> places;
  for (int t = first + 4; t < end; ++t) {
    const forms::ScreenText& text = s.forms.text(t);
    places.push_back({text.row(), text.column - 1, text.row(), text.column + 28});
  }
  for (const Rect& p : places) {
    EXPECT_GE(p.left, 1);
    EXPECT_LE(p.right, 80);
  }
  clearScreen();
  s.painter.paintScreen(0, 17, true);
  s.painter.paintScreen(0, 13, true);
  for (const Rect& p : places) {
    for (int col = p.left; col <= p.right; ++col) {
      EXPECT_EQ(m.con().charAt(p.top, col), ' ') << "row " << p.top << " column " << col;
      EXPECT_EQ(m.con().attrAt(p.top, col), s.video.colours.menuColour)
          << "row " << p.top << " column " << col;
    }
  }
}

}  // namespace
}  // namespace nj93
