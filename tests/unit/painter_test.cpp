/*
 * Checks what the painter puts on the screen, both characters and colour attributes. The first
 * test only asks for the text of hand-made field definitions and loads no form. The screen tests
 * share a fixture that writes a small form file and loads it as form 0; they bind value buffers
 * where fields need them, paint one screen and read the console back. Rows and columns count from
 * 1, and a range read back includes both ends.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/bytes.h"
#include "core/text.h"
#include "screen/keycodes.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

using namespace test::block;

TEST(PainterFormats, EveryTypeLetterAndEditCode) {
  test::TestMachine m;
  struct Case {
    char letter;
    int width;
    const char* editCode;
    int64_t number;      // for the numeric letters
    const char* stored;  // for 'A', 'B', 'Y'
    const char* shown;
  };
  // Zero differs by letter: '$', 'X' and 'N' go blank, 'Z' and '@' show 0.00, 'I' shows
  // underscores. Amounts are held in hundredths, so 1234567 shows as 12345.67, while 'X' drops the
  // cents without rounding and 12399 becomes 123.
  const Case cases[] = {
      {'A', 11, "SSN", 0, "           ", "___-__-____"},
      {'A', 8, "MDY", 0, "        ", "__/__/__"},
      {'A', 8, "DT1", 0, "        ", "__/__/__"},
      {'A', 12, "PH", 0, "            ", "___-___-____"},
      {'A', 10, "EID", 0, "          ", "__-_______"},
      {'A', 11, "SSN", 0, "123456789  ", "123456789  "},  // separators only into empty values
      {'A', 6, "", 0, " AB   ", " AB___"},
      {'A', 6, "SSNX", 0, "      ", "______"},  // the edit code must match exactly
      {'B', 1, "", 0, "X", "X"},
      {'Y', 1, "", 0, "N", "N"},
      {'$', 10, "", 1234567, nullptr, "  12345.67"},
      {'$', 10, "", -5, nullptr, "      -.05"},
      {'$', 10, "", 0, nullptr, "          "},
      {'%', 6, "", 2500, nullptr, " 25.00"},
      {'Z', 8, "", 0, nullptr, "    0.00"},
      {'@', 8, "", 0, nullptr, "    0.00"},
      {'Z', 8, "", 105, nullptr, "    1.05"},
      {'X', 6, "", 12399, nullptr, "  123."},
      {'X', 6, "", -12399, nullptr, " -123."},
      {'X', 6, "", 0, nullptr, "      "},
      {'I', 3, "", 0, nullptr, "___"},
      {'I', 3, "", 7, nullptr, "  7"},
      {'I', 3, "", -7, nullptr, " -7"},
      {'N', 5, "", 0, nullptr, "     "},
      {'N', 5, "", -42, nullptr, "  -42"},
      {'$', 4, "", 123456, nullptr, "1234.56"},  // wider than the field: not cut
  };
  for (const Case& c : cases) {
    // Zeroed anew for each case, because the copy below leaves out the terminating zero of the
    // stored text.
    uint8_t value[64] = {};
    forms::FieldDefinition f;
    f.kind = static_cast<uint8_t>(forms::entryKindOf(c.letter));
    f.width = static_cast<uint8_t>(c.width);
    f.editCode = *c.editCode ? c.editCode : nullptr;
    f.value = value;
    if (c.stored) {
      std::memcpy(value, c.stored, std::strlen(c.stored));
    } else if (c.letter == 'I') {
      // 'I' values are stored in two bytes, those of the other numeric letters in four.
      putI16(value, static_cast<int32_t>(c.number));
    } else {
      putI32(value, c.number);
    }
    EXPECT_EQ(m.s().painter.fieldText(1, 1, f), c.shown) << c.letter << " " << c.width << " " << c.number;
  }
}

class PainterScreens : public ::testing::Test {
 protected:
  test::TestMachine m;
  Session& s = m.s();

  // The file must be written and named as current before form 0 is loaded. A failed ASSERT in here
  // ends only this helper, not the calling test.
  void load(const std::vector<forms::BlockItem>& items, const char* file = "NJSCRN1.S93") {
    m.writeProgramFile(file, bytes(items));
    ASSERT_TRUE(m.dos.changeDirectory("C:\\DU93"));
    s.forms.currentScreenFile = file;
    s.forms.forceScreenReload();
    ASSERT_TRUE(s.forms.loadForm(0));
  }
};

TEST_F(PainterScreens, TextsExpandRunsCodesAndFramesAndColourHotLetters) {
  load({startScreen(1), text(1, 30, "HEADER"), startScreen(5), text(2, 5, "@,03,10,06,40"),
        text(4, 12, "Enter \x93 \xF2\x05=end"), item(5, 12, "Yes", 0), text(5, 20, "\xAF\x05", 3)});
  setFixedText(s.options.headerCode, 5, "12345");
  const auto& cs = s.video.colours;
  s.painter.paintScreen(0, 1, true);
  EXPECT_EQ(m.con().text(1, 1, 10), "DU93 12345");
  EXPECT_EQ(m.con().attrAt(1, 1), cs.emphasisColour);
  EXPECT_EQ(m.con().text(1, 30, 35), "HEADER");
  s.painter.paintScreen(0, 5, true);
  // The corners of the double frame stand where the command says, rows 3 and 6 and columns 10 and
  // 40, not at 2,5 where its text item is placed.
  EXPECT_EQ(m.con().charAt(3, 10), 0xC9);
  EXPECT_EQ(m.con().charAt(6, 40), 0xBC);
  // The code 0x93 expands to "the", and 0xF2 with count 5 and '=' to five equals signs, so columns
  // 12 to 27 hold 16 characters and "nd" follows.
  EXPECT_EQ(m.con().text(4, 12, 27), "Enter the =====e");
  EXPECT_EQ(m.con().text(4, 28, 29), "nd");
  EXPECT_EQ(m.con().attrAt(4, 12), cs.textColour);
  EXPECT_EQ(m.con().attrAt(5, 12), cs.hotLetterColour);  // first letter of a selectable item
  EXPECT_EQ(m.con().attrAt(5, 13), cs.menuColour);       // the rest in menu colour, whatever the style
  EXPECT_EQ(m.con().text(5, 20, 28), "worksheet");
  EXPECT_EQ(m.con().attrAt(5, 20), cs.hotLetterColour);
}

TEST_F(PainterScreens, TheTitleAfterAFrameCommandTakesTheFrameColour) {
  load({startScreen(2), text(3, 20, "@,03,10,06,40 TITLE ", 2), text(4, 12, "Inside", 2)});
  auto& cs = s.video.colours;
  cs.frameColour = 0x3E;  // apart from the menu and hot-letter colours
  s.painter.paintScreen(0, 2, true);
  EXPECT_EQ(m.con().charAt(3, 10), 0xC9);
  EXPECT_EQ(m.con().text(3, 20, 26), " TITLE ");
  // The blank after the command belongs to the title, so column 20 is that blank and column 21 the
  // T.
  EXPECT_EQ(m.con().attrAt(3, 21), cs.frameColour);
  EXPECT_EQ(m.con().attrAt(4, 12), cs.menuColour);  // the next text takes its own style again
}

TEST_F(PainterScreens, FieldsShowMarksAndTheirColour) {
  load(
      {startScreen(3), field(5, 20, '$', 8), field(6, 20, '$', 8, "", 0, false, true), field(7, 20, 'B', 1)});
  uint8_t a[4] = {}, b[4] = {}, c[2] = {'Y', 0};
  putI32(a, 1000);
  s.forms.bindHolder(0, a, 4);
  s.forms.bindHolder(1, b, 4);
  s.forms.bindHolder(2, c, 2);
  // Marks use the same field index as the holders and show three columns left of the field, at 20
  // - 3 = 17: 3 as '*', 0x81 as 'O', an unset mark as a blank.
  s.forms.marks()[0] = 3;
  s.forms.marks()[1] = 0x81;
  s.painter.paintFields(0, 3);
  const auto& cs = s.video.colours;
  EXPECT_EQ(m.con().charAt(5, 17), '*');
  EXPECT_EQ(m.con().charAt(6, 17), 'O');
  EXPECT_EQ(m.con().attrAt(6, 17), cs.emphasisColour);
  EXPECT_EQ(m.con().charAt(7, 17), ' ');
  EXPECT_EQ(m.con().text(5, 20, 27), "   10.00");
  EXPECT_EQ(m.con().attrAt(5, 20), cs.fieldColour);
  EXPECT_EQ(m.con().attrAt(6, 20), cs.hotLetterColour);
  EXPECT_EQ(m.con().charAt(7, 20), 'Y');
}

TEST_F(PainterScreens, CopyPickListTextsShowAsStoredInTheMainScreenFile) {
  load({startScreen(12), field(5, 20, 'A', 6)});
  char holder[7] = "      ";
  s.forms.bindHolder(0, holder, sizeof holder);
  s.painter.paintFields(0, 12);
  EXPECT_EQ(m.con().text(5, 20, 25), "      ");
  // The screen number, field and blank value stay the same; only the file name changes, and now
  // the blanks turn into underscores.
  load({startScreen(12), field(5, 20, 'A', 6)}, "NJSCRN2.S93");
  s.forms.bindHolder(0, holder, sizeof holder);
  s.painter.paintFields(0, 12);
  EXPECT_EQ(m.con().text(5, 20, 25), "______");
}

// Ten keys of eight columns fill row 25, two columns for the key name and six for the label. Key
// 10 starts at 9 * 8 + 1 = 73 and is shown as F0.
TEST(PainterKeyBar, EightColumnsPerKey) {
  test::TestMachine m;
  Session& s = m.s();
  s.keys.clearKeyAssignments();
  s.keys.setLabel(1, 1);
  s.keys.setLabel(10, 4);
  s.painter.paintKeyBar();
  EXPECT_EQ(m.con().text(25, 1, 16), "F1 Help F2      ");
  EXPECT_EQ(m.con().text(25, 73, 80), "F0Return");
  EXPECT_EQ(m.con().attrAt(25, 1), s.video.colours.statusColour);
  EXPECT_EQ(m.con().attrAt(25, 3), s.video.colours.keyLabelColour);
}

}  // namespace
}  // namespace nj93
