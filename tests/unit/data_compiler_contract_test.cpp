// The screens the program binds, checked in every compiled menu screen file, and the form binder
// contract.
#include <gtest/gtest.h>

#include "forms/binder.h"
#include "forms/definitions.h"
#include "forms/form_contract.h"
#include "forms/screen_contract.h"
#include "njdc/screen_file.h"
#include "support/data_sources.h"

namespace nj93 {
namespace {

using test::hasError;

// One vector serves all the patterns, so the exact sizes also check that expandFieldPattern
// replaces the old contents: the second call must give 71 fields, not 3 + 71.
TEST(ScreenContract, FieldPatternsExpandToOneExpectationPerField) {
  std::vector<forms::FieldExpectation> f;
  std::string why;
  // PATH is a word of its own that stands for one A field with an upper limit on its width, so
  // f[0] has widthAtMost set, while the plain A8 asks for exactly 8.
  ASSERT_TRUE(forms::expandFieldPattern("PATH A8 A25", f, why)) << why;
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].letters, "A");
  EXPECT_EQ(f[0].width, forms::kPathFieldWidth);
  EXPECT_TRUE(f[0].widthAtMost);
  EXPECT_EQ(f[1].width, 8);
  EXPECT_FALSE(f[1].widthAtMost);

  // One field and 14 groups of five give 1 + 14 * 5 = 71. Index 1 is the first field of the first
  // group, and index 70 is the last field of the last group, 1 + 13 * 5 + 4, hence A20 with an
  // exact width.
  ASSERT_TRUE(forms::expandFieldPattern("A<=8 14*({AB}<=1 A<=40 A<=8 A3 A20)", f, why)) << why;
  ASSERT_EQ(f.size(), 71u);
  EXPECT_EQ(f[1].letters, "AB");
  EXPECT_EQ(f[1].width, 1);
  EXPECT_EQ(f[2].width, 40);
  EXPECT_TRUE(f[2].widthAtMost);
  EXPECT_EQ(f[70].width, 20);
  EXPECT_FALSE(f[70].widthAtMost);

  ASSERT_TRUE(forms::expandFieldPattern("{$Z@}:ro A10 B:ro A25=DIR 2*I", f, why)) << why;
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0].letters, "$Z@");
  EXPECT_TRUE(f[0].displayOnly);
  EXPECT_FALSE(f[1].displayOnly);
  EXPECT_EQ(f[3].editCode, "DIR");
  EXPECT_EQ(f[5].letters, "I");

  // An empty pattern is a success with no fields. f still holds six entries from the pattern
  // above, so empty() also proves that they were cleared.
  ASSERT_TRUE(forms::expandFieldPattern("", f, why));
  EXPECT_TRUE(f.empty());

  // The list mixes broken syntax, such as an unclosed group, a limit without a number and a repeat
  // with nothing to repeat, with A128 and 300*B, which are well formed but refused for their
  // numbers.
  for (const char* bad : {"Q", "T", "3*(A", "A<=", "{}", "A)", "2*", "A128", "300*B"}) {
    EXPECT_FALSE(forms::expandFieldPattern(bad, f, why)) << bad;
  }
}

