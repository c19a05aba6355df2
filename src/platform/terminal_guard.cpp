#include "platform/terminal_guard.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <unistd.h>

namespace nj93::platform::terminal_guard {

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Everything the handlers touch is prepared beforehand and fixed in size.
char gLeave[512];
size_t gLeaveLength = 0;
int gTtyFd = -1;
int gOutFd = -1;
termios gSaved{};
volatile sig_atomic_t gArmed = 0;
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gEndSignal = 0;
volatile int gWakeFd = -1;
bool gInstalled = false;
std::terminate_handler gPreviousTerminate = nullptr;

// Async-signal-safe: write and tcsetattr only.
void giveBack() {
  if (!gArmed) return;
  // Cleared before the writing starts, so that a fatal signal arriving midway, or atExit after
  // restoreNow, does not restore again.
  gArmed = 0;
  size_t done = 0;
  // A short write goes on from done; an error other than EINTR ends the loop, yet the modes are
  // still set back.
  while (done < gLeaveLength) {
    ssize_t n = ::write(gOutFd, gLeave + done, gLeaveLength - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::tcsetattr(gTtyFd, TCSANOW, &gSaved);
}

void onFatalSignal(int sig) {
  int savedErrno = errno;
  giveBack();
  errno = savedErrno;
  // The handler was installed with SA_RESETHAND and SA_NODEFER: this ends the process as the signal
  // would have.
  ::raise(sig);
}

void wake() {
  if (gWakeFd >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(gWakeFd, &b, 1);
  }
}

// Asked to end: recorded for the key wait.  Asked again while the program is ending: the terminal is
// given back and the signal's default action ends the process now.
void onEndSignal(int sig) {
  int savedErrno = errno;
  if (gEndSignal != 0) {
    giveBack();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
  }
  gEndSignal = sig;
  wake();
  errno = savedErrno;
}

void onResize(int) {
  int savedErrno = errno;
  gResized = 1;
  wake();
  errno = savedErrno;
}

void onTerminate() {
  giveBack();
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

void atExit() {
  giveBack();
}

void install() {
  if (gInstalled) return;
  gInstalled = true;
  auto handle = [](int sig, void (*handler)(int), int flags) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;  // kept ignored
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    ::sigaction(sig, &sa, nullptr);
  };
  for (int sig : kFaultSignals) handle(sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
  // The end signals interrupt the key wait's poll; the other calls they interrupt go on.
  for (int sig : kEndSignals) handle(sig, onEndSignal, SA_RESTART);
  gPreviousTerminate = std::set_terminate(onTerminate);
  std::atexit(atExit);
}

}  // namespace

void arm(int ttyFd, const termios& saved, int outFd, const std::string& leave) {
  install();
  // Disarmed while the fields change: a signal in between must not use a half-filled set.
  gArmed = 0;
  gLeaveLength = leave.size() < sizeof gLeave ? leave.size() : sizeof gLeave;
  std::memcpy(gLeave, leave.data(), gLeaveLength);
  gTtyFd = ttyFd;
  gOutFd = outFd;
  gSaved = saved;
  gArmed = 1;
}

void restoreNow() {
  giveBack();
}

void watchResize(int wakeFd) {
  gWakeFd = wakeFd;
  struct sigaction sa {};
  sa.sa_handler = onResize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &sa, nullptr);
}

void stopWatchingResize() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGWINCH, &sa, nullptr);
  gWakeFd = -1;
}

int endRequested() {
  return gEndSignal;
}

void requestEnd(int signal) {
  if (gEndSignal == 0) gEndSignal = signal;
}

bool takeResize() {
  if (!gResized) return false;
  // Several changes before this call count as one.
  gResized = 0;
  return true;
}

}  // namespace nj93::platform::terminal_guard
