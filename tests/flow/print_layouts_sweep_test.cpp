// Every shipped print layout in every section: the three sections and their overlays are there, and
// a return holding every form, with a value in every field, prints each form in every print mode into
// a print file without a message, every text and amount value in full, no page longer than the paper.
// Blank forms print in every mode too.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/bytes.h"
#include "core/embedded_data.h"
#include "core/text.h"
#include "print/layout_interpreter.h"
#include "print/print_output.h"
#include "print/value_format.h"
#include "support/print_machine.h"

namespace nj93 {
namespace {

const char* const kLayouts[] = {"NJ1040",   "NJ1040NR", "NJ1040ES", "NJ2450", "NJA",
                                "HOMESTED", "RETEXCL",  "PENEXCL",  "STMT",   "FREEFORM"};

std::map<std::string, std::string> shippedFiles() {
  std::map<std::string, std::string> files;
  for (const EmbeddedFile& f : embeddedDataFiles())
    files[f.name] = std::string(reinterpret_cast<const char*>(f.data), f.size);
  return files;
}

TEST(ShippedLayouts, EachHoldsTheThreeSectionsAndItsOverlays) {
  const auto files = shippedFiles();
  for (const char* name : kLayouts) {
    auto it = files.find(std::string(name) + ".P93");
    ASSERT_NE(it, files.end()) << name;
    const std::string& bytes = it->second;
    EXPECT_EQ(bytes.substr(0, 3), "//1") << name;
    EXPECT_NE(bytes.find("//2"), std::string::npos) << name;
    EXPECT_NE(bytes.find("//4"), std::string::npos) << name;
    // Every overlay command names a shipped overlay.
    for (size_t at = bytes.find('\xF4'); at != std::string::npos; at = bytes.find('\xF4', at + 1)) {
      std::string overlay = bytes.substr(at + 1, bytes.find('*', at) - at - 1);
      EXPECT_TRUE(files.count(overlay + ".HP")) << name << " names " << overlay;
    }
  }
  for (const char* catalogueName : {"NJB", "NJC"})
    EXPECT_FALSE(files.count(std::string(catalogueName) + ".P93"));
}

// The fields a layout shows otherwise than by their own value: stops without input, the preparer's
// block (shown through its field codes), the repeated heading of a statement's pages, the
// worksheet's refresh mark.
const std::map<int, std::set<int>> kShownOtherwise = {
    {1, {21, 99, 117, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135}},
    {2, {79, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130}},
    {3, {0}},
    {11, {33, 34, 35, 66, 67, 68}},
};

// The lines of printed output, each without its CR LF (a last line without one is left out).
std::vector<std::string> printLines(const std::string& out) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = out.find("\r\n"); end != std::string::npos;
       start = end + 2, end = out.find("\r\n", start))
    lines.push_back(out.substr(start, end - start));
  return lines;
}

class Sweep : public ::testing::TestWithParam<int> {
 protected:
  // A return on main form n with every supporting form it can hold and a statement, every field
  // holding a value that says whose it is.
  void SetUp() override {
    pm = std::make_unique<test::PrintMachine>(GetParam());
    const int mainForm = GetParam();
    for (int form : {3, 4, 5, 6, 7, 8, 9, 10, 12}) {
      if (mainForm == 2 && (form == 5 || form == 8)) continue;
      pm->add(form);
    }
    pm->statementOn(0, 44);
    for (int i = 0; i <= s().ret.lastInstanceIndex; ++i) fill(i);
    s().options.print.skipBlankPages = 'N';
  }
  Session& s() { return pm->s(); }
  void fill(int instance) {
    pm->fillEveryField(instance);
    const int form = s().ret.instances[size_t(instance)].formNumber;
    forms::FormStore& fs = s().forms;
    for (int i = 0; i < fs.fieldCount(); ++i) {
      forms::FieldDefinition& f = fs.field(i);
      if (f.typeCode() == forms::kTypeMoney) putI32(f.value, form * 1000000 + i * 100 + 1);
      if (f.typeCode() == forms::kTypeA && f.width >= 8) {
        char id[16];
        std::snprintf(id, sizeof id, "Q%02dF%03d", form, i);
        std::string text = std::string(id) + std::string(size_t(f.width), 'z');
        setFixedText(f.value, f.width, text.substr(0, f.width));
      }
    }
  }
  // The values of instance's form (for the shared schedules page, of all three schedules) that must
  // show in full.
  std::vector<std::string> values(int instance) {
    const int form = s().ret.instances[size_t(instance)].formNumber;
    std::vector<int> instances{instance};
    if (form >= 5 && form <= 7) {
      instances.clear();
      for (int g = 5; g <= 7; ++g) {
        const forms::FormDefinition& d = s().forms.catalogue[size_t(g)];
        if (d.copiesInReturn > 0) instances.push_back(d.firstInstance);
      }
    }
    std::vector<std::string> out;
    for (int i : instances) {
      const int g = s().ret.instances[size_t(i)].formNumber;
      pm->record(i);
      forms::FormStore& fs = s().forms;
      auto skip = kShownOtherwise.find(g);
      for (int k = 0; k < fs.fieldCount(); ++k) {
        if (skip != kShownOtherwise.end() && skip->second.count(k)) continue;
        const forms::FieldDefinition& f = fs.field(k);
        if (f.typeCode() == forms::kTypeMoney || (f.typeCode() == forms::kTypeA && f.width >= 8)) {
          std::string text = print::formatValueForPrint(f, false);
          out.push_back(std::string(trimRight(text.substr(text.find_first_not_of(' ')))));
        }
      }
    }
    return out;
  }
  std::string printInstance(int instance) {
    s().messages.lastMessage.reset();
    print::openPrintOutput(s());
    int result = print::printFormInstance(s(), instance);
    print::closePrintOutput(s());
    EXPECT_NE(result, 27);
    EXPECT_EQ(s().messages.lastMessage, std::nullopt) << pm->m.con().screen();
    return pm->printFile();
  }
  std::unique_ptr<test::PrintMachine> pm;
};

