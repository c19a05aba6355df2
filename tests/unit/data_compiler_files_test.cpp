// The catalogue and form file formats, the dumper, and the data files the build compiled and built
// into the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/embedded_data.h"
#include "forms/block_codec.h"
#include "forms/catalogue_line.h"
#include "forms/definitions.h"
#include "njdc/catalogue.h"
#include "njdc/dump.h"
#include "njdc/form_file.h"
#include "support/data_sources.h"

namespace nj93 {
namespace {

using test::hasError;

const char* kTwoSlots =
    "slot 0\n"
    "  layout \"\"\n  title \"Menus\"\n  print N\n  copies 1\n  list \"System menus\"\n"
    "slot 1   # a comment\n"
    "  layout NJ1040\n  title \"NJ-1040 RESIDENT RETURN\"\n  print N\n  copies 1\n"
    "  list \"New Jersey resident income tax return\"\n";

TEST(Catalogue, EachSlotIsALineOfFiveCommaEndedFields) {
  std::vector<uint8_t> bytes;
  datac::Diagnostics diag;
  ASSERT_TRUE(datac::compileCatalogue({"cat", kTwoSlots}, bytes, diag)) << diag.text();
  // A comma ends a field rather than separating two, so one stands after the last field as well,
  // and the empty layout of slot 0 shows as a leading comma. The source comment after slot 1
  // leaves no trace.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            ",Menus,N,1,System menus,\r\n"
            "NJ1040,NJ-1040 RESIDENT RETURN,N,1,New Jersey resident income tax return,\r\n");
  auto slots = datac::decodeCatalogue(bytes);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[1].layoutName, "NJ1040");
  EXPECT_EQ(slots[1].title, "NJ-1040 RESIDENT RETURN");
  EXPECT_EQ(slots[1].printFlag, 'N');
  EXPECT_EQ(slots[1].maxCopies, 1);
  EXPECT_EQ(slots[1].listText, "New Jersey resident income tax return");
}

TEST(Catalogue, ReadingKeepsTheProgramsRules) {
  const std::string text = "A,B,Y, -1,L,\r\nC,D,N,+7,M,\nE,F,N,3,lost";  // the last line has no line feed
  int damaged = -1;
  auto slots = datac::decodeCatalogue(std::vector<uint8_t>(text.begin(), text.end()), &damaged);
  // The unfinished last line is dropped without counting as damaged, hence 0 here but two slots
  // instead of three. The blank before -1, the plus sign and the bare line feed are accepted.
  EXPECT_EQ(damaged, 0);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].maxCopies, 255);  // only the low eight bits are kept
  EXPECT_EQ(slots[0].listText, "L");
  EXPECT_EQ(slots[1].maxCopies, 7);
  EXPECT_EQ(slots[1].listText, "M");
  const std::string dump = datac::dumpCatalogue(std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_NE(dump.find("the last line has no line feed"), std::string::npos) << dump;

  forms::CatalogueLine line;
  // An empty print flag reads as a blank, 300 keeps its low eight bits, 300 - 256 = 44, and text
  // after the fifth comma is passed over.
  ASSERT_TRUE(forms::splitCatalogueLine("X,T,,300,L,ignored", line));
  EXPECT_EQ(line.printFlag, ' ');
  EXPECT_EQ(line.maxCopies, 300 % 256);
  EXPECT_EQ(line.listText, "L");

  // The second line has its line feed but just two commas where five are needed, so it counts as
  // damaged. The result is a line number counted from 1, which leaves 0 free to mean none.
  const std::string shortLine = "A,B,Y,1,L,\nC,D,N\n";
  datac::decodeCatalogue(std::vector<uint8_t>(shortLine.begin(), shortLine.end()), &damaged);
  EXPECT_EQ(damaged, 2);
  EXPECT_NE(datac::dumpCatalogue(std::vector<uint8_t>(shortLine.begin(), shortLine.end()))
                .find("line 2 has fewer than five comma-ended fields"),
            std::string::npos);
}

