/*
 * Turns the parsed screens of one source into block records, adds up the room they need once
 * loaded and encodes them to bytes. compileBlock runs a BlockCompiler over the source once: a
 * screen marker goes ahead of the texts and fields of its screen, and capacities are checked as
 * the records are added. A failed check is reported to Diagnostics and the pass goes on, so one
 * run can show several mistakes. For forms 1 to 12, checkFormFields then compares the fields with
 * the program's binder table. The bytes are written even after an error, so a caller must go by
 * the returned bool.
 */
#include "njdc/block_compiler.h"

#include <algorithm>

#include "forms/binder.h"
#include "forms/definitions.h"
#include "forms/form_contract.h"
#include "njdc/text_encoder.h"

namespace nj93::datac {

using forms::BlockItem;

int editCodeStoreBytes(const BlockItem& field) {
  // A field record that carries the supporting-form byte may give its loader an empty code to keep.
  if (field.kind != BlockItem::Kind::Field || !field.hasSupportByte) return 0;
  // The extra byte is the closing zero: an empty code takes 1 byte, a code of two characters 3.
  return static_cast<int>(field.editCode.size()) + 1;
}

// Places one field of a packed record and returns the offset just past it; start, when given,
// receives where the field begins. Numbers of two or four bytes move up to an even offset, while
// 'A' texts and single bytes follow on directly. From offset 3, an 'I' begins at 4 and ends at 6,
// but an 'A' of width 8 begins at 3 and ends at 12.
int packedFieldEnd(int offset, char letter, int width, int* start) {
  int size = 4;
  switch (letter) {
    case 'A':
      size = width + 1;
      break;
    case 'B':
    case 'Y':
      size = 1;
      break;
    case 'I':
      size = 2;
      break;
    default:
      break;
  }
  // Rounds an odd offset up by one and keeps an even one: 5 becomes 6, 6 stays 6. 'A' needs its
  // own test because its size is usually above 1 as well.
  if (size >= 2 && letter != 'A') offset = (offset + 1) & ~1;
  if (start != nullptr) *start = offset;
  return offset + size;
}

namespace {

// Made for a single run: run() empties the output, but ok_ and the reported flags keep their
// values, so a second source needs a new object.
class BlockCompiler {
 public:
  BlockCompiler(const BlockSource& source, CompiledBlock& out, Diagnostics& diag)
      : src_(source), out_(out), diag_(diag) {}

  bool run() {
    out_ = CompiledBlock{};
    out_.sourceFile = src_.file;
    out_.form = src_.form;
    const bool screenFile = src_.form == 0;
    const int poolLimit = screenFile ? forms::kScreenTextPool : forms::kFormTextPool;
    int fieldLimit = forms::kMaxFields;
    // kMarksSize is looked up by form number only for forms 1 to 12; a screen file and form 13
    // keep the general limit.
    if (src_.form >= 1 && src_.form <= 12) fieldLimit = std::min(fieldLimit, forms::kMarksSize[src_.form]);
    int packedOffset = 0;
    const bool packed = forms::usesPackedBinding(src_.form);

    for (const SourceScreen& screen : src_.screens) {
      BlockItem marker;
      marker.kind = BlockItem::Kind::Screen;
      marker.screen = static_cast<uint8_t>(screen.number);
      add(marker, infoAt(screen.line, screen.number));
      // Tells encodeText that this is the screen's first text. Fields that come earlier do not
      // clear it.
      bool first = true;
      // Begins empty on each screen, so the same letter may be used again on another screen.
      std::vector<std::pair<char, int>> letters;  // selection letters of the screen and their lines
      for (const SourceEntry& entry : screen.entries) {
        if (const auto* t = std::get_if<SourceText>(&entry)) {
          addText(*t, screen.number, first, letters);
          first = false;
          // Testing for exactly one past the limit reports the overflow once, at the text that
          // causes it. This works because the count grows by one; the byte totals below can jump
          // over a value, so they use a flag instead.
          if (out_.textCount == forms::kMaxTexts + 1) {
            error(t->line, "more than 255 texts in one " + blockName());
          }
          if (out_.textPoolBytes > poolLimit && !poolReported_) {
            poolReported_ = true;
            error(t->line, "the texts need " + std::to_string(out_.textPoolBytes) +
                               " bytes as loaded, more than the " + std::to_string(poolLimit) + " of the " +
                               blockName() + "'s text pool");
          }
        } else {
          const auto& f = std::get<SourceField>(entry);
          addField(f, screen.number);
          if (out_.fieldCount == fieldLimit + 1) {
            if (fieldLimit < forms::kMaxFields) {
              error(f.line, "form " + std::to_string(src_.form) + " keeps marks for " +
                                std::to_string(fieldLimit) + " fields; this is field " +
                                std::to_string(out_.fieldCount));
            } else {
              error(f.line, "more than 255 fields in one " + blockName());
            }
          }
          if (screenFile && out_.editCodeBytes > forms::kScreenEditCodes && !codesReported_) {
            codesReported_ = true;
            error(f.line, "the edit codes need " + std::to_string(out_.editCodeBytes) +
                              " bytes as loaded, more than the 100 of a screen file");
          }
          if (packed) {
            // The offset runs on across screens, since the whole form shares one record.
            packedOffset = packedFieldEnd(packedOffset, f.letter, f.width);
            int record = forms::kDataSize[src_.form];
            if (packedOffset > record && !packedReported_) {
              packedReported_ = true;
              error(f.line, "form " + std::to_string(src_.form) +
                                " binds its fields one after the other in its " + std::to_string(record) +
                                "-byte record; this field ends at byte " + std::to_string(packedOffset));
            }
          }
        }
      }
    }
    checkFormContract();
    out_.bytes = forms::encodeBlock(out_.items, true);
    return ok_;
  }

