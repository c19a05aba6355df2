/*
 * Compiles a screen source into the bytes of a screen file and checks the result against what the
 * program expects of its screens. The source is read into a block, compiled, and then held against
 * each contract filed under the output's name: the contract's screen is located by its marker
 * item, and the items up to the next marker are compared with it. Findings go to the shared
 * diagnostics, whose error count decides whether the bytes are handed over.
 */
#include "njdc/screen_file.h"

#include <string>

#include "forms/screen_contract.h"

namespace nj93::datac {

using forms::BlockItem;

namespace {

// Words an expectation for the end of an error message. A negative width means that the width does
// not matter and is left out; width 8 gives "of width 8", or "at most 8" with widthAtMost.
std::string describe(const forms::FieldExpectation& e) {
  std::string out = e.letters.size() == 1 ? e.letters : "one of " + e.letters;
  if (e.width >= 0) out += (e.widthAtMost ? " at most " : " of width ") + std::to_string(e.width);
  if (e.displayOnly) out += ", display-only";
  if (!e.editCode.empty()) out += ", edit code " + e.editCode;
  return out;
}

// Keeps references and a view, so the file name, block, source name and diagnostics must outlive
// the checker. error() reads contract_, which is null until check() sets it.
class ContractChecker {
 public:
  ContractChecker(std::string_view fileName, const CompiledBlock& block, const std::string& source,
                  Diagnostics& diag)
      : file_(fileName), block_(block), source_(source), diag_(diag) {}

  void check(const forms::ScreenContract& c, size_t markerIndex) {
    contract_ = &c;
    const int screenLine = block_.info[markerIndex].line;
    std::vector<size_t> texts;
    std::vector<size_t> fields;
    // A screen has no stored length: it ends at the next marker or at the end of the block.
    // Indices are collected rather than items because the same index also leads to the item's
    // entry in info.
    for (size_t k = markerIndex + 1; k < block_.items.size(); ++k) {
      const BlockItem& item = block_.items[k];
      if (item.kind == BlockItem::Kind::Screen) break;
      (item.kind == BlockItem::Kind::Text ? texts : fields).push_back(k);
    }

    std::vector<forms::FieldExpectation> expected;
    std::string why;
    if (!forms::expandFieldPattern(c.fields, expected, why)) {
      error(screenLine, "the program's description of this screen is malformed: " + why);
      return;
    }
    if (fields.size() != expected.size()) {
      error(screenLine, "has " + std::to_string(fields.size()) + " fields; the program binds " +
                            std::to_string(expected.size()));
    }
    // A wrong count does not stop the comparison, which covers the shorter list: with 5 fields
    // against 7 expected, fields 0 to 4 are checked. Matching is by position, so one omitted field
    // can cause errors on those after it.
    for (size_t n = 0; n < fields.size() && n < expected.size(); ++n) checkField(n, fields[n], expected[n]);

    for (char letter : std::string_view(c.letters)) {
      bool found = false;
      for (size_t k : texts) found = found || block_.info[k].letter == std::string(1, letter);
      if (!found) {
        error(screenLine, std::string("has no menu item with the selection letter ") + letter +
                              ", which the program acts on");
      }
    }
    if (static_cast<int>(texts.size()) < c.minTexts) {
      error(screenLine, "has " + std::to_string(texts.size()) + " texts; the program needs at least " +
                            std::to_string(c.minTexts));
    }
    if ((c.rules & forms::kHeaderRow) != 0) {
      for (size_t k : texts) {
        const BlockItem& t = block_.items[k];
        // The last column painted, hence the minus one: 8 characters from column 12 end at 19 and
        // fit, from column 13 they end at 20 and are refused.
        int end = t.column + block_.info[k].painted - 1;
        if (t.row != 1 || t.column < 12 || end > 19 || block_.info[k].frame) {
          error(block_.info[k].line,
                "the header row's texts lie on row 1 within columns 12-19, between the header "
                "code and the form's title");
        }
      }
    }
    if ((c.rules & forms::kQuestionFirst) != 0 && !texts.empty()) {
      size_t k = texts.front();
      if (block_.items[k].isMenuItem() || block_.info[k].frame) {
        error(block_.info[k].line, "the first text receives the question: a plain text without a frame");
      }
    }
  }