TEST(Catalogue, SourceErrorsNameTheirLine) {
  const std::string slot0 = "slot 0\n  layout X\n  title T\n  print N\n  copies 1\n  list L\n";  // lines 1-6
  struct Case {
    std::string source;
    int line;
    std::string fragment;
  };
  const Case cases[] = {
      {"slot 1\n", 1, "comes where slot 0 belongs"},
      {slot0 + "slot 2\n", 7, "comes where slot 1 belongs"},
      {"slot 0\n  layout X\n  title T\n  print N\n  copies 1\n", 1, "slot 0 has no list"},
      {"slot 0\n  layout X\n  title \"A, B\"\n", 3, "a comma ends a catalogue field"},
      {"slot 0\n  title \"" + std::string(29, 'T') + "\"\n", 2, "a title of 29 characters"},
      {"slot 0\n  list \"" + std::string(42, 'L') + "\"\n", 2, "a pick-list text of 42 characters"},
      {"slot 0\n  layout NJ1040XYZ\n", 2, "a layout name is a DOS base name"},
      {"slot 0\n  layout nj1040\n", 2, "a layout name is a DOS base name"},
      {"slot 0\n  print X\n", 2, "Y or N"},
      {"slot 0\n  copies 51\n", 2, "from 0 to 50"},
      {slot0 + "slot 1\n  copies 2\n", 8, "exactly one main form"},
      {"slot 0\n  copies 1\n  copies 1\n", 3, "given twice"},
      {"slot 0\n  colour red\n", 2, "unknown key 'colour'"},
      {"  title T\n", 1, "write 'slot N' before its keys"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.source);
    std::vector<uint8_t> bytes;
    datac::Diagnostics diag;
    EXPECT_FALSE(datac::compileCatalogue({"cat", k.source}, bytes, diag));
    EXPECT_TRUE(hasError(diag, k.line, k.fragment)) << diag.text();
  }
  // Form 4 holds one copy per person.
  std::string src;
  for (int k = 0; k <= 4; ++k) {
    src += "slot " + std::to_string(k) + "\n  layout X\n  title T\n  print N\n  copies " +
           (k == 4 ? "3" : "1") + "\n  list L\n";
  }
  std::vector<uint8_t> bytes;
  datac::Diagnostics diag;
  EXPECT_FALSE(datac::compileCatalogue({"cat", src}, bytes, diag));
  EXPECT_TRUE(hasError(diag, 29, "copies 2 at most")) << diag.text();
}

TEST(FormFile, OffsetsLeadToTheBlocksAndMissingFormsAreZero) {
  std::vector<uint8_t> empty;
  datac::Diagnostics none;
  // No sources at all is valid input and gives the header alone, with offset 0 for each form.
  ASSERT_TRUE(datac::compileFormFile({}, empty, none));
  EXPECT_EQ(empty, std::vector<uint8_t>(forms::kFormFileHeaderBytes, 0));

  // Form 10 with the five fields its record packs; form 13, which has no record, with two screens.
  const datac::SourceFile ten{"ten.frm",
                              "form 10\nscreen 1\n  text 3 5 \"PENSION EXCLUSION\"\n  field 5 5 Y 1\n"
                              "  field 6 5 Y 1\n  field 7 5 $ 10\n  field 8 5 $ 10\n  field 9 5 $ 10\n"};
  const datac::SourceFile thirteen{"thirteen.frm",
                                   "form 13\nscreen 1\n  field 5 5 A 20\nscreen 2\n  field 6 5 N 5\n"};
  std::vector<uint8_t> bytes;
  datac::Diagnostics diag;
  // Form 13 is handed over first, so the offsets below show that the blocks are ordered by form
  // number and not by argument.
  ASSERT_TRUE(datac::compileFormFile({thirteen, ten}, bytes, diag)) << diag.text();
  // The header is 13 offsets of four bytes, 52 in all. Index form - 1 is used, so offsets[9]
  // belongs to form 10.
  uint32_t offsets[13];
  ASSERT_TRUE(datac::readFormFileOffsets(bytes, offsets));
  for (int form = 1; form <= 13; ++form) {
    if (form != 10 && form != 13) {
      EXPECT_EQ(offsets[form - 1], 0u) << form;
    }
  }
  // Blocks follow the header in form order.
  EXPECT_EQ(offsets[9], 52u);
  // The span runs on to the end of the file, so parseBlock must stop by itself at the end marker.
  // Its bytesUsed then gives the start of the next block, which proves that form 13 follows form
  // 10 without a gap.
  auto block10 = forms::parseBlock(std::span<const uint8_t>(bytes).subspan(offsets[9]));
  EXPECT_TRUE(block10.endMarker);
  EXPECT_EQ(offsets[12], 52u + block10.bytesUsed);
  auto block13 = forms::parseBlock(std::span<const uint8_t>(bytes).subspan(offsets[12]));
  EXPECT_TRUE(block13.endMarker);
  EXPECT_EQ(offsets[12] + block13.bytesUsed, bytes.size());
  // One screen, one text and five fields make seven items, so index 2 is the first field.
  ASSERT_EQ(block10.items.size(), 7u);
  EXPECT_EQ(block10.items[2].kind, forms::BlockItem::Kind::Field);

  const std::string dump = datac::dumpFormFile(bytes);
  EXPECT_NE(dump.find("form 2: not in this version"), std::string::npos) << dump;
  EXPECT_NE(dump.find("form 10: offset " + std::to_string(offsets[9])), std::string::npos) << dump;
  // A form number restricts the dump to that form. PENSION occurs just in the text of form 10, so
  // its absence shows that form 10 was left out.
  const std::string one = datac::dumpFormFile(bytes, 13);
  EXPECT_EQ(one.find("PENSION"), std::string::npos) << one;
  EXPECT_NE(one.find("screen 2"), std::string::npos) << one;
}

