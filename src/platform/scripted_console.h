// The console of tests: keystrokes come from a queue filled by a key script, the screen is read back as
// text rows or as cells, bells are counted.  Nothing of the program above it is replaced.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keys.h"

namespace nj93::platform {

// Thrown when the program waits for a key and the script has none left; a test catches it to look at
// the screen the program was waiting on.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("the key script has no more keys") {}
};

class ScriptedConsole : public Console {
 public:
  // clock: moved on by Wait(n) items; may be null when the script has none.
  explicit ScriptedConsole(FixedClock* clock = nullptr) : clock_(clock) {}

  // Appends keys in the key-script form; throws std::invalid_argument on a syntax error.
  void type(std::string_view script);
  void push(KeyStroke key);
  // Runs action when the program next waits for a key, after the keys typed before it were taken: a
  // test can look at or change the screen at that point of the script.
  void then(std::function<void()> action);
  size_t pendingKeys() const { return queue_.size(); }
  // The run is asked to end as the signal asks it: from now on the key wait throws EndRequest (an
  // action given to then can ask it at its point of the script).
  void requestEnd(int signal) { endSignal_ = signal; }

  bool keyWaiting(int timeoutMs) override;
  // Between pieces of work only the keys typed so far count.  The script's keys are typed as a person
  // types them, after seeing the screen: once the program has taken a key, the next one is typed when
  // the program waits for a key again, so that work between (a print run) does not take the keys meant
  // for the screen after it.  A Wait(n) item at the front lets its seconds pass and is taken, and the
  // key after it is typed during the work, so that Wait items place a key after that many polls; an
  // action, or the end of the script, means no key yet (the keys an action types come when the
  // program next waits for a key).
  bool keyPending() override;
  KeyStroke takeKey() override;
  void bell() override { ++bells_; }
  void release() override {
    released_ = true;
    ++releases_;
  }
  void reacquire() override { released_ = false; }

  int bells() const { return bells_; }
  void resetBells() { bells_ = 0; }
  // Whether the terminal is given back now, and how often it was.
  bool released() const { return released_; }
  int releases() const { return releases_; }

  // Row r (1-25) as text, characters as their code-page-437 bytes turned into Latin-1 chars, or
  // columns first..last of it.
  std::string row(int r) const;
  std::string text(int r, int firstCol, int lastCol) const;
  // The attribute of the cell at row r, column c (both counted from 1).
  uint8_t attrAt(int r, int c) const { return at(r - 1, c - 1).attr; }
  uint8_t charAt(int r, int c) const { return at(r - 1, c - 1).ch; }
  // The whole screen, 25 lines joined by newlines.
  std::string screen() const;

 private:
  void runActions();
  // Takes a Wait item at the front of the script, letting its seconds pass; false when there is none.
  bool takeWait();
  std::deque<ScriptItem> queue_;
  FixedClock* clock_;
  int bells_ = 0;
  bool released_ = false;
  int releases_ = 0;
  bool typed_ = true;  // the key at the front has been typed (see keyPending)
  int endSignal_ = 0;  // requestEnd's signal
  void endIfAsked() const {
    if (endSignal_ != 0) throw EndRequest{endSignal_};
  }
};

}  // namespace nj93::platform
