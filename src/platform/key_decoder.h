// Turns the bytes a terminal sends for keys into BIOS keystrokes (an ASCII code, or 0 and a scan code).
// Knows the sequences of xterm and its kin, tmux and screen, rxvt and the Linux console: function keys,
// the cursor block, Shift-Tab and the modified forms of these keys; Alt as an Esc prefix or as the
// eighth bit; UTF-8 characters that code page 437 has.  Sequences it does not know are dropped whole,
// never passed on as keys.  It keeps no time: the caller flushes it when no further byte came within
// the Esc delay, and only then does a lone Esc count as the Esc key.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace nj93::platform {

class KeyDecoder {
 public:
  // A sequence of this terminal (from its terminfo entry) that gives key, looked up before the built-in
  // meanings.  Only sequences that start with Esc are taken.
  void addSequence(std::string_view bytes, KeyStroke key);

  // Decodes bytes, appending complete keystrokes to out.  The bytes of a sequence still unfinished at
  // the end are held back for the next call.
  void feed(std::string_view bytes, std::vector<KeyStroke>& out);

  // True while bytes are held back (a lone Esc, or a sequence cut short).
  bool pending() const { return !held_.empty(); }

  // True when what is held back is a lone Esc, which is a key of its own once the delay has passed;
  // anything longer is the start of a sequence or a character that the next bytes finish.
  bool holdsLoneEsc() const { return held_ == "\x1b"; }

  // Ends what is held back, as when no byte follows within the delay: a lone Esc is the Esc key, Esc and
  // a character an Alt key, a cut-off sequence nothing.
  void flush(std::vector<KeyStroke>& out);

 private:
  // One decoding step: the bytes consumed (0: more bytes are needed) and the key they give ({0, 0}
  // for none: the bytes are dropped).
  struct Step {
    size_t used = 0;
    KeyStroke key;
  };
  enum class Kind { Csi, Ss3, LinuxF };
  Step step(std::string_view b, bool atEnd) const;
  Step escape(std::string_view b, bool atEnd) const;
  Step sequence(std::string_view whole, std::string_view params, char final, Kind kind) const;
  void run(bool atEnd, std::vector<KeyStroke>& out);

  std::string held_;
  std::map<std::string, KeyStroke, std::less<>> extra_;
};

// The key an Alt combination with a character gives (Alt-letter, Alt-digit, Alt-minus, Alt-equals), or
// {0, 0} when the PC keyboard has no such key.
KeyStroke altKeyFor(uint8_t ch);

}  // namespace nj93::platform