 private:
  const BlockSource& src_;
  CompiledBlock& out_;
  Diagnostics& diag_;
  bool ok_ = true;
  bool poolReported_ = false;
  bool codesReported_ = false;
  bool packedReported_ = false;

  static ItemInfo infoAt(int line, int screen) {
    ItemInfo info;
    info.line = line;
    info.screen = screen;
    return info;
  }

  std::string blockName() const { return src_.form == 0 ? "screen file" : "form"; }

  void error(int line, std::string message) {
    diag_.error(src_.file, line, std::move(message));
    ok_ = false;
  }

  // Items and info grow only here and together, so info[k] describes items[k]; checkFormFields
  // relies on that pairing.
  void add(BlockItem item, ItemInfo info) {
    out_.items.push_back(std::move(item));
    out_.info.push_back(std::move(info));
  }

  void addText(const SourceText& t, int screen, bool first, std::vector<std::pair<char, int>>& letters) {
    BlockItem item;
    item.kind = BlockItem::Kind::Text;
    item.row = static_cast<uint8_t>(t.row);
    item.column = static_cast<uint8_t>(t.column);
    // The style sits above the entry kind, from bit 4 up: style 3 adds 0x30. A style above 15
    // would lose its upper bits in the byte.
    item.typeByte = static_cast<uint8_t>((t.menu ? forms::kEntryMenu : forms::kEntryText) | (t.style << 4));
    std::string why;
    // A text that cannot be encoded is reported but still added, so the counts and the later
    // checks go on.
    if (!encodeText(t, first, item.text, why)) error(t.line, why);
    ItemInfo info = infoAt(t.line, screen);
    info.painted = paintedLength(t.pieces);
    for (const TextPiece& p : t.pieces) info.frame = info.frame || p.kind == TextPiece::Kind::Frame;
    // The selection letter is the first byte of the encoded text, compared exactly, so 'a' and 'A'
    // are two letters. An empty text has none and is passed over.
    if (t.menu && !item.text.empty()) {
      char letter = item.text[0];
      info.letter = std::string(1, letter);
      for (const auto& [other, line] : letters) {
        if (other == letter) {
          error(t.line, std::string("selection letter ") + letter + " is taken by the item on line " +
                            std::to_string(line) + "; typing it would never reach this item");
        }
      }
      // Added even when the letter was taken, so a third item with that letter is reported against
      // both earlier ones.
      letters.emplace_back(letter, t.line);
    }
    ++out_.textCount;
    out_.textPoolBytes += static_cast<int>(item.text.size()) + 1;
    add(std::move(item), std::move(info));
  }

