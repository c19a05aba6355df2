// The terminal console over a pipe for its keys and a memory stream for its screen: key decoding with
// the Esc delay, sleeping waits, the notice of a small window, restoring at the end.
#include "platform/terminal_console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/keys.h"
#include "support/ansi_terminal.h"

namespace nj93::platform {
namespace {

// The test plays both sides of a terminal: key bytes go into a pipe whose read end the console
// gets, and the screen bytes it writes land in a memory stream that output() reads back. SetUp
// makes the pipe and stream but no console, so a test calls make() first.
class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(pipe_), 0);
    out_ = open_memstream(&buffer_, &size_);
    ASSERT_NE(out_, nullptr);
  }
  void TearDown() override {
    // The console was given out_ and the read end of the pipe, so it is destroyed while both are
    // still open.
    console_.reset();
    if (out_) std::fclose(out_);
    // The stream may still use the buffer until fclose, and the caller owns the memory afterwards,
    // so it is freed here and not earlier.
    std::free(buffer_);
    for (int fd : pipe_) {
      // An end that was not opened, or that closeInput() has closed, holds -1 and is skipped, so
      // no descriptor is closed twice.
      if (fd >= 0) ::close(fd);
    }
  }
  TerminalConsole& make(int rows = 25, int cols = 80) {
    // The new console is built before the assignment destroys the old one, and both use the same
    // pipe and stream. A reference from an earlier make() must not be used after this.
    console_ = std::make_unique<TerminalConsole>(out_, pipe_[0], "xterm-256color", rows, cols);
    return *console_;
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(pipe_[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // With the one write end closed, reads from the pipe report end of input instead of blocking.
  void closeInput() {
    ::close(pipe_[1]);
    pipe_[1] = -1;
  }
  // What the console wrote since the last call.
  std::string output() {
    // buffer_ and size_ are brought up to date by the flush, and the buffer may have moved, so
    // neither is read before it.
    std::fflush(out_);
    // If the stream held 100 bytes at the last call and holds 130 now, taken_ is 100 and 30 bytes
    // are returned.
    std::string s(buffer_ + taken_, size_ - taken_);
    taken_ = size_;
    return s;
  }
  // Waits up to a second for the key. A failed wait is recorded, but takeKey() is still called,
  // since a helper that returns a value cannot use ASSERT.
  KeyStroke nextKey(TerminalConsole& con) {
    EXPECT_TRUE(con.keyWaiting(1000));
    return con.takeKey();
  }

  int pipe_[2] = {-1, -1};
  std::FILE* out_ = nullptr;
  char* buffer_ = nullptr;
  size_t size_ = 0;
  size_t taken_ = 0;
  std::unique_ptr<TerminalConsole> console_;
};

TEST_F(TerminalConsoleTest, KeysAreDecodedFromTheInput) {
  TerminalConsole& con = make();
  // Three keys arrive in one write, so the decoder has to find where each sequence ends without
  // help from a pause.
  type("\x1bOPa\x1b[1;5F");
  EXPECT_EQ(nextKey(con), extendedKey(scan::kF1));
  EXPECT_EQ(nextKey(con), charKey('a'));
  EXPECT_EQ(nextKey(con), extendedKey(scan::kCtrlEnd));
  // The literal is split because a hex escape takes in the digits after it: written together, the
  // 1 would become part of the escape.
  type(
      "\x1b"
      "1");
  EXPECT_EQ(nextKey(con), extendedKey(scan::kAlt1));
}

TEST_F(TerminalConsoleTest, LoneEscArrivesAfterTheDelay) {
  TerminalConsole& con = make();
  type("\x1b");
  auto start = std::chrono::steady_clock::now();
  // Esc may be the start of a longer sequence, so the key can be reported only when no more bytes
  // have come for the delay.
  ASSERT_TRUE(con.keyWaiting(1000));
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(con.takeKey(), charKey(27));
  EXPECT_GE(waited, std::chrono::milliseconds(TerminalConsole::kEscDelayMs - 1));
  // The wait ended with the delay, not with the timeout.
  EXPECT_LT(waited, std::chrono::milliseconds(900));
}

// The program comes back for keys only after the delay has passed, with the next bytes already
// waiting: a sequence cut short by the read goes on with them; a lone Esc is still the Esc key.
TEST_F(TerminalConsoleTest, HeldBytesMeetTheBytesThatCameWhileTheProgramWasBusy) {
  struct Case {
    const char* what;
    std::string first, later;
    std::vector<KeyStroke> keys;
  };
  const std::vector<Case> cases = {
      {"F10 cut after its parameter", "a\x1b[2", "1~", {extendedKey(scan::kF10)}},
      {"F1 cut after Esc O", "a\x1bO", "P", {extendedKey(scan::kF1)}},
      {"Ctrl-End cut after the semicolon", "a\x1b[1;", "5Fb", {extendedKey(scan::kCtrlEnd), charKey('b')}},
      {"e acute cut in its middle", "a\xc3", "\xa9", {charKey(0x82)}},
      {"lone Esc, then a letter", "a\x1b", "q", {charKey(27), charKey('q')}},
      {"lone Esc, then F10", "a\x1b", "\x1b[21~", {charKey(27), extendedKey(scan::kF10)}},
  };
  for (const Case& c : cases) {
    // The pipe is shared by the cases, but a new console starts each with no bytes held over from
    // the case before.
    TerminalConsole& con = make();
    type(c.first);
    // Taking the leading 'a' makes the console read the pipe before the pause, so the bytes behind
    // it can be held while the program is away.
    EXPECT_EQ(nextKey(con), charKey('a')) << c.what;
    // The console is not called during this sleep, so the delay has run out by the time the later
    // bytes are typed.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * TerminalConsole::kEscDelayMs));
    type(c.later);
    for (KeyStroke k : c.keys) EXPECT_EQ(nextKey(con), k) << c.what;
    // A byte left over from a wrong split would show up here as one more key.
    EXPECT_FALSE(con.keyWaiting(0)) << c.what;
  }
}

TEST_F(TerminalConsoleTest, WaitingSleepsUntilTheTimeout) {
  TerminalConsole& con = make();
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(con.keyWaiting(60));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(59));
  closeInput();  // end of input: still no key, and no hang
  EXPECT_FALSE(con.keyWaiting(20));
  EXPECT_FALSE(con.keyWaiting(0));
}

TEST_F(TerminalConsoleTest, WaitingShowsTheScreenFirst) {
  TerminalConsole& con = make();
  test::AnsiTerminal term(25, 80);
  // The bytes fed here were written by the constructor: the alternate screen is entered before the
  // first wait.
  term.feed(output());
  EXPECT_TRUE(term.alternateScreen());
  con.at(0, 0) = Cell{0xC9, 0x1F};
  con.at(0, 1) = Cell{'A', 0x1F};
  con.cursorRow = 5;
  con.cursorCol = 7;
  // Even a wait of zero milliseconds draws the changed cells before it answers that no key is
  // there.
  EXPECT_FALSE(con.keyWaiting(0));
  term.feed(output());
  ASSERT_TRUE(term.errors().empty()) << term.errors().front();
  // The corner character takes three bytes in UTF-8 and the A one, hence four.
  EXPECT_EQ(term.text(0).substr(0, 4), "\u2554A");
  EXPECT_EQ(term.at(0, 0).rendition, renditionOf(0x1F, 16));
  EXPECT_EQ(term.cursorRow(), 5);
  EXPECT_EQ(term.cursorCol(), 7);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_FALSE(con.keyWaiting(0));
  EXPECT_EQ(output(), "") << "nothing changed, nothing written";
}

TEST_F(TerminalConsoleTest, SmallWindowShowsANoticeAndDropsKeys) {
  TerminalConsole& con = make();
  con.at(0, 0) = Cell{'X', 0x17};
  // One row short of the 25 that the screen needs.
  con.resized(24, 80);
  type("a");
  // The 'a' is read and thrown away while the notice is up; the next key taken below is the 'b'.
  EXPECT_FALSE(con.keyWaiting(100));
  std::string notice = output();
  EXPECT_NE(notice.find("at least 80 columns and 25 rows"), std::string::npos);
  EXPECT_EQ(notice.find('X'), std::string::npos);
  EXPECT_FALSE(con.keyWaiting(0));
  EXPECT_EQ(output(), "") << "the notice is shown once";

  con.resized(30, 100);
  type("b");
  EXPECT_EQ(nextKey(con), charKey('b'));
  // This model starts blank and gets only the output since the notice, so the X can come only from
  // a repaint after the window grew.
  test::AnsiTerminal term(30, 100);
  term.feed(output());
  ASSERT_TRUE(term.errors().empty()) << term.errors().front();
  EXPECT_EQ(term.at(0, 0).ch, U'X');
}

TEST_F(TerminalConsoleTest, BellAndRestore) {
  TerminalConsole& con = make();
  test::AnsiTerminal term(25, 80);
  con.bell();
  con.restore();
  // A second restore must leave the terminal as the first did, as a program may restore explicitly
  // and again on its way out.
  con.restore();
  term.feed(output());
  EXPECT_TRUE(term.errors().empty());
  EXPECT_EQ(term.bells(), 1);
  EXPECT_FALSE(term.alternateScreen());
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_TRUE(term.autoWrap());
}

TEST_F(TerminalConsoleTest, ReleasedForAnotherProgramAndTakenBackWithTheWholeScreen) {
  TerminalConsole& con = make();
  test::AnsiTerminal term(25, 80);
  con.at(0, 0) = Cell{'X', 0x1F};
  // The last column of the last row is where a terminal that wraps can scroll the whole screen.
  con.at(24, 79) = Cell{'Z', 0x4E};
  EXPECT_FALSE(con.keyWaiting(0));
  term.feed(output());
  ASSERT_TRUE(term.alternateScreen());

  con.release();
  term.feed(output());
  EXPECT_FALSE(term.alternateScreen()) << "the shell's screen is back";
  EXPECT_TRUE(term.cursorVisible());
  // The cell buffer can still be changed while the terminal is released; the change shows after
  // reacquire() and present().
  con.at(0, 1) = Cell{'Y', 0x1F};
  con.present();
  con.bell();
  EXPECT_EQ(output(), "") << "nothing is written while another program has the terminal";

  con.reacquire();
  con.present();
  term.feed(output());
  ASSERT_TRUE(term.errors().empty()) << term.errors().front();
  EXPECT_TRUE(term.alternateScreen());
  // Every cell is drawn again, not only the one that changed meanwhile.
  EXPECT_EQ(term.text(0).substr(0, 2), "XY");
  EXPECT_EQ(term.at(24, 79).ch, U'Z');
  EXPECT_EQ(term.at(24, 79).rendition, renditionOf(0x4E, 16));
  con.reacquire();  // taken already: nothing to do
  EXPECT_FALSE(con.keyWaiting(0));
  EXPECT_EQ(output(), "");
}

TEST_F(TerminalConsoleTest, KeyboardFlagsOffTheLinuxConsoleAreTheConsolesOwn) {
  TerminalConsole& con = make();
  // The terminal type is xterm-256color and the input is a pipe, so the flags read back are those
  // set here, not the state of a real keyboard.
  con.setKeyboardFlags(kFlagNumLock | kFlagInsert);
  EXPECT_EQ(con.keyboardFlags(), kFlagNumLock | kFlagInsert);
}

}  // namespace
}  // namespace nj93::platform
