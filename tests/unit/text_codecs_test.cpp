// Pure codecs of the screens: the word dictionary, amounts, file names and the block format.
#include <gtest/gtest.h>

#include "forms/block_codec.h"
#include "forms/join_path.h"
#include "screen/dictionary.h"
#include "screen/painter.h"

namespace nj93 {
namespace {

TEST(Dictionary, ExpandsCodesAndLeavesOthersAsThemselves) {
  screen::Dictionary d;
  EXPECT_EQ(d.expandCode(0x93), "the");
  EXPECT_EQ(d.expandCode(5), "worksheet");
  EXPECT_EQ(d.expandCode(0x41), "A");
  EXPECT_EQ(d.expandCode(127), "of");
  EXPECT_EQ(d.expandCode(174), "income");
  // A code can stand for screen characters of code page 437 as well as for words.
  EXPECT_EQ(d.expandCode(143), "\xCD\xCD\x10");
  // The literal is split because C is a hex digit and would be taken into the escape before it.
  EXPECT_EQ(d.expandCode(145),
            "\xCD\xCD\x10"
            "C");
  std::string_view phrase = d.expandCode(28);
  EXPECT_EQ(phrase.size(), 36u);
  // The blank at the end belongs to the phrase and must not be trimmed.
  EXPECT_EQ(phrase.back(), ' ');
  // The buffer is shared: a second expansion replaces the first.
  std::string_view first = d.expandCode(1);
  d.expandCode(2);
  // The view points into the shared buffer, so a caller that needs a word after the next expansion
  // must copy it first.
  EXPECT_EQ(first.substr(0, 8), "Schedule");
}

// The codes lie in two ranges, 1 to 44 and 127 to 174. Just past either range the word is empty;
// expandCode() then gives the character itself, as for 0x41 above.
TEST(Dictionary, EveryCodeOfTheTableHasAWord) {
  for (int c = 1; c <= 44; ++c) EXPECT_FALSE(screen::dictionaryWord(uint8_t(c)).empty()) << c;
  for (int c = 127; c <= 174; ++c) EXPECT_FALSE(screen::dictionaryWord(uint8_t(c)).empty()) << c;
  EXPECT_TRUE(screen::dictionaryWord(45).empty());
  EXPECT_TRUE(screen::dictionaryWord(175).empty());
}

TEST(FormatAmount, PointsSignsAndPadding) {
  struct Case {
    int64_t value;
    int width, decimals;
    const char* shown;
  };
  // The value counts units of the last decimal, so 1234567 with two decimals is 12345.67, padded
  // on the left to the width. No zero stands before the point: -5 is -.05. A number too long for
  // its width is shown whole, as 123456789 in a width of 6.
  const Case cases[] = {
      {1234567, 10, 2, "  12345.67"},
      {-5, 10, 2, "      -.05"},
      {45, 5, 2, "  .45"},
      {123400, 10, 2, "   1234.00"},
      {-1200, 10, 2, "    -12.00"},
      {42, 6, 0, "    42"},
      {123456789, 6, 2, "1234567.89"},
      {-2147483648LL, 4, 0, "-2147483648"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(screen::formatAmount(c.value, c.width, c.decimals), c.shown) << c.value;
}

TEST(JoinPath, SeparatorOnlyAfterLongDirectoriesAndNoSpaces) {
  EXPECT_EQ(forms::joinPath("C:\\", "NAME", ".EXT"), "C:\\NAME.EXT");
  EXPECT_EQ(forms::joinPath("B:", "NAME", ".EXT"), "B:NAME.EXT");
  EXPECT_EQ(forms::joinPath("C:\\DU93", "NAME", ".EXT"), "C:\\DU93\\NAME.EXT");
  EXPECT_EQ(forms::joinPath("C:\\DU93   ", "SMITH   ", ".NJ3"), "C:\\DU93\\SMITH.NJ3");
  EXPECT_EQ(forms::joinPath(" C:\\ ", "TAX     ", ".LDT"), "C:\\TAX.LDT");
}

TEST(BlockCodec, ReadsWhatItWrites) {
  using forms::BlockItem;
  std::vector<BlockItem> items(5);
  items[0].kind = BlockItem::Kind::Screen;
  items[0].screen = 2;
  items[1].kind = BlockItem::Kind::Text;
  items[1].row = 5;
  items[1].column = 30;
  items[1].typeByte = 0x2B;  // menu item, style 2
  items[1].text = "1 Tax return";
  items[2].kind = BlockItem::Kind::Field;
  items[2].row = 7;
  items[2].column = 10;
  items[2].typeByte = 0x05;
  items[2].widthByte = 0x8A;
  items[3] = items[2];
  items[3].hasSupportByte = true;
  // Form 0 with a support byte is not the same as no support byte, so the flag has to survive the
  // round trip apart from the number.
  items[3].supportForm = 0;
  items[4] = items[2];
  items[4].hasSupportByte = true;
  items[4].supportForm = 11;
  items[4].editCode = "SSN";
  auto bytes = forms::encodeBlock(items);
  auto parsed = forms::parseBlock(bytes);
  EXPECT_TRUE(parsed.endMarker);
  EXPECT_FALSE(parsed.truncated);
  // The items are indexed below, so a wrong count must stop the test here.
  ASSERT_EQ(parsed.items.size(), 5u);
  EXPECT_EQ(parsed.items[0].screen, 2);
  EXPECT_TRUE(parsed.items[1].isMenuItem());
  EXPECT_EQ(parsed.items[1].text, "1 Tax return");
  EXPECT_FALSE(parsed.items[2].hasSupportByte);
  EXPECT_TRUE(parsed.items[3].hasSupportByte);
  EXPECT_TRUE(parsed.items[3].editCode.empty());
  EXPECT_EQ(parsed.items[4].supportForm, 11);
  EXPECT_EQ(parsed.items[4].editCode, "SSN");
  // Without '~' the block ends at the end of the bytes with every record kept; a cut record is told.
  auto open = forms::encodeBlock(items, false);
  EXPECT_EQ(forms::parseBlock(open).items.size(), 5u);
  EXPECT_FALSE(forms::parseBlock(open).endMarker);
  // No end mark follows the last record here, so the byte taken off belongs to item 4, which is
  // now cut.
  open.pop_back();
  EXPECT_TRUE(forms::parseBlock(open).truncated);
}

}  // namespace
}  // namespace nj93