TEST(ScreenContract, EveryEntryIsWellFormed) {
  for (const forms::ScreenContract& c : forms::screenContracts()) {
    SCOPED_TRACE(std::string(c.file) + " screen " + std::to_string(c.screen));
    std::vector<forms::FieldExpectation> f;
    std::string why;
    EXPECT_TRUE(forms::expandFieldPattern(c.fields, f, why)) << why;
    EXPECT_GE(c.screen, 1);
    EXPECT_LE(c.screen, forms::kMaxScreenNumber);
    // The address is compared, not the contents. If two entries had the same file and screen, the
    // lookup would return one of them and the other would fail here.
    EXPECT_EQ(forms::findScreenContract(c.file, c.screen), &c);
  }
  // The counts the program's binders rely on.
  auto count = [](const char* file, int screen) {
    // The contract is dereferenced at once, so count may be called just for screens that have an
    // entry. The verdict of the expansion is not read, because the loop above has tested the same
    // patterns.
    std::vector<forms::FieldExpectation> f;
    std::string why;
    forms::expandFieldPattern(forms::findScreenContract(file, screen)->fields, f, why);
    return f.size();
  };
  EXPECT_EQ(count("NJSCRN1.S93", 8), 81u);
  EXPECT_EQ(count("NJSCRN1.S93", 10), 71u);
  EXPECT_EQ(count("NJSCRN1.S93", 12), 27u);
  EXPECT_EQ(count("NJSCRN2.S93", 5), 55u);
  EXPECT_EQ(count("NJSCRN2.S93", 8), 12u);
  EXPECT_EQ(count("NJSCRN3.S93", 3), 7u);
  EXPECT_EQ(count("NJSCRN3.S93", 5), 11u);
  EXPECT_EQ(forms::findScreenContract("NJSCRN1.S93", 25), nullptr);
}

struct Checked {
  datac::Diagnostics diag;
  bool ok = false;
  std::vector<uint8_t> bytes;
};

// file is the name of the compiled file and decides which contracts apply, while the source goes
// by the fixed name s.scr. requireAll is off by default so that a test can give a single screen
// without failing for the absent ones.
Checked compileScreens(const std::string& file, const std::string& source, bool requireAll = false) {
  Checked c;
  datac::ScreenFileOptions options;
  options.requireAllScreens = requireAll;
  c.ok = datac::compileScreenFile(file, datac::SourceFile{"s.scr", source}, options, c.bytes, c.diag);
  return c;
}

const char* kSaveDialog =
    "screen 4  save dialog\n"
    "  frame 6 10 14 70 \" SAVE TAX RETURN \"\n"
    "  text 8 12 \"Path:\" style=menu\n"
    "  field 8 30 A 40\n"
    "  field 10 30 A 8\n"
    "  field 12 30 A 25\n";

TEST(ScreenContract, AScreenAsTheProgramBindsItPasses) {
  auto c = compileScreens("NJSCRN1.S93", kSaveDialog);
  EXPECT_TRUE(c.ok) << c.diag.text();
  EXPECT_FALSE(c.bytes.empty());
}

// Each case makes one edit in a fresh copy of the dialog. A wrong field is reported at its own
// line, a wrong number of fields at the screen line, since no single field is to blame.
TEST(ScreenContract, MismatchesFailWithTheirLine) {
  struct Case {
    std::string from, to;  // replaced in the save dialog
    int line;
    std::string fragment;
  };
  const Case cases[] = {
      {"field 10 30 A 8", "field 10 30 B 8", 5, "field 1 is B of width 8; the program binds A of width 8"},
      {"field 10 30 A 8", "field 10 30 A 9", 5, "field 1 is A of width 9"},
      {"field 8 30 A 40", "field 8 1 A 80", 4, "the program binds A at most 79"},
      {"  field 12 30 A 25\n", "", 1, "has 2 fields; the program binds 3"},
      {"  field 12 30 A 25\n", "  field 12 30 A 25\n  field 13 30 A 1\n", 1, "has 4 fields"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.to);
    std::string src = kSaveDialog;
    // The text in from must occur in the dialog character for character; otherwise find returns
    // npos and replace throws std::out_of_range.
    src.replace(src.find(k.from), k.from.size(), k.to);
    auto c = compileScreens("NJSCRN1.S93", src);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.bytes.empty());
    EXPECT_TRUE(hasError(c.diag, k.line, "NJSCRN1.S93 screen 4 (save dialog) ")) << c.diag.text();
    EXPECT_TRUE(hasError(c.diag, k.line, k.fragment)) << c.diag.text();
  }
}

