/*
 * Drives the Video object of a simulated machine and checks what arrives in the scripted console's
 * cells, cursor and mode: frames, block save and restore, text writes, window clearing, the clock
 * and the mode set-up. Each test works on its own machine, so no screen contents or cursor
 * position carry over. Rows and columns given to Video and to charAt, attrAt and text count from
 * 1, while at() and cells() count from 0.
 */
#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace nj93 {
namespace {

class VideoTest : public ::testing::Test {
 protected:
  test::TestMachine m;
  // v and con refer into m, so m has to stay declared before them: members are initialised in
  // declaration order.
  screen::Video& v = m.s().video;
  platform::ScriptedConsole& con = m.con();
};

TEST_F(VideoTest, DoubleFrameBytesAndInside) {
  v.drawDoubleFrame(5, 10, 8, 30);
  EXPECT_EQ(con.charAt(5, 10), 0xC9);
  for (int c = 11; c <= 29; ++c) EXPECT_EQ(con.charAt(5, c), 0xCD) << c;
  EXPECT_EQ(con.charAt(5, 30), 0xBB);
  for (int r = 6; r <= 7; ++r) {
    EXPECT_EQ(con.charAt(r, 10), 0xBA);
    EXPECT_EQ(con.charAt(r, 30), 0xBA);
    EXPECT_EQ(con.charAt(r, 20), ' ');
    EXPECT_EQ(con.attrAt(r, 20), v.colours.menuColour);
  }
  EXPECT_EQ(con.charAt(8, 10), 0xC8);
  EXPECT_EQ(con.charAt(8, 20), 0xCD);
  EXPECT_EQ(con.charAt(8, 30), 0xBC);
  EXPECT_EQ(con.attrAt(8, 30), v.colours.frameColour);
}

TEST_F(VideoTest, SavingTheWholeScreenTakes4000BytesAndRestoresEveryCell) {
  // The two periods share no factor, so a character and attribute pair repeats only after 251 *
  // 127 = 31877 cells; a cell restored to the wrong place cannot match by chance.
  for (int i = 0; i < platform::kScreenCells; ++i)
    con.cells()[i] = platform::Cell{uint8_t(i % 251), uint8_t(i % 127)};
  auto before = con.cells();
  std::vector<uint8_t> buffer(4000 + 8, 0xEE);
  v.saveRect(1, 1, 25, 80, buffer.data());
  EXPECT_EQ(buffer[4000], 0xEE);  // nothing written past 4,000 bytes
  v.setCursor(7, 9);
  con.cells().fill(platform::Cell{' ', 0});
  v.restoreRect(1, 1, 25, 80, buffer.data());
  EXPECT_EQ(con.cells(), before);
  EXPECT_EQ(v.readCursor().row, 7);
  EXPECT_EQ(v.readCursor().col, 9);

  // A single cell takes two bytes, character first. Row 3, column 4 is index 2 * 80 + 3 = 163, and
  // the third byte shows an overrun.
  uint8_t cell[3] = {0, 0, 0xEE};
  v.saveRect(3, 4, 3, 4, cell);
  EXPECT_EQ(cell[0], before[2 * 80 + 3].ch);
  EXPECT_EQ(cell[1], before[2 * 80 + 3].attr);
  EXPECT_EQ(cell[2], 0xEE);
}

TEST_F(VideoTest, WritesLeaveTheCursorOnTheLastCellAndClearOnlyTheirWindow) {
  v.attr = 0x1E;
  v.writeText(3, 5, "ABC");
  EXPECT_EQ(con.text(3, 5, 7), "ABC");
  EXPECT_EQ(v.readCursor().col, 7);
  v.writeChar(4, 80, 'Z');
  EXPECT_EQ(v.readCursor().row, 4);
  EXPECT_EQ(v.readCursor().col, 80);

  con.cells().fill(platform::Cell{'x', 0x07});
  v.attr = 0x30;
  v.clearWindow(0, 24, 1, 24, 53);
  for (int c = 1; c <= 53; ++c) EXPECT_EQ(con.attrAt(24, c), 0x30);
  EXPECT_EQ(con.text(24, 1, 53), std::string(53, ' '));
  EXPECT_EQ(con.charAt(24, 54), 'x');
  EXPECT_EQ(con.charAt(23, 1), 'x');
  EXPECT_EQ(con.charAt(25, 1), 'x');
}

TEST_F(VideoTest, ClockPaintsOncePerMinuteInsideACursorGuard) {
  v.visibleStart = 6;
  v.visibleEnd = 7;
  v.hideCursor();
  v.setCursor(10, 20);
  v.showClock();
  EXPECT_EQ(con.text(1, 66, 79), "04/10/94 09:30");
  EXPECT_EQ(con.attrAt(1, 66), v.colours.emphasisColour);
  EXPECT_FALSE(con.cursorVisible());  // hidden stays hidden
  EXPECT_EQ(v.readCursor().row, 10);
  EXPECT_EQ(v.readCursor().col, 20);

  // Spoils the clock's first cell, row 1 column 66 counted from 1, so that a repaint would show.
  con.at(0, 65).ch = '#';
  m.clock.advanceSeconds(20);  // 09:30:20, the same minute
  v.showClock();
  EXPECT_EQ(con.charAt(1, 66), '#');

  v.showCursor();
  m.clock.advanceSeconds(60);
  v.showClock();
  EXPECT_EQ(con.text(1, 66, 79), "04/10/94 09:31");
  EXPECT_TRUE(con.cursorVisible());  // shown stays shown
  EXPECT_EQ(v.readCursor().col, 20);
}

TEST_F(VideoTest, SetUpSwitchesOtherModesToColourText) {
  con.videoMode = 1;
  v.setUp();
  EXPECT_EQ(con.videoMode, 3);
  for (int mode : {2, 3, 7}) {
    con.videoMode = static_cast<uint8_t>(mode);
    v.setUp();
    EXPECT_EQ(con.videoMode, mode);
  }
  con.egaPresent = false;
  con.videoMode = 7;
  v.setUp();
  EXPECT_EQ(v.segment, 0xB000);
  EXPECT_FALSE(v.snowAvoidance);
  con.videoMode = 3;
  v.setUp();
  EXPECT_EQ(v.segment, 0xB800);
  EXPECT_TRUE(v.snowAvoidance);
}

}  // namespace
}  // namespace nj93

namespace nj93 {
namespace {

TEST(VideoBounds, AFramePastTheScreenIsDrawnOnlyWhereTheScreenIs) {
  test::TestMachine m;
  screen::Video& v = m.s().video;
  v.drawDoubleFrame(20, 70, 40, 99);  // rows and columns beyond 25 and 80
  EXPECT_EQ(m.con().charAt(20, 70), 0xC9);
  // The bottom edge would fall on row 40, so row 25 still shows the frame's left side and not a
  // corner.
  EXPECT_EQ(m.con().charAt(25, 70), 0xBA);
  EXPECT_EQ(m.con().attrAt(25, 75), v.colours.menuColour);
}

}  // namespace
}  // namespace nj93
