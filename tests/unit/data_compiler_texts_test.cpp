// The data compiler's texts and fields, read back with the program's block reader.
#include <gtest/gtest.h>

#include "njdc/dump.h"
#include "njdc/text_encoder.h"
#include "support/data_sources.h"

namespace nj93 {
namespace {

using test::compileSource;

// The loader's rowAndStyle of a text record: the row, 0x20 for a menu item, style 1-3 times 64.
uint8_t rowAndStyle(const forms::BlockItem& t) {
  // Values outside 1-3 leave the two style bits clear, as plain text has them.
  uint8_t h = t.styleValue();
  // Rows up to 25 stay below 0x20, so the parts never overlap: row 5 as a menu item in style 2
  // gives 5 + 32 + 128 = 0xA5.
  return static_cast<uint8_t>(t.row + (t.isMenuItem() ? 0x20 : 0) + (h >= 1 && h <= 3 ? h * 64 : 0));
}

TEST(DataCompilerTexts, TextsAndItemsKeepPositionStyleAndMenuBit) {
  auto c = compileSource(
      "screen 2  main menu  style=menu\n"
      "  text 3 10 \"Plain\" style=text\n"
      "  text 4 10 \"Window text\"\n"
      "  item 5 12 \"1  Tax return\" style=menu\n"
      "  item 6 12 \"Q  Quit\" style=hot\n"
      "  text 7 11 \"Bright\" style=emphasis\n");
  ASSERT_TRUE(c.ok) << c.diag.text();
  // The screen line is an item of its own in the parsed block, ahead of its five texts.
  ASSERT_EQ(c.parsed.items.size(), 6u);
  EXPECT_EQ(c.parsed.items[0].kind, forms::BlockItem::Kind::Screen);
  EXPECT_EQ(c.parsed.items[0].screen, 2);
  auto t = c.texts();
  ASSERT_EQ(t.size(), 5u);
  struct Want {
    int row, column;
    bool menu;
    uint8_t rowAndStyle;
  };
  // The text without a style of its own gets style 2 here, the same as style=menu; style=text
  // gives 0, emphasis 1 and hot 3.
  const Want want[] = {{3, 10, false, 3},
                       {4, 10, false, 4 + 0x80},
                       {5, 12, true, 0xA5},
                       {6, 12, true, 6 + 0x20 + 0xC0},
                       {7, 11, false, 7 + 0x40}};
  for (size_t k = 0; k < t.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t[k]->row, want[k].row);
    EXPECT_EQ(t[k]->column, want[k].column);
    EXPECT_EQ(t[k]->isMenuItem(), want[k].menu);
    EXPECT_EQ(rowAndStyle(*t[k]), want[k].rowAndStyle);
  }
  // Items are stored as written: "Tax" has a dictionary code, but a menu item is drawn unexpanded.
  EXPECT_EQ(t[2]->text, "1  Tax return");
  EXPECT_EQ(t[3]->text, "Q  Quit");
}

TEST(DataCompilerTexts, DictionaryCompressesPlainTextsAndExpandsBackToTheSource) {
  const char* sentences[] = {
      "Enter the amount of tax withheld",
      "Total INCOME from all sources",
      "Schedule B worksheet: interest and dividends",
      "Paperwork Reduction Act Notice, see instructions",
      "If you are filing a joint return, enter your spouse's name",
      "Other retirement income exclusion (see line 26)",
  };
  for (const char* s : sentences) {
    SCOPED_TRACE(s);
    // A filler text takes first place on the screen, so the sentence is the second text and is
    // read back at index 1.
    auto c = compileSource(std::string("screen 1\n  text 2 1 \"x\"\n  text 5 1 \"") + s + "\"\n");
    ASSERT_TRUE(c.ok) << c.diag.text();
    const std::string& bytes = c.texts()[1]->text;
    // Without this check the test would also pass if nothing were compressed, since an unchanged
    // text reads back correctly too.
    EXPECT_LT(bytes.size(), std::string(s).size());
    EXPECT_EQ(datac::paintedChars(bytes, false), s);
  }
}

TEST(DataCompilerTexts, DictionaryTakesTheLongestWordAndOnlyWhenItSaves) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  // A word behind the escape byte costs two bytes, the others one. The longest match wins, so
  // "return" becomes a single word of two bytes.
  const Case cases[] = {
      {"the", "\x93"},
      {"worksheet", "\xAF\x05"},                             // codes 1-44 take the escape byte
      {"return", "\xAF\x22"},                                // not "re" + "turn"
      {"Paperwork Reduction Act Notice, see ", "\xAF\x1C"},  // the 36-character phrase
      {"income", "\xAE"},
      {"\xCD\xCD\x10*", "\x90"},  // line pointer with its mark
      {"Qz Qz", "Qz Qz"},         // no word: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(datac::applyDictionary(c.text), c.bytes);
  }
}

