#include "forms/screen_contract.h"

#include <cctype>

#include "core/options.h"
#include "forms/block_codec.h"
#include "forms/definitions.h"
#include "forms/tax_return.h"

namespace nj93::forms {

namespace {

constexpr const char* kScrn1 = "NJSCRN1.S93";
constexpr const char* kScrn2 = "NJSCRN2.S93";
constexpr const char* kScrn3 = "NJSCRN3.S93";

static_assert(kPathFieldWidth == kPathCapacity - 1);

// Text widths below are those of the holders the program binds the fields to: a field may not be wider
// than its holder (PATH: a directory holder).  Fields the field editor edits into fixed-width,
// blank-padded holders have the holder's width exactly.
static_assert(sizeof(TaxReturn::returnFileName) == 8 + 1 && sizeof(TaxReturn::taxpayerName) == 25 + 1);
// (The holders of the forms list and the copy pick list check their widths where they are defined, in
// entry/statements.h.)
static_assert(sizeof(Options::printerInitString) == 40 + 1 && sizeof(Options::columnAdjustText) == 3 + 1 &&
              sizeof(Options::lineAdjustText) == 3 + 1);
static_assert(sizeof(Options::colourNumbers[0]) == 2 + 1 && sizeof(Options::headerCode) == 5 + 1);
static_assert(sizeof(Options::preparerName) == 30 + 1 && sizeof(Options::preparerFirm) == 30 + 1 &&
              sizeof(Options::preparerAddress) == 30 + 1 && sizeof(Options::preparerCity) == 20 + 1 &&
              sizeof(Options::preparerState) == 2 + 1 && sizeof(Options::preparerZip) == 10 + 1 &&
              sizeof(Options::preparerEin) == 11 + 1 && sizeof(Options::preparerSsn) == 11 + 1 &&
              sizeof(Options::preparerPhone) == 12 + 1 && sizeof(Options::preparerOther) == 6 + 1);

// Marks of the file list are single characters of the mark buffer ('B'); the ticks of the return's
// forms list have one-character text holders, which take either letter; amounts are 32-bit cents,
// shown with two decimals ($, Z, @) or, on the summary, also in whole dollars (X); yes/no settings are
// 'Y' fields and digit choices 'B' fields, each bound to a one-character setting.
constexpr ScreenContract kContracts[] = {
    // --- NJSCRN1.S93: main menu, tax-return menu, editor and return-picker dialogs ---
    {kScrn1, 1, "header row", "", "", 0, kHeaderRow},
    // '3' is not acted on by the main menu; the file need not offer it.
    {kScrn1, 2, "main menu", "", "12456Q", 0, 0},
    {kScrn1, 3, "tax-return menu", "", "1N23Q", 0, 0},
    // dataPath, returnFileName, taxpayerName.
    {kScrn1, 4, "save dialog", "PATH A8 A25", "", 0, 0},
    {kScrn1, 5, "backup question", "", "123", 0, 0},
    {kScrn1, 6, "yes/no confirmation", "", "YN", 1, kQuestionFirst},
    // calcMemory, calcResult, calcEntry, calcOperator: the user types only into the entry.
    {kScrn1, 7, "calculator", "{$Z@}:ro {$Z@}:ro A10 B:ro", "", 0, 0},
    // Path, then per row: mark, name (8 in a 10-byte slot), date text, time text, display name.
    {kScrn1, 8, "file list", "PATH 16*(B A<=8 A<=8 A<=5 A<=25)", "", 0, 0},
    {kScrn1, 9, "federal-import panel", "", "", 0, 0},
    // Return name, then per row: tick, title, parent's layout name, line code, copy description.
    {kScrn1, 10, "forms-list heading", "A<=8 14*({AB}<=1 A<=40 A<=8 A<=3 A<=20)", "", 0, 0},
    {kScrn1, 11, "delete panel", "", "", 0, 0},
    // Title, then per row: entry number (" 1." to "50.") and entry text (description or "New Copy").
    {kScrn1, 12, "copy pick list", "A<=41 13*(A<=4 A<=25)", "", 0, 0},
    {kScrn1, 13, "print forms panel", "", "", 0, 0},
    {kScrn1, 14, "file utilities menu", "", "1234Q", 0, 0},
    // The source directory (a directory holder) and the destination directory of 25 characters.
    {kScrn1, 15, "copy/move dialog", "PATH=DIR A25=TO", "", 0, 0},
    {kScrn1, 16, "editor menu", "", "123456789KPQ", 0, 0},
    // Four heading texts, then one text per form of the form file (forms 1-12), rebuilt at run time.
    {kScrn1, 17, "forms pick list", "", "", 16, 0},
    {kScrn1, 18, "picker panel: load a return", "", "", 0, 0},
    {kScrn1, 19, "picker panel: copy or move", "", "", 0, 0},
    {kScrn1, 20, "picker panel: delete", "", "", 0, 0},
    {kScrn1, 21, "picker panel: restore from backup", "", "", 0, 0},
    {kScrn1, 22, "picker panel: several files", "", "", 0, 0},
    {kScrn1, 23, "picker panel: print returns", "", "", 0, 0},
    {kScrn1, 24, "jump panel", "", "", 0, 0},
    {kScrn1, 29, "change-directory panel", "PATH", "", 0, 0},

    // --- NJSCRN2.S93: print setup and printer screens ---
    {kScrn2, 1, "header row", "", "", 0, kHeaderRow},
    // Printer name ("Epson 24-pin" is the longest), modes ("Data Only; Substitute" the longest).
    {kScrn2, 2, "print setup menu", "A12 A21", "12345Q", 0, 0},
    // Printer name, codes text ("Default Codes"), port ("LPT1"), first 20 characters of the init string.
    {kScrn2, 3, "printer setup", "A12 A13 A4 A20", "1234Q", 0, 0},
    {kScrn2, 4, "printer model menu", "", "123456", 0, 0},
    // Bytes 1-5 of codes A-K, each a 16-bit number of the manual code tables.
    {kScrn2, 5, "control codes", "55*I", "", 0, 0},
    {kScrn2, 6, "yes/no confirmation", "", "YN", 1, kQuestionFirst},
    {kScrn2, 7, "init string", "A40", "", 0, 0},
    // mainFormMode, otherFormsMode, printStatements, underlineLines, copyCount, copiesTogether,
    // printToFile, printFilePath, skipBlankPages, pauseEachPage, column-adjust and line-adjust texts.
    {kScrn2, 8, "print options", "B B Y Y B Y Y PATH Y Y A3 A3", "", 0, 0},
    {kScrn2, 9, "port menu", "", "1234", 0, 0},

    // --- NJSCRN3.S93: setup, federal program, summary, help ---
    {kScrn3, 1, "header row", "", "", 0, kHeaderRow},
    {kScrn3, 2, "setup menu", "", "1234Q", 0, 0},
    // dataPath, federalDataPath, tempPath, rounding, auto-advance, show-names, sort order.
    {kScrn3, 3, "paths and options", "PATH PATH PATH Y Y Y B", "", 0, 0},
    // Ten colour numbers, each kept as a text of two digits.
    {kScrn3, 4, "colours", "10*A2", "", 0, 0},
    // Self-employed mark, name, firm, address, city, state, ZIP, EIN, SSN, telephone, other text.
    {kScrn3, 5, "preparer", "B A30 A30 A30 A20 A2 A10 A11 A11 A12 A6", "", 0, 0},
    // federalProgramPath.
    {kScrn3, 7, "federal program menu", "PATH", "", 0, 0},
    {kScrn3, 9, "summary", "10*{$Z@X}", "", 0, 0},
    {kScrn3, 10, "help menu", "", "12345678Q", 0, 0},
    {kScrn3, 11, "header code", "A5", "", 0, 0},
};

struct PatternReader {
  std::string_view s;
  size_t i = 0;
  std::string error;

