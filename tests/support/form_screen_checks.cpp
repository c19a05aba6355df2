/*
 * Checks a form's screens by painting them on the test machine's console and reading the cells
 * back. One check narrows the form's table to a single entry, paints that entry over filler cells
 * and takes whatever changed as its output; the other compares two full paintings, without and
 * with attachment marks. Both work through shared session state: the tables in the catalogue are
 * put back after each painting and the marks are set to 0, but the console keeps the last
 * painting.
 */
#include "support/form_screen_checks.h"

#include <algorithm>

#include "app/session.h"
#include "forms/definitions.h"

namespace nj93::test {

namespace {

// A cell counts as painted once its character or its attribute differs from this pair, so a
// painted blank is noticed too.
constexpr uint8_t kUnpainted = 0x01;
constexpr uint8_t kUnpaintedAttr = 0xEE;

// Paints entry index of screen sc alone: the screen's range in its table (texts or fields) is narrowed
// to that entry for the painting and restored afterwards.
void paintAlone(TestMachine& m, int form, int sc, int index, bool isText) {
  Session& s = m.s();
  forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(form)];
  auto& table = isText ? d.screenFirstText : d.screenFirstField;
  const auto saved = table;
  table[static_cast<size_t>(sc)] = static_cast<uint8_t>(index);
  // The start of the next screen's range doubles as the end of this one's: index 7 gives the range
  // 7 up to 8, one entry. This spoils the neighbouring screen's range as well, so the whole table
  // is saved and put back.
  table[static_cast<size_t>(sc) + 1] = static_cast<uint8_t>(index + 1);
  for (platform::Cell& c : s.pf.console.cells()) c = platform::Cell{kUnpainted, kUnpaintedAttr};
  if (isText) {
    s.painter.paintTexts(form, sc);
  } else {
    s.painter.paintFields(form, sc);
  }
  table = saved;
}

// What is wrong with the cells the last painting wrote, for an entry at row, column; empty if nothing.
std::string strayCells(const TestMachine& m, int sc, int row, int column) {
  int written = 0;
  for (int r = 1; r <= platform::kScreenRows; ++r) {
    for (int c = 1; c <= platform::kScreenCols; ++c) {
      const platform::Cell& cell = m.console.at(r - 1, c - 1);
      if ((cell.ch == kUnpainted && cell.attr == kUnpaintedAttr) || (sc == 1 && r == 1)) continue;
      ++written;
      if (r != row || c < column)
        return "also writes at row " + std::to_string(r) + ", column " + std::to_string(c);
    }
  }
  return written == 0 ? "paints nothing" : "";
}

}  // namespace

std::vector<std::string> misplacedEntries(TestMachine& m, int form, int sc) {
  Session& s = m.s();
  std::vector<std::string> out;
  auto check = [&](const std::string& what, int row, int column, int index, bool isText) {
    std::string why;
    // An entry on a forbidden row is reported without being painted, so each entry gives at most
    // one line.
    if (row < 2 || row > 23) why = "stands on row " + std::to_string(row);
    if (why.empty()) {
      paintAlone(m, form, sc, index, isText);
      why = strayCells(m, sc, row, column);
    }
    if (!why.empty()) {
      out.push_back(what + " (row " + std::to_string(row) + ", column " + std::to_string(column) + ") " +
                    why);
    }
  };
  auto [firstText, endText] = s.forms.screenTexts(sc);
  for (int t = firstText; t < endText; ++t) {
    const forms::ScreenText& text = s.forms.text(t);
    check("text " + std::to_string(t), text.row(), text.column, t, true);
  }
  auto [firstField, endField] = s.forms.screenFields(sc);
  for (int i = firstField; i < endField; ++i) {
    const forms::FieldDefinition& f = s.forms.field(i);
    check("field " + std::to_string(i), f.row, f.column, i, false);
  }
  return out;
}

void paintWithTexts(TestMachine& m, int form, int sc) {
  Session& s = m.s();
  s.video.attr = s.video.colours.screenColour;
  s.video.clearWindow(0, 1, 1, 25, 80);
  s.painter.paintScreen(form, sc, true);
}

int markCell(const forms::FieldDefinition& f) {
  // Row 5, column 10 gives 4 * 80 + 10 - 4 = 326, which is row 5, column 7. Row 5, column 2 gives
  // 318, which is row 4, column 79.
  return (f.row - 1) * platform::kScreenCols + f.column - 4;
}

std::vector<std::string> cellsChangedByAttachments(TestMachine& m, int form, int sc) {
  Session& s = m.s();
  paintWithTexts(m, form, sc);
  // This must be a copy, because the second painting writes over the same console cells.
  const auto before = s.pf.console.cells();
  auto [first, end] = s.forms.screenFields(sc);
  std::vector<int> starred;
  for (int i = first; i < end; ++i) {
    if (s.forms.field(i).supportForm == 0) continue;
    s.forms.marks()[i] = 1;
    starred.push_back(markCell(s.forms.field(i)));
  }
  s.painter.paintFields(form, sc);
  for (int i = first; i < end; ++i) {
    if (s.forms.field(i).supportForm != 0) s.forms.marks()[i] = 0;
  }
  std::vector<std::string> out;
  const auto& after = s.pf.console.cells();
  for (int k = 0; k < platform::kScreenCells; ++k) {
    const bool star = std::find(starred.begin(), starred.end(), k) != starred.end();
    // Only characters are compared, so a change of attribute alone is not reported.
    const uint8_t want = star ? '*' : before[static_cast<size_t>(k)].ch;
    const uint8_t got = after[static_cast<size_t>(k)].ch;
    if (got != want) {
      out.push_back("row " + std::to_string(k / platform::kScreenCols + 1) + ", column " +
                    std::to_string(k % platform::kScreenCols + 1) + " shows " + std::to_string(got) +
                    ", not " + std::to_string(want));
    }
  }
  return out;
}

}  // namespace nj93::test
