/*
 * Judges one field's value and says whether it is accepted, rewriting it in place where a rule
 * calls for a default, upper case or a root path. Fields of the tax forms are judged by edit code
 * alone; those of form 0's screens by edit code first, then by screen file, screen number and
 * position. Both paths read the value through the small text helpers and end a refusal in refuse,
 * which shows the message. A field that no rule matches is accepted.
 */
#include "entry/validation.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/text.h"
#include "entry/context.h"
#include "forms/main_record.h"

namespace nj93::entry {

namespace {

using forms::FieldDefinition;

// Two digits, because it is compared with the year as typed in MM/DD/YY.
constexpr int kTaxYear2 = 93;

// Words accepted in place of a number. The match is on the whole value and in this exact case, so
// "exempt" falls through to the character test and is refused.
constexpr const char* kSpecialSsn[] = {"NRA",    "DECEDENT", "REFUSED",   "TAXEXEMPT", "EXEMPT",
                                       "UNABLE", "AMISH",    "MENNONITE", "SSA205(c)", "See Stmt"};

// The field's value as text: an 'A' field's width characters, or a one-character field's character.
std::string textOf(const FieldDefinition& f) {
  if (f.typeCode() == forms::kTypeA) return std::string(cText(f.value, f.width));
  if (f.typeCode() == forms::kTypeB || f.typeCode() == forms::kTypeY) return std::string(1, char(f.value[0]));
  return {};
}

// The counterpart of textOf: empty text leaves a space in a one-character field, and fields of
// other types are left untouched.
void storeText(const FieldDefinition& f, std::string_view text) {
  if (f.typeCode() == forms::kTypeA) {
    setFixedText(f.value, f.width, text);
  } else if (f.typeCode() == forms::kTypeB || f.typeCode() == forms::kTypeY) {
    f.value[0] = text.empty() ? ' ' : static_cast<uint8_t>(text[0]);
  }
}

char firstChar(const FieldDefinition& f) {
  return static_cast<char>(f.value[0]);
}

void setFirstChar(const FieldDefinition& f, char c) {
  f.value[0] = static_cast<uint8_t>(c);
}

void upperCase(const FieldDefinition& f) {
  storeText(f, nj93::upperCase(textOf(f)));
}

// Read from the main record, so a check on any form depends on the status held there; the callers
// take '2' as joint.
char filingStatus(Context& s) {
  return RecordView(s.forms.mainRecord()).get(forms::mf::filingStatus);
}

// Two places of a text read as a decimal number the way the C library reads one.
int twoPlaces(const std::string& t, size_t at) {
  // Stops at the first character that is not a digit and gives 0 when there is none: "5/" reads as
  // 5, "/9" as 0.
  int v = 0;
  size_t k = at, end = at + 2;
  while (k < end && k < t.size() && t[k] == ' ') ++k;
  while (k < end && k < t.size() && t[k] >= '0' && t[k] <= '9') v = v * 10 + (t[k++] - '0');
  return v;
}

// Returns false so that a check can show its message and fail in one statement.
bool refuse(Context& s, Message message) {
  s.messages.showMessage(message);
  return false;
}

// MM/DD/YY as typed with its separators.
bool dateCheck(Context& s, const std::string& t) {
  if (t.rfind("See Stmt", 0) == 0 || allBlank(t)) return true;
  // Text starting with a letter is taken as a remark in place of a date and is not read further.
  if (std::isalpha(static_cast<unsigned char>(t[0]))) return true;
  if (t[0] == ' ') return refuse(s, Message::badDateFormat);
  // The parts are read from fixed places, so each needs two characters: in "1/2/93" the day's
  // places hold "/9", which reads as 0 and is refused.
  int month = twoPlaces(t, 0), day = twoPlaces(t, 3), year = twoPlaces(t, 6);
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 99)
    return refuse(s, Message::badDateFormat);
  return true;
}

bool ssnCheck(Context& s, const FieldDefinition& f) {
  std::string t = textOf(f);
  // Both sides are padded to 11 characters, so a short value can equal a listed word but a mere
  // prefix of one cannot.
  std::string padded = t;
  if (padded.size() < 11) padded.resize(11, ' ');
  for (const char* special : kSpecialSsn) {
    std::string entry(special);
    entry.resize(11, ' ');
    if (padded == entry) return true;
  }
  // Whatever follows this word is accepted. These word tests must come before the character test,
  // which refuses letters.
  if (t.rfind("APPLIED", 0) == 0) return true;
  if (allBlank(std::string_view(padded).substr(0, 10))) return true;
  for (char c : t) {
    if (!(c >= '0' && c <= '9') && c != ' ' && c != '-') return refuse(s, Message::invalidValue);
  }
  return true;
}

// A drive and path: the first character a letter; longer than a root it must exist; a root is made
// "X:\".
bool directoryCheck(Context& s, const FieldDefinition& f) {
  std::string t(trimRight(textOf(f)));
  if (t.empty()) return true;
  if (!std::isalpha(static_cast<unsigned char>(t[0]))) return refuse(s, Message::invalidDriveOrPath);
  // A longer path must exist. Anything up to three characters is reduced to its first letter as a
  // root, "C" becoming "C:\", without asking the disk.
  if (t.size() > 3) {
    if (!s.pf.dos.directoryExists(t)) return refuse(s, Message::invalidDriveOrPath);
  } else {
    t = std::string(1, t[0]) + ":\\";
  }
  storeText(f, t);
  return true;
}

}  // namespace