TEST_P(Sweep, EveryFormInEveryPrintMode) {
  struct Mode {
    char main, other;
  };
  for (Mode mode : {Mode{'1', '1'}, Mode{'2', '2'}, Mode{'3', '3'}, Mode{'4', '1'}}) {
    pm->printToFile(mode.main, mode.other);
    for (int i = 0; i <= s().ret.lastInstanceIndex; ++i) {
      const int form = s().ret.instances[size_t(i)].formNumber;
      SCOPED_TRACE("form " + std::to_string(form) + " in mode " + mode.main + mode.other);
      std::string out = printInstance(i);
      ASSERT_FALSE(out.empty());
      for (const std::string& value : values(i)) EXPECT_NE(out.find(value), std::string::npos) << value;
      // A page fits the paper: at most 60 lines between form feeds (a laser overlay's lines are
      // printed over by the values, which start where the overlay did).
      for (size_t push = out.find("\x1b&f0S"); push != std::string::npos; push = out.find("\x1b&f0S")) {
        out.erase(push, out.find("\x1b&f1S", push) + 5 - push);
      }
      size_t start = 0;
      for (size_t ff = out.find('\f'); ff != std::string::npos; start = ff + 1, ff = out.find('\f', start)) {
        std::string pageBytes = out.substr(start, ff - start);
        EXPECT_LE(std::count(pageBytes.begin(), pageBytes.end(), '\n'), 60);
      }
    }
  }
}

TEST_P(Sweep, BlankFormsInEveryMode) {
  s().options.print.printJob = PrintJob::blankForms;
  for (char mode : {'1', '2', '3', '4'}) {
    pm->printToFile(mode, mode == '4' ? '1' : mode);
    for (int form = 1; form <= 12; ++form) {
      SCOPED_TRACE("form " + std::to_string(form) + " in mode " + mode);
      std::string out = printInstance(form);
      EXPECT_NE(out.find('\f'), std::string::npos);
      EXPECT_EQ(out.find("Q0"), std::string::npos);  // no value of the return
    }
  }
}

// Graphic mode underlines the values on the printer itself: between underline on and off nothing
// goes back to the start of the line, or the blanks that move the head on would be underlined too.
TEST_P(Sweep, GraphicModeUnderlinesOnlyTheValues) {
  const std::string on = "\x1b-1", off = "\x1b-0";
  auto check = [&](const std::string& out) {
    int underlined = 0;
    for (size_t at = out.find(on); at != std::string::npos; at = out.find(on, at + 1)) {
      const size_t end = out.find(off, at);
      ASSERT_NE(end, std::string::npos);
      EXPECT_EQ(out.substr(at, end - at).find('\r'), std::string::npos) << at;
      ++underlined;
    }
    EXPECT_GT(underlined, 0);
  };
  pm->printToFile('4', '1');
  for (int i = 0; i <= s().ret.lastInstanceIndex; ++i) {
    const int form = s().ret.instances[size_t(i)].formNumber;
    if (form == 1 || form == 2) {
      SCOPED_TRACE("form " + std::to_string(form));
      check(printInstance(i));
    }
  }
  s().options.print.printJob = PrintJob::blankForms;
  SCOPED_TRACE("blank form " + std::to_string(GetParam()));
  check(printInstance(GetParam()));
}

