// The data compiler's print layouts: the three sections written from one source, the columns it
// places, the characters it writes safely, what it refuses, and the laser overlays.
#include <gtest/gtest.h>

#include "njdc/dump.h"
#include "njdc/layout.h"

namespace nj93 {
namespace {

// A small form 5: a text of 15, an amount, a one-character field and a yes/no answer.
const datac::SourceFile kForm{"form05.frm",
                              "form 5\n"
                              "screen 1\n"
                              "  field 1 1 A 15\n"
                              "  field 2 1 $ 11\n"
                              "  field 3 1 B 1\n"
                              "  field 4 1 Y 1\n"};

struct Compiled {
  bool ok = false;
  std::vector<uint8_t> bytes;
  datac::Diagnostics diag;
  std::string dump() const { return datac::dumpLayout(bytes); }
  std::string errors() const { return diag.text(); }
};

Compiled compile(const std::string& body, bool withForm = true, const std::string& name = "T") {
  Compiled c;
  std::vector<datac::SourceFile> forms;
  if (withForm) forms.push_back(kForm);
  c.ok = datac::compileLayout({"t.lay", "layout T form=5\n" + body}, forms, name, c.bytes, c.diag);
  return c;
}

TEST(LayoutCompiler, WritesTheThreeSectionsFromOneSource) {
  Compiled c = compile(
      "page 1 overlay=T1\n"
      "line \"  Name {@20}{f0} {code I}X{code J}{@60}{ul}{f1}{/ul}\"\n"
      "line \"  {4*-} [{box 2 X}] {name SSN} {f3}|\"\n"
      "end\n");
  ASSERT_TRUE(c.ok) << c.errors();
  EXPECT_EQ(c.dump(),
            "section 1\n"
            "  page 1\n"
            "  text \"  Name \"\n"  // the first line starts where the page leaves the column
            "  column 20\n"
            "  field 0\n"
            "  column 35\n"  // a blank form prints no values: what follows a value is placed
            "  text \" \"\n"
            "  code I\n"
            "  text \"X\"\n"
            "  code J\n"
            "  column 60\n"
            "  underline on\n"
            "  field 1\n"
            "  underline off\n"  // underlining ends where the value does
            "  line end\n"
            "  column 1\n"  // a line end leaves the column where it was
            "  text \"  {4*-} [\"\n"
            "  box 2 X\n"
            "  column 10\n"  // a check box prints an X or nothing: what follows is placed
            "  text \"] \"\n"
            "  name SSN\n"
            "  column 23\n"
            "  text \" \"\n"
            "  field 3\n"
            "  column 27\n"  // YES or NO: three places
            "  text \"|\"\n"
            "  page end\n"
            "section 2\n"
            "  page 1\n"
            "  overlay T1\n"
            "  column 20\n"
            "  field 0\n"
            "  column 60\n"
            "  field 1\n"
            "  line end\n"
            "  column 9\n"
            "  box 2 X\n"
            "  column 12\n"
            "  name SSN\n"
            "  column 24\n"
            "  field 3\n"
            "  page end\n"
            "section 4\n"
            "  printer defaults\n"
            "  page 1\n"
            "  text \"  Name \"\n"
            "  column 20\n"
            "  field 0\n"
            "  column 35\n"
            "  text \" \"\n"
            "  code I\n"
            "  text \"X\"\n"
            "  code J\n"
            "  column 60\n"
            "  underline on\n"
            "  field 1\n"
            "  underline off\n"
            "  line end\n"
            "  column 1\n"
            "  text \"  {4*h1} [\"\n"  // rules are lines in graphic mode
            "  box 2 X\n"
            "  column 10\n"
            "  text \"] \"\n"
            "  name SSN\n"
            "  column 23\n"
            "  text \" \"\n"
            "  field 3\n"
            "  column 27\n"
            "  text \"|\"\n"
            "  carriage return\n"  // before the form feed: the next page begins at the margin
            "  page end\n");
}

TEST(LayoutCompiler, TextsThroughTheDictionaryAndSafeFromMisreading) {
  Compiled c = compile(
      "page 1\n"
      "line \"  the worksheet a//b {x82} ....{@60 .}x\"\n"
      "line \"{@47}{f0}\"\n"
      "line \"{48*=}/\"\n"
      "end\n");
  ASSERT_TRUE(c.ok) << c.errors();
  std::string d = c.dump();
  // Dictionary words, a second '/' and a character that is a dictionary code as repeats of one, dot
  // leaders as one repeat.
  EXPECT_NE(d.find("text \"  {=the} {=worksheet} a/{1*/}b {1*x82} {4*.}{32*.}x\""), std::string::npos) << d;
  // A run whose count byte would be a '/' before the '/' after it is split.
  EXPECT_NE(d.find("text \"{47*=}=/\""), std::string::npos) << d;
  EXPECT_EQ(c.bytes[0], '/');
  EXPECT_EQ(c.bytes[2], '1');
}

TEST(LayoutCompiler, RefusesWhatThePrinterOrTheProgramWouldGetWrong) {
  struct Case {
    const char* body;
    const char* problem;
  };
  const Case cases[] = {
      {"page 1\nline \"{f4}\"\nend\n", "form 5 has no field 4"},
      {"page 1\nline \"{box 9 X}\"\nend\n", "form 5 has no field 9"},
      {"page 1\nline \"{@70}{f0}\"\nend\n", "runs past column 80"},
      {"page 1\nline \"{80*x}y\"\nend\n", "runs past column 80"},
      {"page 1\nline \"abcdef{@3}x\"\nend\n", "goes back over"},
      {"page 1\nline \"{@81}x\"\nend\n", "a column is 1 to 80"},
      {"page 1\nline \"{name NAMES}\"\nend\n", "unknown field code 'NAMES'"},
      {"page 1\nline \"{code C}\"\nend\n", "expected {code X}"},
      {"page 1\nline \"{x1B}E\"\nend\n", "control character"},
      {"page 1\nline \"{xF0}\"\nend\n", "blank-page test"},
      {"page 1\nline \"{xE1}\"\nend\n", "blank-page test"},
      {"page 1 overlay=T1\nline \" x\"\nend\n", "from column 3 on"},
      {"page 1\nline \"x\"\n", "no 'end'"},
      {"page 1\nend\n", "at least one line"},
      {"line \"x\"\n", "outside a page"},
      {"page 1 overlay=toolongname\nline \"x\"\nend\n", "overlay name"},
      {"page x\nline \"x\"\nend\n", "page character"},
      {"page 1\nline \"{unknown}\"\nend\n", "unknown character name"},
      {"page 1\nline x\nend\n", "only quoted texts"},
      {"page 1\nbogus\nend\n", "unknown directive"},
  };
  for (const Case& c : cases) {
    Compiled r = compile(c.body);
    EXPECT_FALSE(r.ok) << c.body;
    EXPECT_NE(r.errors().find(c.problem), std::string::npos) << c.body << "\n" << r.errors();
  }
  Compiled named = compile("page 1\nline \"x\"\nend\n", true, "OTHER");
  EXPECT_NE(named.errors().find("compiled into OTHER.P93"), std::string::npos);
  datac::Diagnostics diag;
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(datac::compileLayout({"t.lay", "page 1\nline \"x\"\nend\n"}, {}, "", bytes, diag));
  EXPECT_NE(diag.text().find("begins with 'layout NAME form=N'"), std::string::npos);
}

TEST(LayoutCompiler, AFormWithoutASourceIsNotChecked) {
  Compiled c = compile("page 1\nline \"{f200}{@70}x\"\nend\n", false);
  EXPECT_TRUE(c.ok) << c.errors();
  EXPECT_NE(c.errors().find("warning: form 5 has no source"), std::string::npos);
  // Without the form its field widths are not known: what follows a field must be placed.
  Compiled unplaced = compile("page 1\nline \"{f0}x\"\nend\n", false);
  EXPECT_FALSE(unplaced.ok);
  EXPECT_NE(unplaced.errors().find("place what follows it with {@N}"), std::string::npos);
}

TEST(LayoutCompiler, NamedCodesOfTheSharedPageSwitchTheForm) {
  datac::SourceFile form6{"form06.frm",
                          "form 6\nscreen 1\n  field 1 1 A 25\n  field 2 1 A 25\n  field 3 1 A 25\n"};
  datac::Diagnostics diag;
  std::vector<uint8_t> bytes;
  // Field 2 is form 6's after {name NJB}; form 5's field 2 is an amount.
  EXPECT_TRUE(datac::compileLayout({"t.lay", "layout T form=5\npage 1\nline \"{name NJB}{f2}{@60}x\"\nend\n"},
                                   {kForm, form6}, "T", bytes, diag))
      << diag.text();
  datac::Diagnostics tooWide;
  EXPECT_FALSE(
      datac::compileLayout({"t.lay", "layout T form=5\npage 1\nline \"{name NJB}{f2}{@20}x\"\nend\n"},
                           {kForm, form6}, "T", bytes, tooWide));
  EXPECT_NE(tooWide.text().find("goes back over"), std::string::npos);
}

TEST(LayoutCompiler, OverlaysHoldThePagesTextsInLaserColumns) {
  const std::string source =
      "layout T form=5\n"
      "page 1 overlay=T1\n"
      "line \"  Name{@20}{f0}{@40}{4*-}\"\n"
      "blank\n"
      "line \"{@10}x\"\n"
      "end\n"
      "page 2 overlay=T2\n"
      "line \"  second\"\n"
      "end\n";
  datac::Diagnostics diag;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(datac::compileOverlay({"t.lay", source}, {kForm}, "T1", bytes, diag)) << diag.text();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "\x1b&f0S"
            "Name" +
                std::string(33, ' ') + "----\r\n\r\n       x\x1b&f1S");
  EXPECT_FALSE(datac::compileOverlay({"t.lay", source}, {kForm}, "T3", bytes, diag));
  EXPECT_NE(diag.text().find("no page names the overlay T3"), std::string::npos);
}

}  // namespace
}  // namespace nj93
