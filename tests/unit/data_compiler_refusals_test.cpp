// Sources the data compiler refuses, each with its file and line: what the painter would misread,
// positions off the screen, and every capacity of the loader's tables and pools.
#include <gtest/gtest.h>

#include "forms/definitions.h"
#include "forms/form_contract.h"
#include "njdc/catalogue.h"
#include "njdc/form_file.h"
#include "support/data_sources.h"

namespace nj93 {
namespace {

using test::compileSource;
using test::hasError;

// Feeds small sources to the data compiler and checks that each one is refused with a message at
// the expected line. A record of source, wanted line and message fragment goes through one helper,
// which compiles the source and inspects the diagnostics. The capacity tests work in pairs: a
// source that fills a table or pool to its last place must compile, and the same source with one
// more entry must be refused at that entry's line. The long sources come from small generators, so
// the wanted line numbers are computed from the header lines plus the entry count. Two tests pass
// the helper by, because their input is several form sources at once or a list of catalogue slots.
struct Refusal {
  std::string source;
  int line;
  std::string fragment;
};

// The file name matters beyond the message: a 'form' line is refused under the default .scr name
// and accepted under a .frm name, so form sources must pass a name of their own.
void expectRefused(const Refusal& r, std::string_view file = "test.scr") {
  // Generated sources run to hundreds of lines, so a failure shows only their first 200
  // characters.
  SCOPED_TRACE(r.source.size() < 200 ? r.source : r.source.substr(0, 200) + "...");
  auto c = compileSource(r.source, file);
  EXPECT_FALSE(c.ok);
  EXPECT_TRUE(hasError(c.diag, r.line, r.fragment)) << "wanted line " << r.line << ": " << r.fragment << "\n"
                                                    << c.diag.text();
  // The assertion has to come before front(), which is undefined on an empty list. It leaves only
  // this helper, so the calling test goes on with its next case.
  ASSERT_FALSE(c.diag.all().empty());
  // rfind with position 0 looks only at the start of the string, so a result of 0 means that the
  // formatted message begins with the file name and a colon.
  EXPECT_EQ(datac::formatDiagnostic(c.diag.all().front()).rfind(std::string(file) + ":", 0), 0u);
}

TEST(DataCompilerRefusals, SourceErrorsNameTheirLine) {
  const Refusal cases[] = {
      {"screen 1\n  text 0 5 \"x\"\n", 2, "row 0 is outside 1-25"},
      {"screen 1\n  text 26 5 \"x\"\n", 2, "row 26 is outside 1-25"},
      {"screen 1\n  text 5 0 \"x\"\n", 2, "column 0 is outside 1-80"},
      {"screen 1\n  field 5 81 A 1\n", 2, "column 81 is outside 1-80"},
      {"screen 1\n  field 5 1 A 128\n", 2, "above 127"},
      {"screen 1\n  field 5 70 A 20\n", 2, "runs past column 80"},
      {"screen 1\n  text 5 75 \"abcdefghij\"\n", 2, "runs past column 80"},
      {"screen 1\n  repeat 30\n    field 1 1 B 1\n  end\n", 3, "row 26 is outside 1-25 (in repetition 26)"},
      {"screen 31\n", 1, "outside 1-30"},
      {"screen 0\n", 1, "outside 1-30"},
      {"screen 3\nscreen 2\n", 2, "ascending order"},
      {"screen 3\nscreen 3\n", 2, "ascending order"},
      {"screen 1\n  text 2 2 \"a@b\"\n", 2, "starts a frame command"},
      {"screen 1\n  frame 2 2 9 60 \"a@b\"\n", 2, "starts a frame command"},
      {"screen 1\n  text 2 2 \"x\"\n  text 3 2 \"a{x80}b\"\n", 3, "would be read as a dictionary code"},
      {"screen 1\n  text 2 2 \"x\"\n  text 3 2 \"{xAF}\"\n", 3, "would be read as a dictionary code"},
      {"screen 1\n  text 2 2 \"x\"\n  item 3 2 \"1 {x7F}\"\n", 3, "would be read as a dictionary code"},
      {"screen 1\n  text 2 2 \"{xF2}\"\n", 2, "starts a run"},
      {"screen 1\n  text 2 2 \"{x00}\"\n", 2, "0x00"},
      {"screen 1\n  text 2 2 \"{xFF}\"\n", 2, "0xFF"},
      {"screen 1\n  text 2 2 \"{3*xFF}\"\n", 2, "a run cannot repeat the byte 0xFF"},
      {"screen 1\n  text 2 2 \"{3*x00}\"\n", 2, "a run cannot repeat the byte 0x00"},
      {"screen 2\n  item 5 5 \"quit\"\n", 2, "capital"},
      {"screen 2\n  item 5 5 \" 1 Go\"\n", 2, "not a blank"},
      {"screen 2\n  item 5 5 \"{3*-}x\"\n", 2, "begins with its selection letter"},
      {"screen 2\n  item 5 5 \"1  One\"\n  item 6 5 \"1  Two\"\n", 3, "taken by the item on line 2"},
      {"screen 2\n  text 3 3 \"x\"\n  frame 4 4 10 10\n", 3, "first text of its screen"},
      {"screen 2\n  repeat 2\n    frame 4 4 10 10\n  end\n", 3, "inside a repeat"},
      {"screen 2\n  frame 10 5 5 20\n", 2, "top row lies above its bottom row"},
      {"screen 2\n  frame 5 5 7 10 \"A long title\"\n", 2, "wider than the frame"},
      {"screen 1\n  text 2 2 \"{foo}\"\n", 2, "unknown character name {foo}"},
      {"screen 1\n  text 2 2 \"a\\qb\"\n", 2, "unknown escape"},
      {"screen 1\n  text 2 2 \"Row {n}\"\n", 2, "only inside a repeat"},
      {"screen 1\n  text 2 2 \"abc\n", 2, "unclosed quoted string"},
      {"screen 1\n  txt 5 5 \"x\"\n", 2, "unknown keyword 'txt'"},
      {"text 5 5 \"x\"\n", 1, "write 'screen N' first"},
      {"screen 1\n  field 5 5 Q 1\n", 2, "TYPE one of"},
      {"screen 1\n  field 5 5 A\n", 2, "TYPE one of"},
      {"screen 1\n  field 5 5 A 3 colour=4\n", 2, "unknown option 'colour'"},
      {"screen 1\n  repeat 2\n    field 5 5 B 1\n", 2, "'repeat' without 'end'"},
      {"screen 1\n  end\n", 2, "'end' without 'repeat'"},
      {"screen 1\n  repeat 256\n  end\n", 2, "from 1 to 255"},
      {"screen 1\n  repeat 255 step=0\n    repeat 255 step=0\n      field 5 5 B 1\n    end\n  end\n", 4,
       "more texts and fields than a block can hold"},
      {"screen 1\n  field 5 5 A 3 support=4\n", 2, "open no supporting form"},
      {"# a screen file\nform 3\n", 2, "'form' belongs to form sources"},
  };
  for (const Refusal& r : cases) expectRefused(r);
}

TEST(DataCompilerRefusals, FormSourceErrors) {
  // The bounds are tried from both sides: support=1 and support=13 lie just outside or beyond
  // forms 3-12, and form 14 is one past the last form. LINE has four characters where a line code
  // may have three.
  const Refusal cases[] = {
      {"form 4\nscreen 1\n  field 5 5 $ 10 support=13\n", 3, "one of forms 3-12"},
      {"form 4\nscreen 1\n  field 5 5 $ 10 support=1\n", 3, "one of forms 3-12"},
      {"form 4\nscreen 1\n  field 5 5 $ 10 support=11 edit=LINE\n", 3, "line code: 3 characters at most"},
      {"form 14\n", 1, "'form N' with N from 1 to 13"},
      {"form 4\nform 5\n", 2, "stands once"},
      {"form 4\nscreen 1\n  field 5 5 A 3 member=first-name\n", 3, "member=NAME"},
  };
  for (const Refusal& r : cases) expectRefused(r, "form.frm");
}

// n lines of the given text, each ended by a line feed.
std::string lines(int n, const std::string& line) {
  std::string out;
  for (int k = 0; k < n; ++k) out += line + "\n";
  return out;
}

// Source lines of the fields the program expects of a form, in field order, each ended by suffix.
std::string contractFields(int form, const std::string& suffix = "") {
  std::string out;
  for (const forms::FormFieldSpec& f : forms::formFieldContract(form)) {
    // The first permitted letter stands for the field; a field whose contract lists no letters is
    // written as 'B'.
    const char letter = f.letters.empty() ? 'B' : f.letters[0];
    // Only 'A' takes its width from the contract. The other widths are merely values the compiler
    // accepts for these letters.
    const int width = letter == 'A' ? f.width : letter == 'I' ? 3 : letter == 'N' ? 10 : 1;
    // Every field sits at row 5, column 5. Overlapping fields are accepted, so the position plays
    // no part in these tests.
    out += "  field 5 5 " + std::string(1, letter) + " " + std::to_string(width) + suffix + "\n";
  }
  return out;
}

// A text of len characters that neither the dictionary nor the run rule shortens.
std::string plain(int len) {
  std::string s;
  // Neighbours always differ, so no run can form: plain(5) gives "QxQxQ".
  for (int k = 0; k < len; ++k) s.push_back(k % 2 == 0 ? 'Q' : 'x');
  return s;
}

TEST(DataCompilerRefusals, TableCapacitiesOfABlock) {
  const std::string field = "  field 5 5 B 1";
  const std::string text = "  text 5 1 \"Qx\"";
  EXPECT_TRUE(compileSource("screen 1\n" + lines(255, field)).ok);
  expectRefused({"screen 1\n" + lines(256, field), 257, "more than 255 fields"});
  EXPECT_TRUE(compileSource("screen 1\n" + lines(255, text)).ok);
  expectRefused({"screen 1\n" + lines(256, text), 257, "more than 255 texts"});
}

TEST(DataCompilerRefusals, TextPoolsCountEveryTextWithItsZeroByte) {
  const std::string full = "  text 5 1 \"" + plain(80) + "\"";  // 81 bytes as loaded
  // Screen file: 108 x 81 + 52 = 8800.
  auto ok = compileSource("screen 1\n" + lines(108, full) + "  text 5 1 \"" + plain(51) + "\"\n");
  EXPECT_TRUE(ok.ok) << ok.diag.text();
  EXPECT_EQ(ok.block.textPoolBytes, forms::kScreenTextPool);
  // One character more makes the last text 53 bytes and the total 8801. Its line is 1 header line
  // + 108 full texts + 1 = 110.
  expectRefused(
      {"screen 1\n" + lines(108, full) + "  text 5 1 \"" + plain(52) + "\"\n", 110, "more than the 8800"});
  // Form: 86 x 81 + 34 = 7000.
  auto form =
      compileSource("form 13\nscreen 1\n" + lines(86, full) + "  text 5 1 \"" + plain(33) + "\"\n", "f.frm");
  EXPECT_TRUE(form.ok) << form.diag.text();
  EXPECT_EQ(form.block.textPoolBytes, forms::kFormTextPool);
  expectRefused({"form 13\nscreen 1\n" + lines(86, full) + "  text 5 1 \"" + plain(34) + "\"\n", 89,
                 "more than the 7000"},
                "f.frm");
}

TEST(DataCompilerRefusals, ScreenFileEditCodesFitTheirHundredBytes) {
  const std::string coded = "  field 5 5 A 9 edit=ABCDEFGHI";  // 10 bytes as loaded
  auto ok = compileSource("screen 1\n" + lines(10, coded));
  EXPECT_TRUE(ok.ok) << ok.diag.text();
  EXPECT_EQ(ok.block.editCodeBytes, 100);
  expectRefused({"screen 1\n" + lines(10, coded) + "  field 6 5 A 1 edit=X\n", 12, "more than the 100"});
}

TEST(DataCompilerRefusals, EachFormKeepsMarksForItsFieldsOnly) {
  for (int form = 1; form <= 12; ++form) {
    SCOPED_TRACE(form);
    const int limit = std::min(forms::kMarksSize[form], forms::kMaxFields);
    const std::string head = "form " + std::to_string(form) + "\nscreen 1\n";
    // The main forms' binder tables refuse these fields anyway; a supporting form takes the fields the
    // program expects of it.
    if (form > 2) {
      auto ok = compileSource(head + contractFields(form), "f.frm");
      EXPECT_TRUE(ok.ok) << ok.diag.text();
    }
    const std::string why = limit < forms::kMaxFields ? "keeps marks for " + std::to_string(limit) + " fields"
                                                      : "more than 255 fields";
    expectRefused({head + lines(limit + 1, "  field 5 5 B 1"), 2 + limit + 1, why}, "f.frm");
  }
}

TEST(DataCompilerRefusals, PackedFormsFitTheirDataRecords) {
  // The fields the program expects of each packed form fill its record exactly; one more field passes it.
  for (int form : {3, 5, 9, 10, 12}) {
    SCOPED_TRACE(form);
    const std::string head = "form " + std::to_string(form) + "\nscreen 1\n";
    const std::string fields = contractFields(form);
    auto c = compileSource(head + fields, "f.frm");
    EXPECT_TRUE(c.ok) << c.diag.text();
    const int count = static_cast<int>(forms::formFieldContract(form).size());
    // A 'B' field takes one byte and needs no even offset, so behind a full record it ends exactly
    // one byte past the size.
    expectRefused({head + fields + "  field 6 5 B 1\n", 2 + count + 1,
                   std::to_string(forms::kDataSize[form]) + "-byte record; this field ends at byte " +
                       std::to_string(forms::kDataSize[form] + 1)},
                  "f.frm");
  }
  // Other fields are refused where the record runs out, even before the fields' letters are told.
  struct Case {
    int form;
    std::vector<std::string> fields;
    int refusedLine;
  };
  const Case cases[] = {
      {10, {"A 12", "I 2"}, 4},  // the integer moves to an even offset: 14 + 2
      {5, {"A 36", "$ 10"}, 4},  // the amount moves to offset 38
      {9, {"A 42", "B 1", "Y 1"}, 5},
      {3, {"B 1", "A 70", "A 48"}, 5},
      {12, std::vector<std::string>(37, "A 70"), 39},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.form);
    std::string src = "form " + std::to_string(k.form) + "\nscreen 1\n";
    for (const std::string& f : k.fields) src += "  field 5 5 " + f + "\n";
    expectRefused({src, k.refusedLine, "-byte record"}, "f.frm");
  }
}

TEST(DataCompilerRefusals, PackedOffsetsFollowTheBindingRule) {
  // 'A' width 3, 'I', 'N', 'Y', 'A' width 2, '$' start at 0, 4, 6, 10, 11, 14.
  const std::pair<char, int> fields[] = {{'A', 3}, {'I', 0}, {'N', 0}, {'Y', 0}, {'A', 2}, {'$', 0}};
  // 'A' of width 3 ends at 4, 'I' adds 2 bytes, 'N' 4, 'Y' 1 and 'A' of width 2 adds 3, which
  // gives 14 for the amount.
  const int starts[] = {0, 4, 6, 10, 11, 14};
  int offset = 0;
  for (size_t k = 0; k < 6; ++k) {
    int start = -1;
    // The returned end is the next field's starting point, so one wrong size or alignment shifts
    // the later starts too. The -1 set before the call exposes a start that was not written.
    offset = datac::packedFieldEnd(offset, fields[k].first, fields[k].second, &start);
    EXPECT_EQ(start, starts[k]) << k;
  }
  EXPECT_EQ(offset, 18);
}

TEST(DataCompilerRefusals, FormsShareTheirEditCodeStore) {
  // The 5 + 36 fields of forms 10 and 12 and 71 fields of form 13, with codes of 48 bytes as loaded,
  // take 5376 bytes; the last field's code fills the store to 5472 or passes it.
  const std::string code = " edit=" + std::string(47, 'C');
  const datac::SourceFile ten{"ten.frm", "form 10\nscreen 1\n" + contractFields(10, code)};
  const datac::SourceFile twelve{"twelve.frm", "form 12\nscreen 1\n" + contractFields(12, code)};
  auto thirteen = [&](int last) {
    return datac::SourceFile{
        "thirteen.frm", "form 13\nscreen 1\n" + lines(71, "  field 5 5 B 1" + code) +
                            "  field 6 5 B 1 edit=" + std::string(static_cast<size_t>(last), 'L') + "\n"};
  };
  std::vector<uint8_t> bytes;
  datac::Diagnostics fits;
  // The sources are handed over with form 13 first. The last code has 95 characters and a zero
  // byte, so 5376 + 96 fills the store exactly.
  EXPECT_TRUE(datac::compileFormFile({thirteen(95), twelve, ten}, bytes, fits)) << fits.text();
  datac::Diagnostics over;
  EXPECT_FALSE(datac::compileFormFile({thirteen(96), twelve, ten}, bytes, over));
  ASSERT_FALSE(over.all().empty());
  EXPECT_EQ(over.all().front().file, "thirteen.frm");
  EXPECT_TRUE(hasError(over, 74, "more than the 5472")) << over.text();
}

TEST(DataCompilerRefusals, CataloguePoolsHoldEveryTextWithItsZeroByte) {
  // The order of these limits must match the choice of text member by pool number in the loop
  // below.
  const int limits[3] = {forms::kLayoutNamePool, forms::kTitlePool, forms::kListTextPool};
  for (int pool = 0; pool < 3; ++pool) {
    SCOPED_TRACE(pool);
    std::vector<datac::CatalogueSlot> slots(10);
    for (size_t k = 0; k < slots.size(); ++k) {
      slots[k].line = static_cast<int>(k) + 1;
      std::string& text = pool == 0 ? slots[k].layoutName : pool == 1 ? slots[k].title : slots[k].listText;
      // Ten texts of a tenth of the pool, each less one for its zero byte, fill the pool exactly.
      // This holds only while the limit is divisible by ten; a remainder would leave room for the
      // eleventh slot.
      text.assign(static_cast<size_t>(limits[pool] / 10 - 1), 'A');
    }
    // The other pools hold only the zero bytes of these slots.
    datac::Diagnostics fits;
    EXPECT_TRUE(datac::checkCataloguePools(slots, "cat", fits)) << fits.text();
    // An empty slot still costs a zero byte in each pool, and that one byte is enough to overflow
    // the full one.
    slots.emplace_back();
    slots.back().line = 11;
    datac::Diagnostics over;
    EXPECT_FALSE(datac::checkCataloguePools(slots, "cat", over));
    EXPECT_TRUE(hasError(over, 11, "more than the " + std::to_string(limits[pool]))) << over.text();
  }
}

}  // namespace
}  // namespace nj93
