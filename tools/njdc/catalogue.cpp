/*
 * Reads a catalogue source, made of 'slot N' lines each followed by that slot's keys, and converts
 * slots to and from comma-separated lines. CatalogueReader takes the source line by line and fills
 * the last entry of the slot list; the next 'slot' line or the end of the source closes that entry
 * and checks that its keys were given. Most errors let the reading go on, so one run can report
 * several. compileCatalogue joins reading and encoding and leaves its output alone when the
 * reading fails, while decodeCatalogue turns bytes back into slots and passes over lines it cannot
 * split.
 */
#include "njdc/catalogue.h"

#include <cctype>

#include "forms/catalogue_line.h"
#include "forms/definitions.h"

namespace nj93::datac {

namespace {

class CatalogueReader {
 public:
  CatalogueReader(const SourceFile& file, std::vector<CatalogueSlot>& slots, Diagnostics& diag)
      : file_(file), slots_(slots), diag_(diag) {}

  bool run() {
    slots_.clear();
    std::vector<SourceLine> lines;
    if (!splitSourceLines(file_, lines, diag_)) return false;
    for (const SourceLine& sl : lines) readLine(sl);
    // No further 'slot' line follows the last slot, so its missing keys would go unreported
    // without this call.
    finishSlot();
    checkPools();
    if (slots_.empty()) {
      diag_.error(file_.name, 0, "the catalogue has no slots");
      ok_ = false;
    }
    return ok_;
  }

 private:
  const SourceFile& file_;
  std::vector<CatalogueSlot>& slots_;
  Diagnostics& diag_;
  bool ok_ = true;
  bool open_ = false;
  unsigned given_ = 0;  // keys given for the open slot
  int line_ = 0;

  static constexpr const char* kKeys[5] = {"layout", "title", "print", "copies", "list"};

  void error(int line, std::string message) {
    diag_.error(file_.name, line, std::move(message));
    ok_ = false;
  }

  // Expects at least one token in the line, since the first is read without a check.
  void readLine(const SourceLine& sl) {
    line_ = sl.line;
    const std::vector<Token>& t = sl.tokens;
    if (!t[0].key.empty() || t[0].quoted) {
      error(sl.line, "a line begins with 'slot' or a key");
      return;
    }
    if (t[0].text == "slot") {
      // Closes the previous slot before the new number is checked. If the number is then refused,
      // no slot is open, and the keys below it are reported instead of landing in the previous
      // slot.
      finishSlot();
      int n = 0;
      if (t.size() != 2 || !parseNumber(t[1].text, n)) {
        error(sl.line, "'slot N'");
        return;
      }
      // Only the next free number is accepted. A refused slot is not added, so after slots 0 and 1
      // a 'slot 3' is refused, and a 'slot 4' after it as well, because 2 is still awaited.
      if (n != static_cast<int>(slots_.size())) {
        error(sl.line, "slot " + std::to_string(n) + " comes where slot " + std::to_string(slots_.size()) +
                           " belongs: the program fills slot k from line k, so slots come in order from 0");
        return;
      }
      if (n >= forms::kSlots) {
        error(sl.line, "the catalogue has slots 0-13");
        return;
      }
      slots_.emplace_back();
      slots_.back().line = sl.line;
      open_ = true;
      given_ = 0;
      return;
    }
    int key = -1;
    for (int k = 0; k < 5; ++k) {
      if (t[0].text == kKeys[k]) key = k;
    }
    if (key < 0) {
      error(sl.line, "unknown key '" + t[0].text + "' (slot, layout, title, print, copies, list)");
      return;
    }
    if (!open_) {
      error(sl.line, "write 'slot N' before its keys");
      return;
    }
    if (t.size() != 2 || !t[1].key.empty()) {
      error(sl.line, std::string("'") + kKeys[key] + " VALUE'");
      return;
    }
    // Bit k stands for kKeys[k], so 'title' is bit 1. finishSlot reads the same bits to find keys
    // left out.
    if ((given_ & (1u << key)) != 0) {
      error(sl.line, std::string(kKeys[key]) + " is given twice");
      return;
    }
    // Set before the value is read, so a key with a bad value is not reported as missing too.
    given_ |= 1u << key;
    std::string value;
    if (!readValue(t[1], value)) return;
    CatalogueSlot& slot = slots_.back();
    const int n = static_cast<int>(slots_.size()) - 1;
    switch (key) {
      case 0:
        setLayout(slot, value);
        break;
      case 1:
        if (static_cast<int>(value.size()) > forms::kTitleWidth) {
          error(sl.line,
                "a title of " + std::to_string(value.size()) +
                    " characters: the editor centres at most 28 on row 1, clear of the return's name");
        }
        // A title that is too long is stored all the same, so the pool check still counts its full
        // length.
        slot.title = value;
        break;
      case 2:
        if (value != "Y" && value != "N") error(sl.line, "the print flag is Y or N");
        // An empty value was reported on the line above; 'N' keeps the flag a printable character.
        slot.printFlag = value.empty() ? 'N' : value[0];
        break;
      case 3:
        setCopies(slot, n, value);
        break;
      case 4:
        if (static_cast<int>(value.size()) > forms::kListTextWidth) {
          error(sl.line, "a pick-list text of " + std::to_string(value.size()) +
                             " characters: the pick list shows at most 41 (row 6, columns 32-72)");
        }
        slot.listText = value;
        break;
    }
  }