bool checkFormField(Context& s, int i) {
  const FieldDefinition& f = s.forms.field(i);
  if (f.editCode == nullptr) return true;
  std::string_view code = f.editCode;
  char c = firstChar(f);
  // A blank answer becomes '1'; '2' is accepted only on a joint return.
  if (code == "EE") {
    if (c == ' ') {
      setFirstChar(f, '1');
      return true;
    }
    if (c != '1' && c != '2') return refuse(s, Message::invalidValue);
    if (c == '2' && filingStatus(s) != '2') return refuse(s, Message::notFilingJoint);
    return true;
  }
  if (code == "YSJ") {
    if (c == ' ') {
      setFirstChar(f, '1');
      return true;
    }
    if (c == '1') return true;
    if (c == '2' || c == '3') return filingStatus(s) == '2' ? true : refuse(s, Message::notFilingJoint);
    return refuse(s, Message::invalidValue);
  }
  if (code == "mm" || code == "dd") {
    // The stored width follows the field's type. Only the upper limit is tested, so 0, a value not
    // filled in, passes.
    int v = f.typeCode() == forms::kTypeI ? getI16(f.value) : getI32(f.value);
    return v < (code == "mm" ? 13 : 32) ? true : refuse(s, Message::invalidValue);
  }
  if (code == "MDY") return dateCheck(s, textOf(f));
  if (code == "X") {
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Stored before the test, so a refused letter also stays in the field in upper case.
    setFirstChar(f, u);
    return u == 'X' || u == ' ' || u == '_' ? true : refuse(s, Message::invalidValue);
  }
  if (code == "SorD") {
    upperCase(f);
    // Read again because upperCase has just changed the stored value; the earlier c may still be
    // lower case.
    c = firstChar(f);
    return c == 'S' || c == 'D' || c == ' ' ? true : refuse(s, Message::invalidValue);
  }
  if (code == "SSN") return ssnCheck(s, f);
  if (code == "DT1" || code == "DT2") {
    std::string t = textOf(f);
    // A failed format check has already shown its message, so the year test must not add a second
    // one.
    if (!dateCheck(s, t)) return false;
    // The year is read from its places whatever the format check let through ("See Stmt" and blank
    // values have none there).
    int year = twoPlaces(t, 6);
    // DT1 takes 93 or later, DT2 94 or later: "06/30/93" passes the first and is refused by the
    // second. A year of 0 is not compared.
    int limit = code == "DT1" ? kTaxYear2 : kTaxYear2 + 1;
    if (year > 0 && year < limit)
      return refuse(s, code == "DT1" ? Message::date93OrLater : Message::date94OrLater);
    return true;
  }
  // The code carries its own range: "1-4" accepts '1' to '4', and a blank is refused.
  if (code.size() == 3 && code[0] == '1' && code[1] == '-' && code[2] >= '2' && code[2] <= '7') {
    return c >= '1' && c <= code[2] ? true : refuse(s, Message::invalidValue);
  }
  if (code == "UP") {
    upperCase(f);
    return true;
  }
  // Codes without a rule here put no restriction on the value.
  return true;
}

bool checkScreenField(Context& s, int i, int screen) {
  const FieldDefinition& f = s.forms.field(i);
  if (f.hasEditCode("DIR")) return directoryCheck(s, f);
  if (f.hasEditCode("TO")) {
    // The source is taken to be the field just before this one, so the two must stay neighbours in
    // the field order.
    if (i > 0) {
      std::string from(trimRight(textOf(s.forms.field(i - 1))));
      std::string to(trimRight(textOf(f)));
      if (from == to) return refuse(s, Message::toDriveSameAsFromDrive);
    }
    return directoryCheck(s, f);
  }
  const std::string& file = s.forms.currentScreenFile;
  // Position within the screen, counted from 0; the rules below depend on it, so reordering a
  // screen's fields moves its checks.
  int n = i - s.forms.screenFields(screen).first;
  char c = firstChar(f);
  if (file == "NJSCRN3.S93" && screen == 3 && n == 6)
    return c >= '1' && c <= '4' ? true : refuse(s, Message::invalidValue);
  if (file == "NJSCRN3.S93" && screen == 4 && n >= 0 && n <= 9) {
    std::string t = textOf(f);
    int v = std::atoi(t.c_str());
    // atoi ignores what follows the digits and gives 0 for text without any, so "1x" and "x" would
    // pass the range test alone; the two places are therefore checked too. Blanks and underscores
    // count as unfilled, and an all-blank value passes as 0.
    bool placesOk = true;
    for (size_t k = 0; k < 2 && k < t.size(); ++k) {
      char d = t[k];
      placesOk = placesOk && ((d >= '0' && d <= '9') || d == '_' || d == ' ');
    }
    return v >= 0 && v <= 15 && placesOk ? true : refuse(s, Message::invalidValue);
  }
  if (file == "NJSCRN2.S93" && screen == 8) {
    // The other fields of this screen fall through and are accepted.
    if (n == 0 || n == 1) return c >= '1' && c <= '3' ? true : refuse(s, Message::invalidValue);
    if (n == 4) return c >= '1' && c <= '9' ? true : refuse(s, Message::invalidValue);
  }
  return true;
}

}  // namespace nj93::entry