TEST(FormFile, AFormGivenTwiceIsRefused) {
  const datac::SourceFile a{"a.frm", "form 5\nscreen 1\n"};
  const datac::SourceFile b{"b.frm", "# again\nform 5\nscreen 1\n"};
  std::vector<uint8_t> bytes;
  datac::Diagnostics diag;
  EXPECT_FALSE(datac::compileFormFile({a, b}, bytes, diag));
  // The comment in b.frm moves its form line to 2, which shows that the message points into the
  // second file while it names the first.
  EXPECT_TRUE(hasError(diag, 2, "form 5 is also given by a.frm")) << diag.text();
}

TEST(Dump, PrintsScreensTextsAndFields) {
  auto c = test::compileSource(
      "screen 2\n"
      "  frame 4 20 20 61 \" MENU \"\n"
      "  text 6 22 \"Enter the year\" style=menu\n"
      "  item 8 22 \"1  Tax return\"\n"
      "screen 3\n"
      "  field 5 10 A 25 edit=DIR\n"
      "  field 6 10 $ 12 ro hi\n"
      "  field 7 10 B 1\n");
  ASSERT_TRUE(c.ok) << c.diag.text();
  // The frame from column 20 to 61 is 42 wide and its title with both blanks is 6, so the text
  // starts at column 20 + (42 - 6) / 2 = 38. The frame is stored in front of that title in the
  // same text. A word shown as {=word} was stored as a dictionary code.
  EXPECT_EQ(datac::dumpBlock(c.block.bytes),
            "screen 2\n"
            "  text  #0   row 4  col 38 style 3       \"{frame 4 20 20 61} MENU \"\n"
            "  text  #1   row 6  col 22 style 2       \"{=Enter} {=the} {=year}\"\n"
            "  text  #2   row 8  col 22 style 2 menu  \"1  Tax return\"\n"
            "screen 3\n"
            "  field #0   row 5  col 10 A width 25  support 0 edit \"DIR\"\n"
            "  field #1   row 6  col 10 $ width 12  ro hi\n"
            "  field #2   row 7  col 10 B width 1  \n"
            "texts 3, fields 3; end of block after " +
                std::to_string(c.block.bytes.size()) + " bytes\n");
}

TEST(Dump, ReadsDamagedBytesWithoutTrustingThem) {
  const std::vector<uint8_t> truncated = {'-', 1, 5, 10, 0x0A, 'a', 'b'};
  EXPECT_NE(datac::dumpBlock(truncated).find("the bytes end inside a record"), std::string::npos);
  // One input with three kinds of damage: a number above 30, an escape byte cut off from what
  // should follow it, and no end marker. The dump must mention each, so it may not stop at the
  // first.
  const std::vector<uint8_t> noEnd = {'-', 40, 5, 10, 0x0A, 0x93, 0xAF, 0xFF};
  const std::string dump = datac::dumpBlock(noEnd);
  EXPECT_NE(dump.find("above 30"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"{=the}{xAF}\""), std::string::npos) << dump;  // an escape byte with nothing after it
  EXPECT_NE(dump.find("no end marker"), std::string::npos) << dump;
  EXPECT_NE(datac::dumpFormFile(std::vector<uint8_t>(10, 0)).find("shorter than the 52-byte header"),
            std::string::npos);
  // Offsets are stored low byte first, so 200 in the first byte is the offset of form 1, which
  // points outside a file of 52 bytes.
  std::vector<uint8_t> pastEnd(52, 0);
  pastEnd[0] = 200;
  EXPECT_NE(datac::dumpFormFile(pastEnd).find("form 1: offset 200 lies past the end"), std::string::npos);
}

