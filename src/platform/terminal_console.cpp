#include "platform/terminal_console.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/key_decoder.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_guard.h"
#include "platform/terminal_painter.h"

namespace nj93::platform {

namespace {

using Clock = std::chrono::steady_clock;

TermCaps capsFor(const std::string& type) {
  if (auto caps = loadTermCaps(type)) return std::move(*caps);
  return ansiTermCaps();
}

// The modes of a full-screen program: raw (no line editing, no signals from keys, no flow control),
// no echo, CR not turned into NL, all eight bits.
termios rawModes(termios t) {
  t.c_iflag &=
      ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | BRKINT | PARMRK | ISTRIP | INPCK);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

}  // namespace

struct TerminalConsole::Impl {
  Impl(std::FILE* o, int in, const std::string& type, bool own)
      : out(o), inFd(in), owner(own), painter(capsFor(type)) {
    for (const auto& [seq, key] : painter.caps().keys) decoder.addSequence(seq, key);
  }

  std::FILE* out;
  int inFd;
  bool owner;
  TerminalPainter painter;
  KeyDecoder decoder;
  std::deque<KeyStroke> keys;
  std::vector<KeyStroke> decoded;
  std::string bytes;
  Clock::time_point heldSince{};
  int rows = kScreenRows;
  int cols = kScreenCols;
  bool noticeShown = false;
  bool inputClosed = false;
  bool linuxConsole = false;
  bool restored = false;
  int wake[2] = {-1, -1};
  termios saved{};

  bool tooSmall() const { return rows < kScreenRows || cols < kScreenCols; }

  void write(const std::string& b) {
    if (b.empty() || restored) return;
    std::fwrite(b.data(), 1, b.size(), out);
    std::fflush(out);
  }