// A blank form prints nothing for the values, and its texts stand where the filled form has them:
// every character of a blank form's page is the character at that place of the same form printed
// with values (section 1, line by line).
TEST_P(Sweep, BlankFormsKeepTheTextsInTheirColumns) {
  pm->printToFile('1', '1');
  std::map<int, std::string> filled;
  for (int i = s().ret.lastInstanceIndex; i >= 0; --i)
    filled[s().ret.instances[size_t(i)].formNumber] = printInstance(i);
  s().options.print.printJob = PrintJob::blankForms;
  for (const auto& [form, filledOut] : filled) {
    if (form >= 5 && form <= 7) continue;  // the shared schedules page is printed for form 5 only
    SCOPED_TRACE("form " + std::to_string(form));
    const std::vector<std::string> blank = printLines(printInstance(form));
    const std::vector<std::string> full = printLines(filledOut);
    ASSERT_EQ(blank.size(), full.size());
    for (size_t n = 0; n < blank.size(); ++n) {
      for (size_t c = 0; c < blank[n].size(); ++c) {
        if (blank[n][c] == ' ') continue;
        ASSERT_TRUE(c < full[n].size() && full[n][c] == blank[n][c])
            << "line " << n + 1 << " column " << c + 1 << "\n"
            << blank[n] << "\n"
            << full[n];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MainForms, Sweep, ::testing::Values(1, 2));

// The lines of a form printed in Draft mode into the print file.
std::vector<std::string> printedLines(test::PrintMachine& pm, int instance) {
  Session& s = pm.s();
  s.options.print.underlineLines = 'N';
  pm.printToFile('1', '1');
  print::openPrintOutput(s);
  EXPECT_NE(print::printFormInstance(s, instance), 27);
  print::closePrintOutput(s);
  return printLines(pm.printFile());
}

const std::string& lineWith(const std::vector<std::string>& lines, const std::string& text) {
  static const std::string none;
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return line;
  ADD_FAILURE() << "no line holds " << text;
  return none;
}

// Amounts of a million dollars and more (two commas) print in the places of the smaller ones: in
// full in each of the four columns of Schedule C, and ending where the other amounts of the return's
// column end.
TEST(ShippedLayouts, AmountsOfAMillionKeepTheirColumns) {
  test::PrintMachine pm(1);
  const int scheduleC = pm.add(7);
  pm.setText(scheduleC, 0, "RENTS OF 1 MAIN ST");
  for (int field = 1; field <= 4; ++field) putI32(pm.s().forms.field(field).value, 123456789);
  pm.record(0);
  putI32(pm.s().forms.field(44).value, 123456789);  // line 13
  putI32(pm.s().forms.field(45).value, 1234500);    // line 14a

  const std::string row = lineWith(printedLines(pm, scheduleC), "RENTS OF 1 MAIN ST");
  size_t count = 0;
  for (size_t at = row.find("1,234,567.89"); at != std::string::npos; at = row.find("1,234,567.89", at + 1)) {
    EXPECT_EQ(row[at - 1], ' ') << row;
    ++count;
  }
  EXPECT_EQ(count, 4u) << row;

  const std::vector<std::string> lines = printedLines(pm, 0);
  const std::string& wages = lineWith(lines, "1,234,567.89");
  const std::string& interest = lineWith(lines, "12,345.00");
  EXPECT_EQ(wages.find_last_not_of(' '), interest.find_last_not_of(' ')) << wages << "\n" << interest;
}

// The NJ-2450's limits stand in the columns of the amounts they limit.
TEST(ShippedLayouts, TheNj2450LimitsStandInTheirColumns) {
  test::PrintMachine pm(1);
  const int claim = pm.add(4);
  pm.record(claim);
  putI32(pm.s().forms.field(38).value, 20000);  // line 7, UI/HC
  putI32(pm.s().forms.field(39).value, 9000);   // line 7, disability
  const std::vector<std::string> lines = printedLines(pm, claim);
  const std::string& total = lineWith(lines, "  7   Total");
  const std::string& limit = lineWith(lines, "  8   Limit");
  EXPECT_EQ(limit.find("100.63") + 6, total.find("200.00") + 6) << total << "\n" << limit;
  EXPECT_EQ(limit.find("80.50") + 5, total.find("90.00") + 5) << total << "\n" << limit;
}

}  // namespace
}  // namespace nj93
