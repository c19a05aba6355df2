#include "entry/calculator.h"

#include <charconv>
#include <string>

#include "compute/tax_rules.h"
#include "core/bytes.h"
#include "core/text.h"
#include "entry/context.h"
#include "screen/keycodes.h"

namespace nj93::entry {

namespace {

namespace key = screen::key;

constexpr int kCalculatorScreen = 7;
constexpr int kEntryWidth = 10;
constexpr uint8_t kShiftBits = platform::kFlagLeftShift | platform::kFlagRightShift;

// The labels of F4, F5, F6, F9 and F10: "C Mem ", "Mem - ", "R Mem ", "Save R", "NoSave".
constexpr int kLabels[][2] = {{4, 14}, {5, 17}, {6, 18}, {9, 19}, {10, 20}};
constexpr int kCommandKeys[] = {key::kEsc, '+', '-', '*', '=', '/', key::kEnter,
                                'C',       'c', 'E', 'e', 'M', 'm'};

// The state of one opening; the screen's fields are bound to these holders.
struct Calculator {
  uint8_t memory[4] = {};
  uint8_t result[4] = {};
  char entry[kEntryWidth + 1] = "";
  char op[2] = " ";

  Money memoryValue() const { return getI32(memory); }
  Money resultValue() const { return getI32(result); }
  void clearEntry() { setFixedText(entry, kEntryWidth, ""); }
  void showInEntry(Money v) { setFixedText(entry, kEntryWidth, screen::formatAmount(v, kEntryWidth, 2)); }
};

bool withinLimits(double v) {
  return v >= kCalculatorLowest && v <= kCalculatorHighest;
}

// The entry read as a decimal number: leading blanks skipped, then a sign, digits and a point as far
// as they go; 0 when no digit comes.
double entryNumber(const char* entry) {
  std::string_view t = cText(entry, kEntryWidth);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  const bool negative = !t.empty() && t.front() == '-';
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
  size_t n = 0;
  while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
  if (n < t.size() && t[n] == '.') {
    ++n;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
  }
  double v = 0;
  if (std::from_chars(t.data(), t.data() + n, v, std::chars_format::fixed).ec != std::errc{}) return 0;
  return negative ? -v : v;
}

// The pending operator applied to the result and the entry; the entry is blanked.
void evaluate(Context& s, Calculator& c) {
  const double e = entryNumber(c.entry) * 100;  // the entry in cents
  double r = c.resultValue();
  switch (c.op[0]) {
    case '+':
      r = r + e;
      break;
    case '-':
      r = r - e;
      break;
    case '*':
      r = r * (e * 0.01);
      break;
    case '/':
      if (e != 0) r = r / (e * 0.01);
      break;
    default:
      break;
  }
  if (!withinLimits(r)) {
    s.messages.showMessage(Message::calculatorResultExceedsLimits);
  } else {
    putI32(c.result, static_cast<int64_t>(r > 0 ? r + 0.5 : r - 0.5));
  }
  c.clearEntry();
}

// The memory changed by the result (sign +1 or -1), which is then cleared; refused like a result beyond
// the limits.
void addToMemory(Context& s, Calculator& c, int sign) {
  const int64_t m = int64_t(c.memoryValue()) + sign * int64_t(c.resultValue());
  if (!withinLimits(static_cast<double>(m))) {
    s.messages.showMessage(Message::calculatorResultExceedsLimits);
    return;
  }
  putI32(c.memory, m);
  putI32(c.result, 0);
}

void setUpScreen(Context& s, Calculator& c) {
  auto [first, end] = s.forms.screenFields(kCalculatorScreen);
  void* holders[4] = {c.memory, c.result, c.entry, c.op};
  const size_t sizes[4] = {sizeof c.memory, sizeof c.result, sizeof c.entry, sizeof c.op};
  for (int k = 0; k < 4 && first + k < end; ++k) s.forms.bindHolder(first + k, holders[k], sizes[k]);
  screen::Keyboard& keys = s.keys;
  keys.clearKeyAssignments();
  for (const auto& [functionKey, label] : kLabels) keys.setLabel(functionKey, label);
  for (int k : kCommandKeys) keys.addCommandKey(k);
  s.keys.wrapKey = 0;
  s.keys.pageKeys = false;  // the window has one screen
  s.painter.paintKeyBar();
}

}  // namespace

bool runCalculator(Context& s, int fieldIndex, Money& result) {
  platform::Console& console = s.pf.console;
  screen::Video& v = s.video;
  const uint8_t keptFlags = static_cast<uint8_t>(console.keyboardFlags() & ~kShiftBits);
  if ((keptFlags & platform::kFlagNumLock) == 0)
    console.setKeyboardFlags(static_cast<uint8_t>(keptFlags | platform::kFlagNumLock));
  const char keptRounding = s.options.roundToWholeDollars;
  s.options.roundToWholeDollars = 'N';
  // What is typed into the entry is no change of the return.
  const bool keptSaved = s.ret.returnSaved;
  auto close = [&]() {
    console.setKeyboardFlags(keptFlags);
    s.options.roundToWholeDollars = keptRounding;
    s.ret.returnSaved = keptSaved;
  };

  Calculator c;
  result = 0;
  const forms::FieldDefinition& field = s.forms.field(fieldIndex);
  const char letter = field.letter();
  if (letter == '$' || letter == 'Z' || letter == 'X') {
    result = getI32(field.value);
    c.showInEntry(result);
  } else {
    c.clearEntry();
  }
  v.attr = v.colours.menuColour;
  v.clearWindow(0, 8, 27, 20, 51);
  s.forms.selectForm(forms::kMenuScreenSlot);
  setUpScreen(s, c);
  for (bool texts = true;; texts = false) {
    v.attr = v.colours.menuColour;
    s.painter.paintScreen(0, kCalculatorScreen, texts);
    if (c.op[0] == ' ') {
      putI32(c.result, 0);
      c.op[0] = '+';
    }
    const int k = s.fieldEditor.editScreen(0, kCalculatorScreen);
    switch (k) {
      case '+':
      case '-':
      case '*':
      case '/':
        evaluate(s, c);
        c.op[0] = static_cast<char>(k);
        result = c.resultValue();
        break;
      case '=':
      case key::kEnter:
        evaluate(s, c);
        c.op[0] = '+';
        result = c.resultValue();
        break;
      case 'C':
      case 'c':
        putI32(c.memory, 0);
        putI32(c.result, 0);
        c.clearEntry();
        break;
      case 'E':
      case 'e':
        c.clearEntry();
        break;
      case 'M':
      case 'm':
        addToMemory(s, c, +1);
        break;
      case key::kF4:
        putI32(c.memory, 0);
        break;
      case key::kF5:
        addToMemory(s, c, -1);
        break;
      case key::kF6:
        c.showInEntry(c.memoryValue());
        break;
      case key::kF9:
        close();
        result = compute::roundToDollars(result, s.options.roundToWholeDollars);
        return true;
      case key::kF10:
      case key::kEsc:
        close();
        return false;
      default:
        break;
    }
  }
}

}  // namespace nj93::entry