  // The window's size from the terminal; an unknown size is taken as large enough.
  void querySize() {
    winsize ws{};
    if (::ioctl(fileno(out), TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      setSize(ws.ws_row, ws.ws_col);
    } else {
      setSize(kScreenRows, kScreenCols);
    }
  }

  void setSize(int r, int c) {
    rows = r;
    cols = c;
    painter.invalidate();
    noticeShown = false;
  }

  // True when the window changed size since the last look.
  bool handleResize() {
    if (!owner || !terminal_guard::takeResize()) return false;
    char drain[64];
    while (::read(wake[0], drain, sizeof drain) > 0) {
    }
    querySize();
    return true;
  }

  // Keys typed while the screen cannot be seen are dropped, so that none acts on a screen the user
  // never saw.
  bool deliverable() {
    if (tooSmall()) keys.clear();
    return !keys.empty();
  }

  void takeDecoded() {
    for (const KeyStroke& k : decoded) keys.push_back(k);
    decoded.clear();
  }

  void hangUp() {
    inputClosed = true;
    // The terminal is gone: the run ends as the hang-up signal ends it, also where it is ignored.
    if (owner) terminal_guard::requestEnd(SIGHUP);
  }

  // Ends the run when a signal asked for it or the terminal went away.
  void endIfAsked() const {
    if (!owner) return;
    if (const int sig = terminal_guard::endRequested(); sig != 0) throw EndRequest{sig};
  }

  // Waits until input arrives, the window changes size, a held-back sequence has waited out the Esc
  // delay, or the deadline passes; decodes what came.
  void readInput(Clock::time_point deadline) {
    Clock::time_point now = Clock::now();
    Clock::time_point until = deadline;
    if (decoder.pending()) {
      Clock::time_point expiry = heldSince + std::chrono::milliseconds(kEscDelayMs);
      const bool expired = expiry <= now;
      // A lone Esc is the Esc key once the delay has passed, whatever came after it.  A sequence cut
      // short by a read is not ended while its next bytes are already waiting (the program was busy
      // when they came): they are read first.
      if (expired && (decoder.holdsLoneEsc() || !inputWaiting())) {
        decoder.flush(decoded);
        takeDecoded();
        return;
      }
      until = std::min(until, expiry);
    }
    auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    pollfd fds[2];
    nfds_t n = 0;
    int inIndex = -1;
    if (inFd >= 0 && !inputClosed) {
      inIndex = static_cast<int>(n);
      fds[n++] = pollfd{inFd, POLLIN, 0};
    }
    if (wake[0] >= 0) fds[n++] = pollfd{wake[0], POLLIN, 0};  // a size change wakes the wait
    int ready = ::poll(fds, n, static_cast<int>(std::max<decltype(waitMs)>(waitMs, 0)));
    if (ready <= 0) return;  // timed out or interrupted: the caller looks again
    if (inIndex >= 0 && fds[inIndex].revents != 0) {
      char buf[256];
      ssize_t got = ::read(inFd, buf, sizeof buf);
      if (got > 0) {
        decoder.feed(std::string_view(buf, static_cast<size_t>(got)), decoded);
        heldSince = Clock::now();
        takeDecoded();
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        hangUp();
      }
    }
  }

  // True when a byte can be read from the input without waiting.
  bool inputWaiting() const {
    if (inFd < 0 || inputClosed) return false;
    pollfd fd{inFd, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && fd.revents != 0;
  }

  // Raw modes, the guard that gives the terminal back on every way out, the size watch and the
  // program's screen modes; the next present draws every cell.  When the wake pipe of the size watch
  // cannot be made: false, with the terminal left alone unless goWithoutPipe (size changes then go
  // unnoticed).
  bool takeOver(bool goWithoutPipe) {
    bool piped = true;
    if (owner) {
      piped = ::pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0;
      if (!piped) {
        wake[0] = wake[1] = -1;
        if (!goWithoutPipe) return false;
      }
      terminal_guard::arm(inFd, saved, fileno(out), painter.leaveBytes());
      if (piped) terminal_guard::watchResize(wake[1]);
      termios raw = rawModes(saved);
      ::tcsetattr(inFd, TCSANOW, &raw);
      querySize();
    }
    restored = false;
    painter.invalidate();
    noticeShown = false;
    write(painter.enterBytes());
    return piped;
  }

  bool isLinuxConsole() const {
    char leds = 0;
    return ::ioctl(inFd, KDGKBLED, &leds) == 0;
  }
};

TerminalConsole::TerminalConsole() {
  const char* type = std::getenv("TERM");
  impl_ = std::make_unique<Impl>(stdout, STDIN_FILENO, type ? type : "", true);
  Impl& m = *impl_;
  if (::tcgetattr(STDIN_FILENO, &m.saved) != 0) throw std::runtime_error("standard input is not a terminal");
  m.linuxConsole = m.isLinuxConsole();
  if (!m.takeOver(false)) throw std::runtime_error("cannot create a pipe");
}

TerminalConsole::TerminalConsole(std::FILE* out, int inFd, const std::string& termType, int rows, int cols)
    : impl_(std::make_unique<Impl>(out, inFd, termType, false)) {
  impl_->rows = rows;
  impl_->cols = cols;
  impl_->write(impl_->painter.enterBytes());
}

TerminalConsole::~TerminalConsole() {
  restore();
}

void TerminalConsole::restore() {
  Impl& m = *impl_;
  if (m.restored) return;
  if (m.owner) {
    terminal_guard::stopWatchingResize();
    terminal_guard::restoreNow();
    for (int& fd : m.wake) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  } else {
    m.write(m.painter.leaveBytes());
  }
  m.restored = true;
}

void TerminalConsole::release() {
  restore();
}

void TerminalConsole::reacquire() {
  Impl& m = *impl_;
  if (!m.restored) return;
  m.takeOver(true);
}

void TerminalConsole::resized(int rows, int cols) {
  impl_->setSize(rows, cols);
}

void TerminalConsole::present() {
  Impl& m = *impl_;
  if (m.restored) return;
  m.bytes.clear();
  if (m.tooSmall()) {
    if (m.noticeShown) return;
    m.painter.tooSmall(m.rows, m.cols, m.bytes);
    m.noticeShown = true;
  } else {
    m.painter.update(cells_, cursorRow, cursorCol, cursorVisible(), m.rows, m.cols, m.bytes);
  }
  m.write(m.bytes);
}

bool TerminalConsole::keyWaiting(int timeoutMs) {
  Impl& m = *impl_;
  m.endIfAsked();
  if (m.handleResize()) present();
  if (m.deliverable()) return true;
  present();
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::clamp(timeoutMs, 0, 1000));
  for (;;) {
    m.readInput(deadline);
    m.endIfAsked();
    if (m.handleResize()) present();
    if (m.deliverable()) return true;
    if (Clock::now() >= deadline) return false;
  }
}

KeyStroke TerminalConsole::takeKey() {
  while (!keyWaiting(1000)) {
  }
  KeyStroke k = impl_->keys.front();
  impl_->keys.pop_front();
  return k;
}

void TerminalConsole::bell() {
  present();
  Impl& m = *impl_;
  m.bytes.clear();
  m.painter.bell(m.bytes);
  m.write(m.bytes);
}

uint8_t TerminalConsole::keyboardFlags() {
  Impl& m = *impl_;
  if (!m.linuxConsole) return keyboardFlags_;
  uint8_t flags = keyboardFlags_;
  char leds = 0;
  if (::ioctl(m.inFd, KDGKBLED, &leds) == 0) {
    flags &= static_cast<uint8_t>(~(kFlagScrollLock | kFlagNumLock | kFlagCapsLock));
    if (leds & LED_SCR) flags |= kFlagScrollLock;
    if (leds & LED_NUM) flags |= kFlagNumLock;
    if (leds & LED_CAP) flags |= kFlagCapsLock;
  }
  char shift = 6;  // TIOCLINUX subcode 6: the shift state
  if (::ioctl(m.inFd, TIOCLINUX, &shift) == 0) {
    flags &= static_cast<uint8_t>(~(kFlagLeftShift | kFlagRightShift | kFlagCtrl | kFlagAlt));
    if (shift & (1 << KG_SHIFTR)) flags |= kFlagRightShift;
    if (shift & ((1 << KG_SHIFT) | (1 << KG_SHIFTL))) flags |= kFlagLeftShift;
    if (shift & ((1 << KG_CTRL) | (1 << KG_CTRLL) | (1 << KG_CTRLR))) flags |= kFlagCtrl;
    if (shift & (1 << KG_ALT)) flags |= kFlagAlt;
  }
  return flags;
}

void TerminalConsole::setKeyboardFlags(uint8_t flags) {
  Impl& m = *impl_;
  keyboardFlags_ = flags;
  if (!m.linuxConsole) return;
  // On the Linux console the lock keys are the console's own: set them there too.
  char current = 0;
  if (::ioctl(m.inFd, KDGKBLED, &current) != 0) return;
  char wanted = static_cast<char>(
      (current & ~(LED_SCR | LED_NUM | LED_CAP)) | ((flags & kFlagScrollLock) ? LED_SCR : 0) |
      ((flags & kFlagNumLock) ? LED_NUM : 0) | ((flags & kFlagCapsLock) ? LED_CAP : 0));
  if (wanted != current)
    ::ioctl(m.inFd, KDSKBLED, static_cast<unsigned long>(static_cast<unsigned char>(wanted)));
}

}  // namespace nj93::platform