  // A value: a word or a quoted string of printable ASCII without commas.
  bool readValue(const Token& t, std::string& value) {
    if (t.quoted) {
      std::vector<TextPiece> pieces;
      std::string why;
      if (!decodeTextLiteral(t.text, 0, pieces, why)) {
        error(line_, why);
        return false;
      }
      // The literal may decode into pieces other than characters, such as frame commands, which a
      // catalogue line cannot carry.
      for (const TextPiece& p : pieces) {
        if (p.kind != TextPiece::Kind::Chars) {
          error(line_, "catalogue texts are plain characters");
          return false;
        }
        value += p.chars;
      }
    } else {
      value = t.text;
    }
    for (char c : value) {
      auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u > 0x7E) {
        error(line_, "catalogue texts are printable ASCII");
        return false;
      }
      if (c == ',') {
        error(line_, "a comma ends a catalogue field; the text cannot hold one");
        return false;
      }
    }
    return true;
  }

  // An empty name passes, as it has no character to refuse; it is written as "" in the source.
  void setLayout(CatalogueSlot& slot, const std::string& value) {
    bool good = static_cast<int>(value.size()) <= forms::kLayoutNameWidth;
    for (char c : value)
      good = good && (std::isupper(static_cast<unsigned char>(c)) ||
                      std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '-');
    if (!good) error(line_, "a layout name is a DOS base name: up to 8 capitals, digits, '_' or '-'");
    slot.layoutName = value;
  }

  void setCopies(CatalogueSlot& slot, int n, const std::string& value) {
    int copies = 0;
    // Here the slot keeps the limit it had, since no usable number was read. The two checks below
    // report an error but still store the number.
    if (!parseNumber(value, copies) || copies > 50) {
      error(line_, "the copy limit is a number from 0 to 50, the most a copy pick list shows");
      return;
    }
    // Slots 1 and 2 refuse 0 as well as 2 and above, while slot 4 takes 0, 1 or 2.
    if ((n == 1 || n == 2) && copies != 1) error(line_, "a return holds exactly one main form: copies 1");
    if (n == 4 && copies > 2) error(line_, "form 4 holds one copy per person: copies 2 at most");
    slot.maxCopies = copies;
  }

  void finishSlot() {
    if (!open_) return;
    // Cleared first, so another call before the next accepted 'slot' line does nothing and no
    // missing key is reported twice.
    open_ = false;
    for (int k = 0; k < 5; ++k) {
      if ((given_ & (1u << k)) == 0) {
        error(slots_.back().line, "slot " + std::to_string(slots_.size() - 1) + " has no " + kKeys[k] +
                                      " (write \"\" for an empty text)");
      }
    }
  }