TEST(Dump, ReadersTakeAnyBytes) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(1993);
  const uint8_t likely[] = {'-', '~', 0xFF, 0xF2, 0xAF, '@', 0x0A, 0x0B, 0x00, ',', '\n', '\r', 1, 25, 80};
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 299, so empty input can occur. About a third of the bytes come from
    // likely, because uniform bytes would seldom form record starts, escapes or line ends.
    std::vector<uint8_t> bytes(random() % 300);
    for (uint8_t& b : bytes) {
      b = random() % 3 == 0 ? likely[random() % sizeof likely] : static_cast<uint8_t>(random());
    }
    // Random bytes have no known right answer, so the test asks that the readers return and that
    // the dump still reaches its closing summary.
    EXPECT_NE(datac::dumpBlock(bytes).find("texts "), std::string::npos);
    EXPECT_FALSE(datac::dumpFormFile(bytes).empty());
    datac::dumpCatalogue(bytes);
    EXPECT_FALSE(datac::paintScreens(bytes, {1, static_cast<int>(random() % 32)}).empty());
    // The same bytes as a source: read, maybe refused, never past their end.
    datac::Diagnostics diag;
    datac::BlockSource source;
    std::string text(bytes.begin(), bytes.end());
    if (datac::readBlockSource({"fuzz.scr", "screen 1\n" + text}, datac::SourceKind::ScreenFile, source,
                               diag)) {
      datac::CompiledBlock block;
      datac::compileBlock(source, block, diag);
    }
  }
}

TEST(Dump, SourceReaderTakesAnyArrangementOfItsWords) {
  // Real keywords and options are mixed with broken pieces such as a lone quote, an open brace and
  // numbers that are too large, so that a line can get past its first word before it fails.
  const char* words[] = {
      "screen",      "text",     "item",      "field",       "frame",      "repeat", "end",    "form",
      "1",           "2",        "25",        "80",          "0",          "300",    "A",      "$",
      "ro",          "hi",       "center",    "center:1-80", "style=hot",  "pad=90", "step=3", "support=4",
      "edit=SSN",    "member=x", "\"x{h2}\"", "\"{300*-}\"", "\"{n}\"",    "\"@\"",  "\"{\"",  "\"\\\"",
      "\"{1*xF2}\"", "#",        "\"",        "=",           "title=\"T\""};
  std::mt19937 random(2450);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    int lines = static_cast<int>(random() % 12);
    for (int l = 0; l < lines; ++l) {
      int n = static_cast<int>(random() % 7);
      for (int w = 0; w < n; ++w) text += std::string(words[random() % std::size(words)]) + " ";
      text += "\n";
    }
    // The diagnostics are new for each kind, so a message from the first reading cannot satisfy
    // the test of the second.
    for (auto kind : {datac::SourceKind::ScreenFile, datac::SourceKind::Form}) {
      datac::Diagnostics diag;
      datac::BlockSource source;
      if (datac::readBlockSource({"fuzz.scr", text}, kind, source, diag)) {
        datac::CompiledBlock block;
        if (datac::compileBlock(source, block, diag)) {
          EXPECT_TRUE(forms::parseBlock(block.bytes).endMarker);
        }
      } else {
        EXPECT_TRUE(diag.hasErrors());
      }
    }
  }
}

// --- The data files of this build ---------------------------------------------------------------------

std::span<const uint8_t> shippedFile(const char* name) {
  for (const EmbeddedFile& f : embeddedDataFiles()) {
    // The string_view makes this a comparison of characters and not of pointers. The span refers
    // to the embedded bytes without a copy, and a name that is not found gives an empty span.
    if (std::string_view(f.name) == name) return {f.data, f.size};
  }
  return {};
}