TEST(DataCompilerTexts, FrameCommandIsTheFirstTextWithItsTitleCentredInTheTopBorder) {
  auto c = compileSource(
      "screen 2\n"
      "  frame 4 20 20 61 \" MAIN MENU \"\n"
      "  item 11 29 \"1  Tax return\"\n");
  ASSERT_TRUE(c.ok) << c.diag.text();
  auto t = c.texts();
  ASSERT_EQ(t.size(), 2u);
  // The command takes top, left, bottom and right as two digits each, in the order of the source
  // line, and the title follows with no separator.
  EXPECT_EQ(t[0]->text, "@T04L20B20R61 MAIN MENU ");
  EXPECT_EQ(t[0]->row, 4);
  // The frame is 42 columns wide and the title 11 characters long; the spare 31 halve to 15,
  // rounded down, which gives column 35.
  EXPECT_EQ(t[0]->column, 20 + (42 - 11) / 2);
  EXPECT_EQ(t[0]->styleValue(), 3);
  EXPECT_EQ(datac::renderText(t[0]->text, true), "{frame 4 20 20 61} MAIN MENU ");

  auto bare = compileSource("screen 6\n  frame 9 10 13 70\n");
  ASSERT_TRUE(bare.ok) << bare.diag.text();
  EXPECT_EQ(bare.texts()[0]->text, "@T09L10B13R70");
  // With no title to centre, the text's column is the frame's left edge.
  EXPECT_EQ(bare.texts()[0]->column, 10);
}

TEST(DataCompilerTexts, RunsAreWrittenAsCountAndCharacter) {
  struct Case {
    const char* source;  // the text's quoted content
    bool menu;
    std::string bytes;
  };
  // A run is the byte 0xF2, the count and the character: 40 is 0x28. When adding cases, mind that
  // a C++ hex escape swallows every hex digit after it, so a letter from a to f directly behind
  // one needs a split literal.
  const Case cases[] = {
      {"{40*h2}", false, "\xF2\x28\xCD"},
      {"Name{10*.}", false, "Name\xF2\x0A."},
      {"Name..........", false, "Name\xF2\x0A."},  // four or more equal characters become a run
      {"Go...", false, "Go..."},                   // three stay as they are
      {"the......", false, "\x93\xF2\x06."},
      {"{1*x82}t{1*xF2}", false, "\xF2\x01\x82t\xF2\x01\xF2"},  // bytes the painter would misread
      {"1  Go..........", true, "1  Go.........."},             // items get no automatic runs
      {"1  Total{5* }", true, "1  Total\xF2\x05 "},             // but may hold written ones
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.source);
    auto c = compileSource(std::string("screen 1\n  text 2 1 \"x\"\n  ") + (k.menu ? "item" : "text") +
                           " 5 1 \"" + k.source + "\"\n");
    ASSERT_TRUE(c.ok) << c.diag.text();
    EXPECT_EQ(c.texts()[1]->text, k.bytes);
  }
}

TEST(DataCompilerTexts, RunsNeverCountMoreThan254) {
  // 300 is split into 254 (0xFE) and 46 (0x2E). Stopping at 254 keeps the count byte from becoming
  // 0xFF, which a text may not contain.
  EXPECT_EQ(datac::compressPlainChars(std::string(300, '-')), "\xF2\xFE-\xF2\x2E-");
  EXPECT_EQ(datac::compressPlainChars(std::string(254, ' ')), "\xF2\xFE ");
}

TEST(DataCompilerTexts, NamedAndHexCharactersAndEscapes) {
  auto c = compileSource(
      "screen 1\n"
      "  text 2 1 \"{tl2}{h2}{tr2} {tick} {xDB} \\\"q\\\" \\{x\\} back\\\\slash\"\n");
  ASSERT_TRUE(c.ok) << c.diag.text();
  // Two layers of escapes are at work: the C++ literal leaves \"q\" and \{x\} in the source, and
  // the data compiler turns these into plain quotes and braces.
  EXPECT_EQ(datac::paintedChars(c.texts()[0]->text, true), "\xC9\xCD\xBB \xFB \xDB \"q\" {x} back\\slash");
}

TEST(DataCompilerTexts, CentreAndPadPlaceTexts) {
  auto c = compileSource(
      "screen 2\n"
      "  text 3 center \"ABCD\"\n"
      "  text 4 center:21-60 \"ABCD\"\n"
      "  item 5 30 \"1  Go\" pad=10\n");
  ASSERT_TRUE(c.ok) << c.diag.text();
  auto t = c.texts();
  // Four characters leave 76 of 80 columns, half of them in front: 1 + 38 = 39. The range 21-60
  // leaves 36 of 40, so 21 + 18 gives the same column.
  EXPECT_EQ(t[0]->column, 39);
  EXPECT_EQ(t[1]->column, 39);
  // The five padding blanks stay single characters although four equal ones would become a run in
  // a plain text, because items get no automatic runs.
  EXPECT_EQ(t[2]->text, "1  Go     ");
}