  void skipBlanks() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  bool atEnd() {
    skipBlanks();
    return i >= s.size();
  }
  bool fail(std::string message) {
    error = std::move(message) + " at position " + std::to_string(i + 1) + " of \"" + std::string(s) + "\"";
    return false;
  }
  bool readNumber(int& n) {
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return fail("number expected");
    n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      n = n * 10 + (s[i++] - '0');
      if (n > 1000) return fail("number too large");
    }
    return true;
  }

  // One field token (without repetition).
  bool readField(FieldExpectation& f) {
    if (s.substr(i, 4) == "PATH") {
      i += 4;
      f.letters.assign(1, 'A');
      f.width = kPathFieldWidth;
      f.widthAtMost = true;
    } else {
      if (i < s.size() && s[i] == '{') {
        ++i;
        while (i < s.size() && s[i] != '}') {
          if (entryKindOf(s[i]) < 0 || entryKindOf(s[i]) >= kEntryText) return fail("unknown type letter");
          f.letters.push_back(s[i++]);
        }
        if (i >= s.size() || f.letters.empty()) return fail("unclosed or empty letter set");
        ++i;
      } else {
        if (i >= s.size() || entryKindOf(s[i]) < 0 || entryKindOf(s[i]) >= kEntryText) {
          return fail("type letter expected");
        }
        f.letters.push_back(s[i++]);
      }
      if (s.substr(i, 2) == "<=") {
        i += 2;
        f.widthAtMost = true;
        if (!readNumber(f.width)) return false;
      } else if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        if (!readNumber(f.width)) return false;
      }
      if (f.width > kMaxFieldWidth) return fail("width above 127");
    }
    if (s.substr(i, 3) == ":ro") {
      i += 3;
      f.displayOnly = true;
    }
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && s[i] != ' ' && s[i] != ')') f.editCode.push_back(s[i++]);
      if (f.editCode.empty()) return fail("edit code expected");
    }
    if (i < s.size() && s[i] != ' ' && s[i] != ')') return fail("unexpected character");
    return true;
  }

  // A sequence of tokens up to the end or to a closing parenthesis.
  bool readSequence(std::vector<FieldExpectation>& out, bool inGroup) {
    while (!atEnd()) {
      if (s[i] == ')') {
        if (!inGroup) return fail("unbalanced ')'");
        return true;
      }
      int count = 1;
      if (std::isdigit(static_cast<unsigned char>(s[i]))) {
        if (!readNumber(count)) return false;
        if (i >= s.size() || s[i] != '*') return fail("'*' expected after a repetition count");
        ++i;
      }
      std::vector<FieldExpectation> unit;
      if (i < s.size() && s[i] == '(') {
        ++i;
        if (!readSequence(unit, true)) return false;
        if (i >= s.size() || s[i] != ')') return fail("')' expected");
        ++i;
      } else {
        FieldExpectation f;
        if (!readField(f)) return false;
        unit.push_back(std::move(f));
      }
      for (int k = 0; k < count; ++k) out.insert(out.end(), unit.begin(), unit.end());
      if (out.size() > static_cast<size_t>(kMaxFields)) return fail("more than 255 fields");
    }
    if (inGroup) return fail("')' expected");
    return true;
  }
};

}  // namespace

bool expandFieldPattern(std::string_view pattern, std::vector<FieldExpectation>& out, std::string& error) {
  out.clear();
  PatternReader r;
  r.s = pattern;
  if (!r.readSequence(out, false)) {
    error = r.error;
    out.clear();
    return false;
  }
  return true;
}

std::span<const ScreenContract> screenContracts() {
  return kContracts;
}

const ScreenContract* findScreenContract(std::string_view file, int screen) {
  for (const ScreenContract& c : kContracts) {
    if (file == c.file && screen == c.screen) return &c;
  }
  return nullptr;
}

}  // namespace nj93::forms
