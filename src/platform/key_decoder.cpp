#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/keys.h"

namespace nj93::platform {

namespace {

constexpr char kEscChar = '\x1b';
constexpr size_t kMaxSequence = 32;  // longer "sequences" are noise and are dropped

// Keys of the cursor block and the function keys, before modifiers are applied.
enum class Base { None, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1 };

// Modifier bits as xterm encodes them in a parameter (value - 1).
constexpr int kModShift = 1;
constexpr int kModAlt = 2;
constexpr int kModCtrl = 4;

struct Unmodified {
  uint8_t plain, ctrl;  // scan codes; 0 where the PC keyboard's BIOS gives no key
};

Unmodified scansOf(Base b) {
  switch (b) {
    case Base::Up:
      return {scan::kUp, 0};
    case Base::Down:
      return {scan::kDown, 0};
    case Base::Left:
      return {scan::kLeft, 115};
    case Base::Right:
      return {scan::kRight, 116};
    case Base::Home:
      return {scan::kHome, 119};
    case Base::End:
      return {scan::kEnd, scan::kCtrlEnd};
    case Base::PgUp:
      return {scan::kPgUp, 132};
    case Base::PgDn:
      return {scan::kPgDn, 118};
    case Base::Ins:
      return {scan::kIns, 0};
    case Base::Del:
      return {scan::kDel, 0};
    default:
      return {0, 0};
  }
}

// The keystroke of a key with modifiers, taken in the BIOS's order: Alt first, then Ctrl, then Shift.
// fn is 1-10 for a function key, else 0.
KeyStroke modifiedKey(Base b, int fn, int mods) {
  if (b == Base::F1) {
    if (fn < 1 || fn > 10) return {};
    uint8_t n = static_cast<uint8_t>(fn);
    if (mods & kModAlt) return extendedKey(static_cast<uint8_t>(103 + n));   // Alt-F1 104
    if (mods & kModCtrl) return extendedKey(static_cast<uint8_t>(93 + n));   // Ctrl-F1 94
    if (mods & kModShift) return extendedKey(static_cast<uint8_t>(83 + n));  // Shift-F1 84
    return extendedKey(static_cast<uint8_t>(scan::kF1 - 1 + n));
  }
  Unmodified s = scansOf(b);
  if (s.plain == 0 || (mods & kModAlt)) return {};
  if (mods & kModCtrl) return s.ctrl ? extendedKey(s.ctrl) : KeyStroke{};
  return extendedKey(s.plain);  // Shift leaves the cursor keys as they are
}

// Numbers of a parameter string "1;5" (empty fields are 0); false when it holds anything but digits
// and semicolons (private markers of reports, sub-parameters).
bool parseParams(std::string_view params, int* values, int& count) {
  count = 0;
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 9999) return false;
      any = true;
    } else if (c == ';') {
      if (count == 3) return false;
      values[count++] = value;
      value = 0;
      any = true;
    } else {
      return false;
    }
  }
  if (any) {
    if (count == 3) return false;
    values[count++] = value;
  }
  return true;
}

Base tildeKey(int code, int& fn) {
  fn = 0;
  switch (code) {
    case 1:
    case 7:
      return Base::Home;
    case 2:
      return Base::Ins;
    case 3:
      return Base::Del;
    case 4:
    case 8:
      return Base::End;
    case 5:
      return Base::PgUp;
    case 6:
      return Base::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      fn = code - 10;
      return Base::F1;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      fn = code - 11;
      return Base::F1;
    default:
      return Base::None;
  }
}

Base letterKey(char final, int& fn) {
  fn = 0;
  switch (final) {
    case 'A':
      return Base::Up;
    case 'B':
      return Base::Down;
    case 'C':
      return Base::Right;
    case 'D':
      return Base::Left;
    case 'H':
      return Base::Home;
    case 'F':
      return Base::End;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      fn = final - 'P' + 1;
      return Base::F1;
    default:
      return Base::None;
  }
}