  void addField(const SourceField& f, int screen) {
    BlockItem item;
    item.kind = BlockItem::Kind::Field;
    item.row = static_cast<uint8_t>(f.row);
    item.column = static_cast<uint8_t>(f.column);
    item.typeByte = static_cast<uint8_t>(forms::entryKindOf(f.letter) | (f.highlight ? 0x10 : 0));
    // The top bit marks a display-only field and the low seven hold the width: width 40, display
    // only, gives 0x28 | 0x80 = 0xA8. Widths must stay below 128 or they would set the flag.
    item.widthByte = static_cast<uint8_t>(f.width | (f.displayOnly ? 0x80 : 0));
    // An edit code brings the support byte with it even when no support form is given; without
    // that byte editCodeStoreBytes would count nothing for the code.
    item.hasSupportByte = f.hasSupport || f.hasEditCode;
    item.supportForm = static_cast<uint8_t>(f.supportForm);
    item.editCode = f.editCode;
    ItemInfo info = infoAt(f.line, screen);
    info.member = f.member;
    ++out_.fieldCount;
    out_.editCodeBytes += editCodeStoreBytes(item);
    add(std::move(item), std::move(info));
  }

  // The binder table of the form, when the program has one, must agree field by field.
  void checkFormContract() {
    if (src_.form < 1 || src_.form > 12) return;
    if (!checkFormFields(out_, forms::formFieldContract(src_.form), src_.formLine, diag_)) ok_ = false;
  }
};

}  // namespace

// Counts only errors added during this call, so errors already in diag do not make it fail. A
// wrong number of fields is reported at the form's own line, and the fields both sides have are
// still compared.
bool checkFormFields(const CompiledBlock& block, std::span<const forms::FormFieldSpec> expected, int formLine,
                     Diagnostics& diag) {
  if (expected.empty()) return true;
  const int before = diag.errorCount();
  const std::string form = "form " + std::to_string(block.form);
  if (static_cast<size_t>(block.fieldCount) != expected.size()) {
    diag.error(block.sourceFile, formLine,
               form + " has " + std::to_string(block.fieldCount) + " fields; the program binds " +
                   std::to_string(expected.size()));
  }
  // Moves on for field records only, so that it stays in step with the binder table while markers
  // and texts are skipped.
  size_t index = 0;
  for (size_t k = 0; k < block.items.size() && index < expected.size(); ++k) {
    const BlockItem& item = block.items[k];
    if (item.kind != BlockItem::Kind::Field) continue;
    const forms::FormFieldSpec& spec = expected[index];
    const ItemInfo& info = block.info[k];
    const char letter = forms::entryLetter(item.entryKind());
    const int width = item.widthByte & 0x7F;
    const std::string where = form + " field " + std::to_string(index);
    // Empty letters or a zero width in the table mean that anything fits. A field with a wrong
    // letter is not checked for width as well.
    if (!spec.letters.empty() && spec.letters.find(letter) == std::string::npos) {
      diag.error(block.sourceFile, info.line,
                 where + " is '" + letter + "'; the program binds it to a member for " +
                     (spec.letters.size() == 1 ? "'" + spec.letters + "'" : "one of " + spec.letters));
    } else if (spec.width != 0 && width != spec.width) {
      diag.error(
          block.sourceFile, info.line,
          where + " is " + std::to_string(width) + " wide; its member holds " + std::to_string(spec.width));
    }
    // Compared only when both sides give a name, so a source may leave member names out.
    if (!spec.member.empty() && !info.member.empty() && info.member != spec.member) {
      diag.error(block.sourceFile, info.line,
                 where + " names member " + info.member + "; the program binds it to " + spec.member);
    }
    ++index;
  }
  return diag.errorCount() == before;
}

bool compileBlock(const BlockSource& source, CompiledBlock& out, Diagnostics& diag) {
  BlockCompiler compiler(source, out, diag);
  return compiler.run();
}

}  // namespace nj93::datac