TEST(ShippedData, EveryCompiledFileIsBuiltIntoTheProgram) {
  for (const char* name : {"NJFORMS.S93", "DU93.S93", "NJSCRN1.S93", "NJSCRN2.S93", "NJSCRN3.S93"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(shippedFile(name).empty());
  }
  uint32_t offsets[13];
  ASSERT_TRUE(datac::readFormFileOffsets(shippedFile("DU93.S93"), offsets));
  // Every form has its block, form 13 (never loaded) included, in form order.
  for (int form = 1; form <= 13; ++form) {
    // Strictly rising offsets show three things at once: the blocks stand in form order, no two
    // forms share one, and no form is absent, since an absent form has offset 0. Form 1 has no
    // predecessor and is compared with 0.
    EXPECT_GT(offsets[form - 1], form == 1 ? 0u : offsets[form - 2]) << form;
  }
}

TEST(ShippedData, CatalogueHoldsAllFourteenSlots) {
  auto bytes = shippedFile("NJFORMS.S93");
  auto slots = datac::decodeCatalogue(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // The loop indexes slots and layouts up to 13, so any other count must end the test here.
  ASSERT_EQ(slots.size(), 14u);
  const char* layouts[14] = {"",    "NJ1040",   "NJ1040NR", "NJ1040ES", "NJ2450", "NJA",      "NJB",
                             "NJC", "HOMESTED", "RETEXCL",  "PENEXCL",  "STMT",   "FREEFORM", "INFO"};
  for (int k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(slots[k].layoutName, layouts[k]);
    EXPECT_LE(slots[k].title.size(), static_cast<size_t>(forms::kTitleWidth));
    EXPECT_LE(slots[k].listText.size(), static_cast<size_t>(forms::kListTextWidth));
    EXPECT_TRUE(slots[k].printFlag == 'Y' || slots[k].printFlag == 'N');
  }
  EXPECT_EQ(slots[4].maxCopies, 2);
  EXPECT_EQ(slots[11].maxCopies, 50);
  EXPECT_EQ(slots[13].maxCopies, 0);
  EXPECT_EQ(slots[3].printFlag, 'Y');
}

// The selection letters of the selectable items of screen s.
std::string menuLetters(const forms::ParsedBlock& block, int s) {
  std::string out;
  // No screen has the number -1, so items ahead of the first Screen item belong to none.
  int current = -1;
  for (const auto& item : block.items) {
    if (item.kind == forms::BlockItem::Kind::Screen) current = item.screen;
    // The selection letter is the first character of the text, so "1  Tax return" gives 1. Letters
    // are collected in block order, which lets the caller test the order of the choices too.
    if (current == s && item.isMenuItem() && !item.text.empty()) out.push_back(item.text[0]);
  }
  return out;
}

TEST(ShippedData, MainAndTaxReturnMenusOfferTheProgramsChoices) {
  auto block = forms::parseBlock(shippedFile("NJSCRN1.S93"));
  EXPECT_TRUE(block.endMarker);
  EXPECT_EQ(menuLetters(block, 2), "12456Q");
  EXPECT_EQ(menuLetters(block, 3), "1N23Q");
  // Both menus are windows: their first text draws the frame.
  int current = -1;
  // first holds from the start of a screen to its first text; fields in between are skipped
  // without clearing it. It is handed to paintedChars and decides whether a leading @ counts as a
  // frame.
  bool first = false;
  std::vector<int> framed;
  for (const auto& item : block.items) {
    if (item.kind == forms::BlockItem::Kind::Screen) {
      current = item.screen;
      first = true;
      continue;
    }
    if (item.kind != forms::BlockItem::Kind::Text) continue;
    // The last cell of a text is column + length - 1: ten characters from column 71 end at 80, the
    // edge of the screen. The painted length is used because one stored code can stand for several
    // characters.
    EXPECT_LE(item.column + datac::paintedChars(item.text, first).size() - 1, 80u);
    if (first && !item.text.empty() && item.text[0] == '@') framed.push_back(current);
    first = false;
  }
  for (int s : {2, 3}) EXPECT_NE(std::find(framed.begin(), framed.end(), s), framed.end()) << "screen " << s;
}

}  // namespace
}  // namespace nj93