// The characters of a numeric keypad in application mode (Esc O j ... Esc O y).
uint8_t keypadChar(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<uint8_t>('0' + (final - 'p'));
  switch (final) {
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return 0;
  }
}

KeyStroke controlKey(uint8_t b) {
  switch (b) {
    case 0x00:
      return extendedKey(3);  // Ctrl-@
    case 0x08:
    case 0x7F:
      return charKey(8);
    case 0x0A:
    case 0x0D:
      return charKey(13);
    default:
      return charKey(b);
  }
}

}  // namespace

KeyStroke altKeyFor(uint8_t ch) {
  if (uint8_t s = altLetterScan(static_cast<char>(ch))) return extendedKey(s);
  if (ch >= '1' && ch <= '9') return extendedKey(static_cast<uint8_t>(scan::kAlt1 + (ch - '1')));
  if (ch == '0') return extendedKey(static_cast<uint8_t>(scan::kAlt1 + 9));
  if (ch == '-') return extendedKey(static_cast<uint8_t>(scan::kAlt1 + 10));
  if (ch == '=') return extendedKey(scan::kAltEquals);
  return {};
}

void KeyDecoder::addSequence(std::string_view bytes, KeyStroke key) {
  if (bytes.size() >= 2 && bytes[0] == kEscChar) extra_[std::string(bytes)] = key;
}

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyStroke>& out) {
  held_.append(bytes);
  run(false, out);
}

void KeyDecoder::flush(std::vector<KeyStroke>& out) {
  run(true, out);
}

void KeyDecoder::run(bool atEnd, std::vector<KeyStroke>& out) {
  size_t pos = 0;
  while (pos < held_.size()) {
    Step s = step(std::string_view(held_).substr(pos), atEnd);
    if (s.used == 0) break;
    if (s.key != KeyStroke{}) out.push_back(s.key);
    pos += s.used;
  }
  held_.erase(0, pos);
}

KeyDecoder::Step KeyDecoder::step(std::string_view b, bool atEnd) const {
  auto c = static_cast<uint8_t>(b[0]);
  if (c == 0x1B) return escape(b, atEnd);
  if (c < 0x80) return Step{1, c < 0x20 || c == 0x7F ? controlKey(c) : charKey(c)};

  // UTF-8: a character of code page 437 gives its byte, any other character nothing.  A byte that does
  // not start a valid UTF-8 character is an 8-bit meta key: Alt and the character of its low 7 bits.
  Step meta{1, altKeyFor(c & 0x7F)};
  size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (len == 0) return meta;
  char32_t u = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < len; ++i) {
    if (i >= b.size()) return atEnd ? meta : Step{};
    auto t = static_cast<uint8_t>(b[i]);
    if ((t & 0xC0) != 0x80) return meta;
    u = (u << 6) | (t & 0x3F);
  }
  bool valid = len == 2 || (len == 3 && u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) ||
               (len == 4 && u >= 0x10000 && u <= 0x10FFFF);
  if (!valid) return meta;
  std::optional<uint8_t> ch = unicodeToCp437(u);
  return Step{len, ch ? charKey(*ch) : KeyStroke{}};
}