  // The pool check stands left of && so that it runs, and reports, even when ok_ is already false.
  void checkPools() { ok_ = checkCataloguePools(slots_, file_.name, diag_) && ok_; }
};

}  // namespace

// Each kind of text has its own pool, and each text takes its length plus a zero byte, so an empty
// one still costs 1. Counting stops at the first slot that goes over, giving at most one error for
// each pool.
bool checkCataloguePools(const std::vector<CatalogueSlot>& slots, std::string_view file, Diagnostics& diag) {
  const int limits[3] = {forms::kLayoutNamePool, forms::kTitlePool, forms::kListTextPool};
  const char* names[3] = {"layout names", "titles", "pick-list texts"};
  int pools[3] = {0, 0, 0};
  bool ok = true;
  for (int p = 0; p < 3; ++p) {
    for (const CatalogueSlot& s : slots) {
      const std::string& text = p == 0 ? s.layoutName : p == 1 ? s.title : s.listText;
      pools[p] += static_cast<int>(text.size()) + 1;
      if (pools[p] > limits[p]) {
        diag.error(file, s.line,
                   std::string("the ") + names[p] + " need " + std::to_string(pools[p]) +
                       " bytes as loaded, more than the " + std::to_string(limits[p]) + " the program keeps");
        ok = false;
        break;
      }
    }
  }
  return ok;
}

bool readCatalogueSource(const SourceFile& file, std::vector<CatalogueSlot>& slots, Diagnostics& diag) {
  CatalogueReader reader(file, slots, diag);
  return reader.run();
}

// Writes one line per slot, such as LAY,Title,Y,2,Text, with a comma after the last field too.
// Nothing is escaped, so the texts must be free of commas, as readValue ensures for slots read
// from a source.
std::vector<uint8_t> encodeCatalogue(const std::vector<CatalogueSlot>& slots) {
  std::string out;
  for (const CatalogueSlot& s : slots) {
    out += s.layoutName + "," + s.title + "," + s.printFlag + "," + std::to_string(s.maxCopies) + "," +
           s.listText + ",\r\n";
  }
  return std::vector<uint8_t>(out.begin(), out.end());
}

bool compileCatalogue(const SourceFile& file, std::vector<uint8_t>& bytes, Diagnostics& diag) {
  std::vector<CatalogueSlot> slots;
  if (!readCatalogueSource(file, slots, diag)) return false;
  bytes = encodeCatalogue(slots);
  return true;
}

// Lines end at '\n' and '\r' is dropped wherever it stands; bytes after the last '\n' form no
// slot. damagedLine may be null; otherwise it receives the number, from 1, of the first line that
// cannot be split, or 0.
std::vector<CatalogueSlot> decodeCatalogue(const std::vector<uint8_t>& bytes, int* damagedLine) {
  std::vector<CatalogueSlot> slots;
  if (damagedLine != nullptr) *damagedLine = 0;
  std::string line;
  int lineNo = 0;
  for (uint8_t b : bytes) {
    if (b == '\r') continue;
    if (b != '\n') {
      line.push_back(static_cast<char>(b));
      continue;
    }
    ++lineNo;
    forms::CatalogueLine fields;
    if (!forms::splitCatalogueLine(line, fields)) {
      if (damagedLine != nullptr && *damagedLine == 0) *damagedLine = lineNo;
    } else if (slots.size() < static_cast<size_t>(forms::kSlots)) {
      CatalogueSlot slot;
      slot.line = lineNo;
      slot.layoutName = std::string(fields.layoutName);
      slot.title = std::string(fields.title);
      slot.printFlag = fields.printFlag;
      slot.maxCopies = fields.maxCopies;
      slot.listText = std::string(fields.listText);
      slots.push_back(std::move(slot));
    }
    line.clear();
  }
  return slots;
}

}  // namespace nj93::datac