TEST(ScreenContract, FlagsEditCodesLettersAndRules) {
  struct Case {
    const char* file;
    std::string source;
    int line;
    std::string fragment;
  };
  const Case cases[] = {
      {"NJSCRN1.S93",
       "screen 7\n  field 9 30 Z 12\n  field 10 30 Z 12 ro\n  field 12 30 A 10\n  field 13 30 B 1 ro\n", 2,
       "field 0 is Z of width 12; the program binds one of $Z@, display-only"},
      {"NJSCRN1.S93", "screen 15\n  field 8 30 A 25 edit=DIR\n  field 10 30 A 25 edit=FROM\n", 3,
       "edit code TO"},
      {"NJSCRN1.S93",
       "screen 3\n  item 5 5 \"1  New\"\n  item 6 5 \"2  Load\"\n  item 7 5 \"3  Go on\"\n"
       "  item 8 5 \"Q  Quit\"\n",
       1, "no menu item with the selection letter N"},
      {"NJSCRN1.S93", "screen 1\n  text 1 30 \"NJ\"\n", 2, "within columns 12-19"},
      {"NJSCRN2.S93", "screen 6\n  text 10 30 \"?\"\n", 1, "no menu item with the selection letter Y"},
      {"NJSCRN2.S93", "screen 6\n  item 11 30 \"Y  Yes\"\n  item 11 40 \"N  No\"\n", 2,
       "the first text receives the question"},
      {"NJSCRN1.S93", "screen 17\n  text 3 3 \"Forms\"\n", 1, "has 1 texts; the program needs at least 16"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.source);
    auto c = compileScreens(k.file, k.source);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(hasError(c.diag, k.line, k.fragment)) << c.diag.text();
  }
}

TEST(ScreenContract, MissingScreensWarnUntilEveryScreenIsRequired) {
  auto relaxed = compileScreens("NJSCRN1.S93", kSaveDialog);
  EXPECT_TRUE(relaxed.ok);
  bool warned = false;
  // No message may be an error here. The warning is matched as one message that lists the absent
  // screens in ascending order and passes over 4, which the source holds.
  for (const datac::Diagnostic& d : relaxed.diag.all()) {
    EXPECT_FALSE(d.error) << d.message;
    warned = warned || d.message.find(
                           "NJSCRN1.S93 does not hold these screens yet: screen 1 (header row), screen "
                           "2 (main menu), screen 3 (tax-return menu), screen 5 (backup question)") !=
                           std::string::npos;
  }
  EXPECT_TRUE(warned) << relaxed.diag.text();

  auto strict = compileScreens("NJSCRN1.S93", kSaveDialog, true);
  EXPECT_FALSE(strict.ok);
  EXPECT_TRUE(hasError(strict.diag, 0, "has no screen 2 (main menu)")) << strict.diag.text();
  EXPECT_FALSE(hasError(strict.diag, 0, "has no screen 4")) << strict.diag.text();
}

// A B field of width 1 on screen 4 breaks the contract of NJSCRN1.S93, so its passing under
// TEST.S93 shows that contracts are chosen by file name.
TEST(ScreenContract, OtherFilesAndUnboundScreensAreNotChecked) {
  auto c = compileScreens("TEST.S93", "screen 4\n  field 5 5 B 1\n");
  EXPECT_TRUE(c.ok) << c.diag.text();
  EXPECT_TRUE(c.diag.all().empty());
  auto extra = compileScreens("NJSCRN3.S93", "screen 6\n  field 5 5 B 1\n");
  EXPECT_TRUE(extra.ok) << extra.diag.text();
}

