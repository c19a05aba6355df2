// The captions of the fields as the shipped screens show them: the line each field is on and its label,
// read off the painted screens (numbered lines, parts of lines, check boxes after their question, the
// columns of tables under their headings, the rows of statements).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "screen/field_captions.h"
#include "support/test_machine.h"

namespace nj93::test {
namespace {

struct Expected {
  int form;
  int field;
  const char* line;
  const char* label;
};

TEST(FieldCaptions, TellTheLineAndTheLabelOfEachFieldAsTheScreensShowThem) {
  TestMachine m;
  m.installData();
  m.startUp();
  if (const char* dump = std::getenv("NJ93_DUMP_CAPTIONS")) {
    const int form = std::atoi(dump);
    const auto captions = screen::fieldCaptions(m.s(), form);
    for (size_t i = 0; i < captions.size(); ++i)
      std::printf("%3zu  %-4s  %s\n", i, captions[i].line.c_str(), captions[i].label.c_str());
  }
  const Expected cases[] = {
      // Numbered lines: the code, and the caption without its dot leader.
      {1, 44, "13", "Wages, salaries, tips, etc."},
      {1, 46, "14b", "Tax-exempt interest (not on line 14a)"},
      {1, 101, "H1", "New Jersey gross income (line 23)"},
      {1, 113, "Q1", "Were you domiciled in New Jersey on October 1, 1993? (Y/N)"},
      {2, 112, "g", "Wages to be allocated"},
      // Two fields of one line: the texts between them; the columns of a line under their headings.
      {1, 63, "24a", "Exemptions on line 12a, x $1,000"},
      {1, 28, "6", "Regular, Spouse"},
      {1, 119, "H4", "Homeowner: property taxes, Homestead total"},
      {2, 81, "36", "Wages, salaries, tips, etc., Column B New Jersey"},
      // Fields without a line: the part of the screen they are in, the question before the boxes.
      {1, 11, "", "Spouse (joint return): Occupation"},
      {1, 7, "", "Taxpayer: Gubernatorial Elections Fund: $1 of your tax to this fund?, No"},
      {1, 97, "", "Number of W-2 forms enclosed"},
      {1, 134, "", "Telephone"},
      // A caption over two rows; the installments under their columns, the 'C' of an override left out.
      {9, 9, "9", "Are you eligible for social security or railroad retirement benefits? (Y/N)"},
      {3, 24, "21", "2nd June 15, 1994, Credit from overpayment"},
      // Tables: the heading of each column over its rows, the row's number as its line.
      {4, 9, "2", "Federal EIN"},
      {4, 12, "2", "Wages paid"},
      {4, 37, "6", "Other employers and contributions, Disability"},
      {6, 15, "", "(d) Gross sales price"},
      {6, 42, "", "(a) Kind of property and description"},
      {7, 53, "2", "Totals of the columns, Copyrights"},
      {7, 54, "3", "Net income (the four totals of line 2; a loss is 0)"},
      {8, 36, "", "Tenants sharing"},
      {8, 54, "1", "Social security no."},
      {11, 38, "17", "Description"},
      {11, 99 - 1, "45", "Amount"},
      {11, 67, "", "Total of the statement (lines 1 to 45)"},
      {12, 35, "36", ""},
  };
  for (const Expected& c : cases) {
    const auto captions = screen::fieldCaptions(m.s(), c.form);
    ASSERT_LT(static_cast<size_t>(c.field), captions.size());
    EXPECT_EQ(captions[static_cast<size_t>(c.field)].line, c.line) << c.form << "/" << c.field;
    EXPECT_EQ(captions[static_cast<size_t>(c.field)].label, c.label) << c.form << "/" << c.field;
  }
}

}  // namespace
}  // namespace nj93::test