KeyDecoder::Step KeyDecoder::escape(std::string_view b, bool atEnd) const {
  const KeyStroke esc = charKey(27);
  if (b.size() == 1) return atEnd ? Step{1, esc} : Step{};
  auto c = static_cast<uint8_t>(b[1]);
  if (c != '[' && c != 'O') {
    // Esc before another Esc, a control character or a non-ASCII byte is a key of its own.
    if (c < 0x20 || c >= 0x7F) return Step{1, esc};
    return Step{2, altKeyFor(c)};
  }
  const bool ss3 = c == 'O';
  // The Linux console's F1-F5: Esc [ [ A ... Esc [ [ E.
  if (!ss3 && b.size() >= 3 && b[2] == '[') {
    if (b.size() < 4) return atEnd ? Step{3, {}} : Step{};
    return Step{4, sequence(b.substr(0, 4), {}, b[3], Kind::LinuxF).key};
  }
  size_t k = 2;
  while (k < b.size() && b[k] >= 0x30 && b[k] <= 0x3F) ++k;
  const size_t paramsEnd = k;
  // rxvt ends Shift-modified keys with '$', which is otherwise an intermediate byte.
  const bool rxvtShift = !ss3 && k > 2 && k < b.size() && b[k] == '$';
  while (!rxvtShift && k < b.size() && b[k] >= 0x20 && b[k] <= 0x2F) ++k;
  if (k == b.size()) {
    if (k >= kMaxSequence) return Step{k, {}};
    if (!atEnd) return Step{};
    // Cut short: Esc O alone is Alt-O (typed with Shift); anything longer is dropped.
    return Step{k, ss3 && k == 2 ? altKeyFor('O') : KeyStroke{}};
  }
  auto f = static_cast<uint8_t>(b[k]);
  if (rxvtShift || (f >= 0x40 && f <= 0x7E)) {
    // Intermediate bytes, or a length no key sends: dropped.
    if (k != paramsEnd || k >= kMaxSequence) return Step{k + 1, {}};
    return Step{k + 1, sequence(b.substr(0, k + 1), b.substr(2, paramsEnd - 2), static_cast<char>(f),
                                ss3 ? Kind::Ss3 : Kind::Csi)
                           .key};
  }
  // A byte that cannot continue a sequence ends it: what came before is dropped and the byte is read
  // anew.  Esc O before such a byte was Alt-O.
  return Step{k, ss3 && k == 2 ? altKeyFor('O') : KeyStroke{}};
}

KeyDecoder::Step KeyDecoder::sequence(std::string_view whole, std::string_view params, char final,
                                      Kind kind) const {
  if (auto it = extra_.find(whole); it != extra_.end()) return Step{whole.size(), it->second};
  Step none{whole.size(), {}};
  if (kind == Kind::LinuxF) {
    if (final < 'A' || final > 'E') return none;
    return Step{whole.size(), extendedKey(static_cast<uint8_t>(scan::kF1 + (final - 'A')))};
  }
  int v[3] = {0, 0, 0};
  int n = 0;
  if (!parseParams(params, v, n)) return none;
  int fn = 0;
  Base base = Base::None;
  int mods = 0;
  if (kind == Kind::Ss3) {
    // Esc O M is the keypad's Enter; Esc O j ... y its other keys in application mode.  A parameter,
    // as old xterms sent (Esc O 5 F), is the modifier.
    if (final == 'M') return Step{whole.size(), charKey(13)};
    if (uint8_t ch = keypadChar(final)) return Step{whole.size(), charKey(ch)};
    base = letterKey(final, fn);
    if (n > 0) mods = v[n - 1] - 1;
  } else if (final == '~' || final == '^' || final == '$' || final == '@') {
    // vt220 style: Esc [ code ~ with the modifier as a second parameter; rxvt marks Ctrl with '^',
    // Shift with '$' and both with '@'.
    base = tildeKey(n > 0 ? v[0] : 0, fn);
    mods = final == '~'   ? (n > 1 ? v[1] - 1 : 0)
           : final == '^' ? kModCtrl
           : final == '$' ? kModShift
                          : kModCtrl | kModShift;
  } else if (final == 'Z') {
    return Step{whole.size(), extendedKey(scan::kTab)};  // Shift-Tab, whatever else is held
  } else if (final >= 'a' && final <= 'd' && n == 0) {
    base = final == 'a' ? Base::Up : final == 'b' ? Base::Down : final == 'c' ? Base::Right : Base::Left;
    mods = kModShift;  // rxvt's Shift-arrows
  } else {
    // xterm style: Esc [ A, or Esc [ 1 ; 5 F with the modifier as the second parameter.
    base = letterKey(final, fn);
    if (n > 1) {
      if (v[0] != 1) return none;
      mods = v[1] - 1;
    } else if (n == 1) {
      mods = v[0] - 1;
    }
  }
  if (base == Base::None || mods < 0) return none;
  return Step{whole.size(), modifiedKey(base, fn, mods)};
}

}  // namespace nj93::platform