TEST(FormContract, FormsAreCheckedAgainstTheirBinderTables) {
  // Form 13 has no description of its own: the fields are checked against the lists given here.
  auto c = test::compileSource(
      "form 13\n"
      "screen 1\n"
      "  field 5 5 B 1 member=person\n"
      "  field 6 5 A 25 member=employer\n"
      "  field 7 5 $ 10\n",
      "form13.frm");
  ASSERT_TRUE(c.ok) << c.diag.text();
  // Width 0 and an empty string switch their check off: the B field of width 1 passes against 0,
  // and the $ field without a member passes against the last entry. BY is a set of allowed
  // letters, of which the source uses B.
  const std::vector<forms::FormFieldSpec> agree = {{"BY", 0, "person"}, {"A", 25, "employer"}, {"", 0, ""}};
  datac::Diagnostics fine;
  EXPECT_TRUE(datac::checkFormFields(c.block, agree, 1, fine)) << fine.text();

  struct Case {
    std::vector<forms::FormFieldSpec> spec;
    int line;
    std::string fragment;
  };
  const Case cases[] = {
      {{{"B", 0, ""}, {"A", 25, ""}, {"Z", 0, ""}},
       5,
       "form 13 field 2 is '$'; the program binds it to a member for 'Z'"},
      {{{"B", 0, ""}, {"A", 20, ""}, {"", 0, ""}}, 4, "is 25 wide; its member holds 20"},
      {{{"B", 0, "mark"}, {"A", 25, ""}, {"", 0, ""}},
       3,
       "names member person; the program binds it to mark"},
      {{{"B", 0, ""}, {"A", 25, ""}}, 1, "has 3 fields; the program binds 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fragment);
    datac::Diagnostics diag;
    EXPECT_FALSE(datac::checkFormFields(c.block, k.spec, 1, diag));
    EXPECT_TRUE(hasError(diag, k.line, k.fragment)) << diag.text();
  }
}

TEST(FormContract, MainFormsAreCheckedAgainstTheMainFormRecord) {
  for (int form : {1, 2}) {
    SCOPED_TRACE(form);
    auto expected = forms::formFieldContract(form);
    ASSERT_FALSE(expected.empty());
    // Field 0 of both main forms is the taxpayer's first name, a text of 20.
    EXPECT_EQ(expected[0].letters, "A");
    EXPECT_EQ(expected[0].width, 20);
    EXPECT_EQ(expected[0].member, "firstName");
  }
  // A form 1 source whose first field is not the first name is refused where it says so.
  auto c = test::compileSource("form 1\nscreen 1\n  field 3 10 $ 12 member=firstName\n", "nj1040.frm");
  EXPECT_FALSE(c.ok);
  EXPECT_TRUE(hasError(c.diag, 3, "form 1 field 0 is '$'; the program binds it to a member for 'A'"))
      << c.diag.text();
  EXPECT_TRUE(hasError(c.diag, 1, "has 1 fields; the program binds")) << c.diag.text();
}

TEST(FormContract, PackedFormsExpectTheirMembersInFieldOrder) {
  for (int form : {3, 5, 9, 10, 12}) {
    SCOPED_TRACE(form);
    auto expected = forms::formFieldContract(form);
    ASSERT_FALSE(expected.empty());
    // Each field's member stands where the packed binding puts the field, and the last one ends the
    // record.
    int offset = 0;
    // offset carries the end of one field into the next call, so the fields must be visited in
    // order. A field of the wrong size shifts the starts after it and shows up at the next field.
    for (size_t i = 0; i < expected.size(); ++i) {
      const forms::FormFieldSpec& f = expected[i];
      ASSERT_FALSE(f.letters.empty()) << "field " << i;
      EXPECT_FALSE(f.member.empty()) << "field " << i;
      int start = -1;
      offset = datac::packedFieldEnd(offset, f.letters[0], f.width, &start);
      EXPECT_EQ(start, f.offset) << "field " << i << " (" << f.member << ")";
    }
    // Comparing starts cannot reveal a wrong size of the last field or members left over after it,
    // so the final end is compared with the record size.
    EXPECT_EQ(offset, forms::kDataSize[form]);
  }
  struct Expect {
    int form;
    size_t field;
    const char* letters;
    int width;
    const char* member;
  };
  // These samples fix names and letters, which the offsets cannot do: two neighbours of equal size
  // could be swapped without moving any start.
  const Expect some[] = {
      {3, 0, "BY", 0, "refreshMark"},
      {3, 6, "I", 0, "esMonths"},
      {3, 29, "N$%Z@X", 0, "installment4"},
      {5, 0, "A", 15, "jurisdiction"},
      {9, 9, "BY", 0, "socialSecurityEligible"},
      {10, 1, "BY", 0, "spouseQualifies"},
      {10, 4, "N$%Z@X", 0, "allowedPensionExclusion"},
      {12, 35, "A", 70, "line"},
  };
  for (const Expect& e : some) {
    SCOPED_TRACE(std::to_string(e.form) + "/" + std::to_string(e.field));
    auto expected = forms::formFieldContract(e.form);
    ASSERT_LT(e.field, expected.size());
    EXPECT_EQ(expected[e.field].letters, e.letters);
    EXPECT_EQ(expected[e.field].width, e.width);
    EXPECT_EQ(expected[e.field].member, e.member);
  }
  EXPECT_EQ(forms::formFieldContract(10).size(), 5u);
  EXPECT_EQ(forms::formFieldContract(12).size(), 36u);

  // A form 10 source with a text for a pension and the spouse's pension named on the taxpayer's line.
  auto c = test::compileSource(
      "form 10\nscreen 1\n"
      "  field 3 70 Y 1 member=taxpayerQualifies\n"
      "  field 4 70 Y 1 member=spouseQualifies\n"
      "  field 5 68 A 10\n"
      "  field 6 68 $ 11 member=taxpayerPensions\n"
      "  field 7 68 $ 11 ro member=allowedPensionExclusion\n",
      "form10.frm");
  EXPECT_FALSE(c.ok);
  EXPECT_TRUE(hasError(c.diag, 5,
                       "form 10 field 2 is 'A'; the program binds it to a member for one of "
                       "N$%Z@X"))
      << c.diag.text();
  EXPECT_TRUE(hasError(c.diag, 6,
                       "field 3 names member taxpayerPensions; the program binds it to "
                       "spousePensions"))
      << c.diag.text();
  EXPECT_FALSE(hasError(c.diag, 7, "names member")) << c.diag.text();
}

TEST(FormContract, SupportingFormsWithBinderTablesNameTheirMembers) {
  for (int form : {4, 6, 7, 8, 11}) {
    SCOPED_TRACE(form);
    auto expected = forms::formFieldContract(form);
    auto table = forms::binderTable(form);
    // Equal sizes come first because the loop uses one index for both lists.
    ASSERT_EQ(expected.size(), table.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_FALSE(expected[i].member.empty()) << "field " << i;
      EXPECT_EQ(expected[i].offset, table[i].offset) << "field " << i;
    }
  }
  // Rows of fields name the member of their column; form 11's title members stand on every page.
  EXPECT_EQ(forms::formFieldContract(4)[0].member, "personMark");
  EXPECT_EQ(forms::formFieldContract(4)[13].member, "uiHcWithheld");
  EXPECT_EQ(forms::formFieldContract(4)[13].offset, 332 + 4);
  EXPECT_EQ(forms::formFieldContract(6)[59].member, "rowGain");
  EXPECT_EQ(forms::formFieldContract(8)[8].member, "ownerRowCount");
  EXPECT_EQ(forms::formFieldContract(11)[66].member, "statementTitle");
  EXPECT_EQ(forms::formFieldContract(11)[98].member, "amount");

  // A form 4 source whose second field names the mark is refused there.
  std::string src =
      "form 4\nscreen 1\n  field 3 70 B 1 edit=EE member=personMark\n"
      "  field 5 2 A 25 member=personMark\n";
  auto c = test::compileSource(src, "form04.frm");
  EXPECT_FALSE(c.ok);
  EXPECT_TRUE(hasError(c.diag, 4,
                       "form 4 field 1 names member personMark; the program binds it to "
                       "employerName"))
      << c.diag.text();
  EXPECT_FALSE(hasError(c.diag, 3, "names member")) << c.diag.text();
}

}  // namespace
}  // namespace nj93