 private:
  std::string_view file_;
  const CompiledBlock& block_;
  const std::string& source_;
  Diagnostics& diag_;
  const forms::ScreenContract* contract_ = nullptr;

  void error(int line, const std::string& message) {
    diag_.error(source_, line,
                std::string(file_) + " screen " + std::to_string(contract_->screen) + " (" + contract_->use +
                    ") " + message);
  }

  // Tests letter, width, display-only and edit code in turn, stopping at the first mismatch. The
  // last two are demanded only if the contract names them; a field that has them unasked still
  // passes.
  void checkField(size_t n, size_t k, const forms::FieldExpectation& e) {
    const BlockItem& f = block_.items[k];
    const int line = block_.info[k].line;
    const char letter = forms::entryLetter(f.entryKind());
    // The byte holds two values: the low seven bits are the width, the top bit marks display-only.
    // 0x8A is thus a display-only field of width 10.
    const int width = f.widthByte & 0x7F;
    const bool displayOnly = (f.widthByte & 0x80) != 0;
    bool good = e.letters.find(letter) != std::string::npos;
    if (good && e.width >= 0) good = e.widthAtMost ? width <= e.width : width == e.width;
    if (good && e.displayOnly) good = displayOnly;
    if (good && !e.editCode.empty()) good = f.editCode == e.editCode;
    if (!good) {
      std::string have = std::string(1, letter) + " of width " + std::to_string(width);
      if (displayOnly) have += ", display-only";
      if (!f.editCode.empty()) have += ", edit code " + f.editCode;
      error(line, "field " + std::to_string(n) + " is " + have + "; the program binds " + describe(e));
    }
  }
};

}  // namespace

void checkScreenContracts(std::string_view fileName, const CompiledBlock& block,
                          const ScreenFileOptions& options, Diagnostics& diag) {
  std::string missing;  // the screens the source does not hold yet, for one warning
  for (const forms::ScreenContract& c : forms::screenContracts()) {
    if (fileName != c.file) continue;
    // The item count stands for "not found". The search runs to the end, so of several markers
    // with the same number the last is checked.
    size_t marker = block.items.size();
    for (size_t k = 0; k < block.items.size(); ++k) {
      if (block.items[k].kind == BlockItem::Kind::Screen && block.items[k].screen == c.screen) marker = k;
    }
    if (marker < block.items.size()) {
      ContractChecker checker(fileName, block, block.sourceFile, diag);
      checker.check(c, marker);
      continue;
    }
    const std::string screen = "screen " + std::to_string(c.screen) + " (" + c.use + ")";
    if (options.requireAllScreens) {
      diag.error(block.sourceFile, 0,
                 std::string(fileName) + " has no " + screen + ", which the program shows");
    } else {
      missing += (missing.empty() ? "" : ", ") + screen;
    }
  }
  if (!missing.empty()) {
    diag.warning(block.sourceFile, 0, std::string(fileName) + " does not hold these screens yet: " + missing);
  }
}

bool compileScreenFile(std::string_view fileName, const SourceFile& source, const ScreenFileOptions& options,
                       std::vector<uint8_t>& bytes, Diagnostics& diag) {
  BlockSource block;
  if (!readBlockSource(source, SourceKind::ScreenFile, block, diag)) return false;
  CompiledBlock compiled;
  bool ok = compileBlock(block, compiled, diag);
  if (ok) {
    // The diagnostics may already hold errors, so only those added by the contract check count
    // against this file.
    int before = diag.errorCount();
    checkScreenContracts(fileName, compiled, options, diag);
    ok = diag.errorCount() == before;
  }
  if (ok) bytes = compiled.bytes;
  return ok;
}

}  // namespace nj93::datac