TEST(DataCompilerFields, FieldsKeepKindFlagsWidthSupportAndEditCode) {
  // Form 13 has no binder table and no packed record, so any fields will do.
  auto c = compileSource(
      "form 13\n"
      "screen 1\n"
      "  field 6 20 A 30 edit=SSN\n"
      "  field 7 20 $ 12 ro hi\n"
      "  field 8 20 Y 1 support=0\n"
      "  field 9 20 B 1\n"
      "  field 10 20 X 9 support=11 edit=L12\n"
      "  field 11 20 @ 0\n"
      "  field 12 4 I 77 ro\n",
      "form13.frm");
  ASSERT_TRUE(c.ok) << c.diag.text();
  auto f = c.fields();
  ASSERT_EQ(f.size(), 7u);
  struct Want {
    char letter;
    int row;
    uint8_t typeByte, widthByte;
    bool hasSupport;
    int support;
    const char* edit;
  };
  // The type byte holds the kind, with 0x10 added by hi; ro sets the top bit of the width byte
  // instead, which is free because widths end at 127. Either option, support= or edit=, brings the
  // supporting-form byte, so the first field has one with the value 0.
  const Want want[] = {
      {'A', 6, 0x00, 30, true, 0, "SSN"},       {'$', 7, 0x15, 0x80 | 12, false, 0, ""},
      {'Y', 8, 0x02, 1, true, 0, ""},           {'B', 9, 0x01, 1, false, 0, ""},
      {'X', 10, 0x09, 9, true, 11, "L12"},      {'@', 11, 0x08, 0, false, 0, ""},
      {'I', 12, 0x03, 0x80 | 77, false, 0, ""},
  };
  for (size_t k = 0; k < f.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(forms::entryLetter(f[k]->entryKind()), want[k].letter);
    EXPECT_EQ(f[k]->row, want[k].row);
    // The last field starts at column 4 because its 77 positions then end exactly at column 80.
    EXPECT_EQ(f[k]->column, k == 6 ? 4 : 20);
    EXPECT_EQ(f[k]->typeByte, want[k].typeByte);
    EXPECT_EQ(f[k]->widthByte, want[k].widthByte);
    EXPECT_EQ(f[k]->hasSupportByte, want[k].hasSupport);
    EXPECT_EQ(f[k]->supportForm, want[k].support);
    EXPECT_EQ(f[k]->editCode, want[k].edit);
  }
  // Three records carry the supporting-form byte; each keeps its code and a zero byte.
  EXPECT_EQ(c.block.editCodeBytes, 4 + 1 + 4);
}

TEST(DataCompilerFields, RepeatCopiesLinesRowsApartWithTheRepetitionNumber) {
  auto c = compileSource(
      "screen 8\n"
      "  field 3 10 A 30\n"
      "  repeat 3 step=2\n"
      "    field 5 3 B 1\n"
      "    text 5 10 \"Row {n}\"\n"
      "    repeat 2\n"
      "      field 5 20 A 8\n"
      "    end\n"
      "  end\n");
  ASSERT_TRUE(c.ok) << c.diag.text();
  auto f = c.fields();
  // One field stands before the repeat, and each of the three repetitions adds one 'B' and two 'A'
  // fields.
  ASSERT_EQ(f.size(), 1u + 3 * 3);
  // The outer repetitions start at rows 5, 7 and 9; the inner repeat has no step and moves down
  // one row, so the first gives 5, 5, 6.
  const int rows[] = {3, 5, 5, 6, 7, 7, 8, 9, 9, 10};
  for (size_t k = 0; k < f.size(); ++k) EXPECT_EQ(f[k]->row, rows[k]) << k;
  auto t = c.texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0]->text, "Row 1");
  EXPECT_EQ(t[2]->text, "Row 3");
  EXPECT_EQ(t[2]->row, 9);
}

TEST(DataCompilerFields, ScreensCountTextsAndFieldsAcrossTheBlock) {
  auto c = compileSource(
      "screen 1\n  text 1 12 \" \"\n"
      "screen 2\n  item 5 5 \"1  One\"\n  field 6 5 A 8\n"
      "screen 29\n  field 4 5 A 40\n");
  ASSERT_TRUE(c.ok) << c.diag.text();
  EXPECT_EQ(c.block.textCount, 2);
  EXPECT_EQ(c.block.fieldCount, 2);
  EXPECT_TRUE(c.parsed.endMarker);
  // The reader must consume the whole block, leaving no bytes behind the end marker.
  EXPECT_EQ(c.parsed.bytesUsed, c.block.bytes.size());
  // The single blank takes 2 bytes and "1  One" takes 7, zero bytes included.
  EXPECT_EQ(c.block.textPoolBytes, 2 + 7);
  // Three screens, two texts and two fields make seven items in source order, so screen 29 is at
  // index 5, just before the last field.
  ASSERT_EQ(c.parsed.items.size(), 7u);
  EXPECT_EQ(c.parsed.items[5].screen, 29);
}

}  // namespace
}  // namespace nj93
