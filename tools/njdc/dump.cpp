/*
 * Turns compiled data back into readable text: print layouts, screen blocks, form files, help
 * files and the catalogue. Screen and help texts go through walkText, which splits them into
 * characters, runs, dictionary codes and frames and leaves it to its caller's handlers to write,
 * expand or paint them. Print layouts have a byte code of their own, which dumpLayout reads
 * directly. Block items come from forms::parseBlock in file order, and a screen item governs the
 * items after it. No state is kept between calls, and many kinds of damage are described in the
 * output instead of stopping the dump.
 */
#include "njdc/dump.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/bytes.h"
#include "forms/block_codec.h"
#include "forms/definitions.h"
#include "help/help_file.h"
#include "njdc/catalogue.h"
#include "njdc/cp437.h"
#include "njdc/form_file.h"
#include "screen/dictionary.h"

namespace nj93::datac {

using forms::BlockItem;

namespace {

std::string hex2(uint8_t b) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", b);
  return buf;
}

// One character in the source's notation.
std::string renderChar(uint8_t b) {
  if (b >= 0x20 && b <= 0x7E) {
    // These four have a meaning of their own in the notation: a bare quote would close the text, a
    // bare brace would open or close a named character.
    if (b == '\\' || b == '"' || b == '{' || b == '}') return std::string("\\") + char(b);
    return std::string(1, char(b));
  }
  // A name is preferred to hex: 0xC4 becomes {h1}, while 0x80, which has no name, becomes {x80}.
  if (const char* name = cp437Name(b)) return std::string("{") + name + "}";
  return "{x" + hex2(b) + "}";
}

// Writes the character of a run, which already stands inside braces. It therefore gets no braces
// or backslash, and '}' itself is written as x7D so that it does not close the run early.
std::string runChar(uint8_t b) {
  if (b >= 0x20 && b <= 0x7E && b != '}') return std::string(1, char(b));
  if (const char* name = cp437Name(b)) return name;
  return "x" + hex2(b);
}

bool isDigit(uint8_t b) {
  return b >= '0' && b <= '9';
}

// The frame command at bytes[i] ('@' and twelve bytes), when its four numbers are digits.
bool frameNumbers(std::string_view bytes, size_t i, int (&v)[4]) {
  // Each number has two digits after one byte that is skipped, so the digits lie at offsets 2-3,
  // 5-6, 8-9 and 11-12. "@ 02 05 20 76" gives 2, 5, 20 and 76.
  if (i + 13 > bytes.size()) return false;
  for (int k = 0; k < 4; ++k) {
    auto hi = static_cast<uint8_t>(bytes[i + 2 + 3 * k]);
    auto lo = static_cast<uint8_t>(bytes[i + 3 + 3 * k]);
    // v may be partly filled by now, so callers use it only when the result is true.
    if (!isDigit(hi) || !isDigit(lo)) return false;
    v[k] = (hi - '0') * 10 + (lo - '0');
  }
  return true;
}

// Walks a text as the painter does, calling the handlers for each part.
template <typename Chars, typename Run, typename Code, typename Frame>
void walkText(std::string_view bytes, bool firstOfScreen, Chars onChar, Run onRun, Code onCode,
              Frame onFrame) {
  // The order of the tests decides what a byte means, and each branch moves i past what it has
  // handled. A command cut short by the end of the text fails its length test and falls to the
  // later branches, so no read goes past the end.
  size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<uint8_t>(bytes[i]);
    // In the first text of a screen an '@' at any position is a frame command if twelve more bytes
    // follow; elsewhere it is an ordinary character.
    if (firstOfScreen && b == '@' && i + 13 <= bytes.size()) {
      onFrame(bytes.substr(i, 13));
      i += 13;
    } else if (b == 0xF2 && i + 2 < bytes.size()) {
      // The count comes before the character: F2 05 CD is five times 0xCD, which renderText writes
      // as {5*h2}.
      onRun(static_cast<uint8_t>(bytes[i + 1]), static_cast<uint8_t>(bytes[i + 2]));
      i += 3;
    } else if (b >= screen::kFirstDirectCode && b <= screen::kLastDirectCode) {
      onCode(b);
      ++i;
    } else if (b == screen::kEscapeCode && i + 1 < bytes.size()) {
      // The escape byte is dropped and the code after it handed on, so handlers treat direct and
      // escaped codes alike.
      onCode(static_cast<uint8_t>(bytes[i + 1]));
      i += 2;
    } else {
      onChar(b);
      ++i;
    }
  }
}

std::string pad(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

// Gives a text in the source's notation. Runs and dictionary codes stay marked as such and are not
// expanded, so the dump shows how the text was packed.
std::string renderText(std::string_view bytes, bool firstOfScreen) {
  std::string out;
  walkText(
      bytes, firstOfScreen, [&](uint8_t b) { out += renderChar(b); },
      [&](uint8_t n, uint8_t c) { out += "{" + std::to_string(n) + "*" + runChar(c) + "}"; },
      [&](uint8_t code) {
        std::string_view word = screen::dictionaryWord(code);
        if (word.empty()) {
          // A code without a word is kept as its hex value, so that it remains visible in the
          // dump.
          out += "{=x" + hex2(code) + "}";
          return;
        }
        out += "{=";
        for (char c : word) out += renderChar(static_cast<uint8_t>(c));
        out += "}";
      },
      [&](std::string_view frame) {
        int v[4];
        if (frameNumbers(frame, 0, v)) {
          out += "{frame " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) +
                 " " + std::to_string(v[3]) + "}";
        } else {
          // A frame whose numbers are not digits is written out byte by byte after its '@', so
          // nothing of it is lost.
          out += "{@";
          for (char c : frame.substr(1)) out += renderChar(static_cast<uint8_t>(c));
          out += "}";
        }
      });
  return out;
}

// Gives the characters a text puts on the screen, with runs and words expanded: F2 03 2D gives
// "---". Frames add nothing, and a code without a word stays in as its own byte.
std::string paintedChars(std::string_view bytes, bool firstOfScreen) {
  std::string out;
  walkText(
      bytes, firstOfScreen, [&](uint8_t b) { out.push_back(static_cast<char>(b)); },
      [&](uint8_t n, uint8_t c) { out.append(n, static_cast<char>(c)); },
      [&](uint8_t code) {
        std::string_view word = screen::dictionaryWord(code);
        if (word.empty()) {
          out.push_back(static_cast<char>(code));
        } else {
          out += word;
        }
      },
      [](std::string_view) {});
  return out;
}

// Reads the layout byte by byte. Characters gather in text until a command or a section needs a
// line of its own; flush then writes them first, which keeps the output in the order of the bytes.
std::string dumpLayout(std::span<const uint8_t> bytes) {
  std::string out;
  std::string text;
  auto flush = [&] {
    if (!text.empty()) out += "  text \"" + text + "\"\n";
    text.clear();
  };
  auto item = [&](const std::string& line) {
    flush();
    out += "  " + line + "\n";
  };
  const size_t n = bytes.size();
  size_t k = 0;
  // Gives -1 once the bytes have run out, so a command cut off at the end is still listed, mostly
  // with "?" or -1 for what is absent.
  auto arg = [&]() -> int { return k < n ? bytes[k++] : -1; };
  auto name = [&] {
    std::string s;
    while (k < n && bytes[k] != '*') s += renderChar(bytes[k++]);
    // Steps over the '*' that ends the name; without this it would be read as text.
    if (k < n) ++k;
    return s;
  };
  static const char kCodes[] = "LMIJEFGAB";
  while (k < n) {
    uint8_t c = bytes[k++];
    // Two slashes open a section named by the next byte; a single slash is plain text.
    if (c == '/' && k < n && bytes[k] == '/') {
      ++k;
      flush();
      int s = arg();
      out += "section " + (s < 0 ? std::string("?") : renderChar(static_cast<uint8_t>(s))) + "\n";
      continue;
    }
    // This range includes the escape byte, whose code is the byte after it. It is tested before
    // the plain characters because a dictionary byte below 220 would otherwise be taken for one.
    if (c >= screen::kFirstDirectCode && c <= screen::kEscapeCode) {
      int code = c == screen::kEscapeCode ? arg() : c;
      std::string_view word =
          code < 0 ? std::string_view() : screen::dictionaryWord(static_cast<uint8_t>(code));
      text += word.empty() ? "{=x" + hex2(static_cast<uint8_t>(code < 0 ? 0 : code)) + "}"
                           : "{=" + std::string(word) + "}";
      continue;
    }
    if (c < 220) {
      text += renderChar(c);
      continue;
    }
    switch (c) {
      case 220:
        item("carriage return");
        break;
      case 221:
        item("line end");
        break;
      case 223:
        item("column " + std::to_string(arg()));
        break;
      case 225:
      case 243:
      case 247:
        item(std::string(c == 247 ? "field (unchecked) " : "field ") + std::to_string(arg()));
        break;
      case 246:
        item("field (no output) " + std::to_string(arg()));
        break;
      case 226:
      case 250:
      case 251: {
        int f = arg();
        // The second argument is not shown but must be consumed, or the character and everything
        // after it would be read one byte off.
        arg();
        int ch = arg();
        std::string kind = c == 226 ? "box " : c == 250 ? "box (no output) " : "box (unchecked) ";
        item(kind + std::to_string(f) + " " +
             (ch < 0 ? std::string("?") : renderChar(static_cast<uint8_t>(ch))));
        break;
      }
      case 227:
      case 249:
        item("name " + name());
        break;
      case 248:
        item("name (no output) " + name());
        break;
      case 228: {
        int p = arg();
        item("page " + (p < 0 ? std::string("?") : renderChar(static_cast<uint8_t>(p))));
        break;
      }
      case 238:
        item("underline on");
        break;
      case 239:
        item("underline off");
        break;
      case 240:
        item("page end");
        break;
      case 241:
        item("printer defaults");
        break;
      case 242: {
        // Read in separate statements, because the order of two arg() calls within one expression
        // is not guaranteed.
        int ch = arg();
        int count = arg();
        // The stored count is one less than the length, and it follows the character, unlike in a
        // screen run: 242 '-' 9 is {10*-}. It is added to text, so a run does not break the line
        // it stands in.
        text += "{" + std::to_string(count + 1) + "*" + runChar(static_cast<uint8_t>(ch < 0 ? 0 : ch)) + "}";
        break;
      }
      case 244:
        item("overlay " + name());
        break;
      case 245:
        item("code K on HP printers");
        break;
      case 255:
        item("nothing");
        break;
      default:
        // Nine codes in a row index the letters: 229 is L, 233 is E, 237 is B.
        if (c >= 229 && c <= 237) {
          item(std::string("code ") + kCodes[c - 229]);
        } else {
          item("direct x" + hex2(c));
        }
        break;
    }
  }
  // Writes out characters after the last command, which no later command would flush.
  flush();
  return out;
}

// Lists the block's items in order. Texts and fields are numbered separately from 0, and the
// numbers run on through the block instead of starting again at each screen.
std::string dumpBlock(std::span<const uint8_t> bytes) {
  forms::ParsedBlock block = forms::parseBlock(bytes);
  std::string out;
  int texts = 0;
  int fields = 0;
  bool firstOfScreen = true;
  for (const BlockItem& item : block.items) {
    if (item.kind == BlockItem::Kind::Screen) {
      out += "screen " + std::to_string(item.screen);
      if (item.screen > forms::kMaxScreenNumber) out += "  (above 30: the loader's screen tables stop at 30)";
      out += "\n";
      firstOfScreen = true;
      continue;
    }
    const std::string where =
        "row " + pad(std::to_string(item.row), 2) + " col " + pad(std::to_string(item.column), 2);
    if (item.kind == BlockItem::Kind::Text) {
      std::string line = "  text  " + pad("#" + std::to_string(texts++), 5) + where;
      uint8_t h = item.styleValue();
      // Styles 0 to 3 are shown as they are; a higher nibble is listed as style 0, with its stored
      // value noted after it.
      line += " style " + std::to_string(h <= 3 ? h : 0);
      if (h > 3) line += " (style nibble " + std::to_string(h) + " dropped)";
      line += item.isMenuItem() ? " menu " : "      ";
      line += " \"" + renderText(item.text, firstOfScreen) + "\"";
      out += line + "\n";
      // Only a text clears the flag; a field before the first text leaves that text able to hold a
      // frame.
      firstOfScreen = false;
      continue;
    }
    std::string line = "  field " + pad("#" + std::to_string(fields++), 5) + where;
    uint8_t kind = item.entryKind();
    line += " " + std::string(1, forms::entryLetter(kind));
    if (kind >= 12) line += " (kind " + std::to_string(kind) + ")";
    // The low seven bits are the width and the top bit marks "ro": 0x8A is width 10, ro.
    line += " width " + pad(std::to_string(item.widthByte & 0x7F), 3);
    if ((item.widthByte & 0x80) != 0) line += " ro";
    if (item.styleValue() == 1) line += " hi";
    if (item.styleValue() > 1) line += " (style nibble " + std::to_string(item.styleValue()) + " dropped)";
    if (item.hasSupportByte) {
      line += " support " + std::to_string(item.supportForm);
      line += item.editCode.empty() ? " edit none" : " edit \"" + renderText(item.editCode, false) + "\"";
    }
    out += line + "\n";
  }
  out += "texts " + std::to_string(texts) + ", fields " + std::to_string(fields) + "; ";
  // Truncation is tested first, so a block cut inside a record is not described as one that merely
  // lacks its end marker.
  if (block.truncated) {
    out += "the bytes end inside a record\n";
  } else if (block.endMarker) {
    out += "end of block after " + std::to_string(block.bytesUsed) + " bytes\n";
  } else {
    out += "no end marker: the block ends with the file\n";
  }
  return out;
}

// Paints the given screens onto one grid of 25 rows by 80 columns, in the order of the list, so a
// later screen covers an earlier one. The grid holds code-page bytes, which become UTF-8 only when
// the picture is written out.
std::string paintScreens(std::span<const uint8_t> bytes, const std::vector<int>& screens) {
  uint8_t cells[25][80];
  std::memset(cells, ' ', sizeof cells);
  auto put = [&](int row, int column, uint8_t b) {
    // Rows and columns count from 1. Whatever falls outside the grid is dropped, so a long text is
    // clipped at column 80 and does not wrap.
    if (row >= 1 && row <= 25 && column >= 1 && column <= 80) cells[row - 1][column - 1] = b;
  };
  auto frame = [&](int top, int left, int bottom, int right) {
    // Blanks the whole rectangle first, so that a frame hides what lay under it. The corners are
    // put last because both pairs of edges run through them.
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) put(r, c, ' ');
    }
    for (int c = left; c <= right; ++c) {
      put(top, c, 0xCD);
      put(bottom, c, 0xCD);
    }
    for (int r = top; r <= bottom; ++r) {
      put(r, left, 0xBA);
      put(r, right, 0xBA);
    }
    put(top, left, 0xC9);
    put(top, right, 0xBB);
    put(bottom, left, 0xC8);
    put(bottom, right, 0xBC);
  };
  forms::ParsedBlock block = forms::parseBlock(bytes);
  for (int s : screens) {
    // Items ahead of the first screen item belong to no screen number, so asking for screen 1 or
    // higher skips them.
    int current = -1;
    bool first = false;
    for (const BlockItem& item : block.items) {
      if (item.kind == BlockItem::Kind::Screen) {
        current = item.screen;
        first = true;
        continue;
      }
      if (current != s) continue;
      if (item.kind == BlockItem::Kind::Field) {
        // Fields of letter A are filled with '_' and the others with '#', over the width without
        // its top bit.
        const uint8_t fill = forms::entryLetter(item.entryKind()) == 'A' ? '_' : '#';
        for (int k = 0; k < (item.widthByte & 0x7F); ++k) put(item.row, item.column + k, fill);
        continue;
      }
      if (s == 1) {
        // Done before every text of screen 1, not once: it also wipes what earlier texts left in
        // columns 20 to 65 of row 1, and the tag returns to columns 1 to 10. The current text is
        // painted afterwards and stays.
        for (int c = 20; c <= 65; ++c) put(1, c, ' ');
        const char* tag = "DU93 00000";
        for (int k = 0; tag[k] != 0; ++k) put(1, 1 + k, static_cast<uint8_t>(tag[k]));
      }
      // Moves on by one for each cell painted, whether from a character, a run or a word, so the
      // parts of a text join up.
      int column = item.column;
      walkText(
          item.text, first, [&](uint8_t b) { put(item.row, column++, b); },
          [&](uint8_t n, uint8_t c) {
            for (int k = 0; k < n; ++k) put(item.row, column++, c);
          },
          [&](uint8_t code) {
            std::string_view word = screen::dictionaryWord(code);
            if (word.empty()) {
              put(item.row, column++, code);
            } else {
              for (char c : word) put(item.row, column++, static_cast<uint8_t>(c));
            }
          },
          [&](std::string_view f) {
            int v[4];
            // A frame leaves the column alone, so characters after the command still start at the
            // item's own column.
            if (frameNumbers(f, 0, v)) frame(v[0], v[1], v[2], v[3]);
          });
      first = false;
    }
  }
  // Three blanks match the two-character row number and the bar before each row. The first ruler
  // line shows the tens at columns 10, 20 and so on, the second the units.
  std::string out = "   ";
  for (int c = 1; c <= 80; ++c) out += c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : ' ';
  out += "\n   ";
  for (int c = 1; c <= 80; ++c) out += static_cast<char>('0' + c % 10);
  out += "\n";
  for (int r = 0; r < 25; ++r) {
    out += pad(std::to_string(r + 1), 2) + "|";
    for (int c = 0; c < 80; ++c) out += cp437Utf8(cells[r][c]);
    out += "|\n";
  }
  return out;
}

// Lists the offsets first and then dumps the blocks they lead to. onlyForm limits both passes to
// one form; 0 takes them all.
std::string dumpFormFile(std::span<const uint8_t> bytes, int onlyForm) {
  uint32_t offsets[13];
  if (!readFormFileOffsets(bytes, offsets)) {
    return "the file is " + std::to_string(bytes.size()) + " bytes long, shorter than the 52-byte header\n";
  }
  std::string out;
  for (int form = 1; form <= forms::kFormFileForms; ++form) {
    if (onlyForm != 0 && form != onlyForm) continue;
    uint32_t at = offsets[form - 1];
    out += "form " + std::to_string(form) + ": ";
    if (at == 0) {
      out += "not in this version\n";
    } else if (at >= bytes.size()) {
      out += "offset " + std::to_string(at) + " lies past the end of the file\n";
    } else {
      out += "offset " + std::to_string(at) + "\n";
    }
  }
  for (int form = 1; form <= forms::kFormFileForms; ++form) {
    if (onlyForm != 0 && form != onlyForm) continue;
    uint32_t at = offsets[form - 1];
    if (at == 0 || at >= bytes.size()) continue;
    out += "\nform " + std::to_string(form) + "\n";
    // The block is given everything up to the end of the file, so its length comes from the parser
    // and not from the next form's offset.
    out += dumpBlock(bytes.subspan(at));
  }
  return out;
}

namespace {

// A help line's bytes in the help source's notation.
std::string renderHelpLine(std::string_view bytes) {
  std::string out;
  // The colour switch is one byte for both directions, so the state decides whether it opens or
  // closes. It starts off again on every line.
  bool hot = false;
  walkText(
      bytes, false,
      [&](uint8_t b) {
        if (b == help::kColourSwitch) {
          out += hot ? "{/hot}" : "{hot}";
          hot = !hot;
        } else {
          out += renderChar(b);
        }
      },
      [&](uint8_t n, uint8_t c) { out += "{" + std::to_string(n) + "*" + runChar(c) + "}"; },
      [&](uint8_t code) {
        std::string_view word = screen::dictionaryWord(code);
        out += word.empty() ? "{=x" + hex2(code) + "}" : "{=" + std::string(word) + "}";
      },
      [](std::string_view) {});
  return out;
}

// The records from at: topics and lines, up to the section's end.
std::string dumpHelpRecords(std::span<const uint8_t> bytes, size_t at) {
  std::string out;
  int lines = 0;
  size_t start = at;
  while (at < bytes.size() && bytes[at] != help::kSectionEnd) {
    // A topic mark counts only where a record begins; within a line it is part of the text. The
    // byte after it is the topic's number.
    if (bytes[at] == help::kTopicMark) {
      if (at + 1 >= bytes.size()) break;
      int t = bytes[at + 1];
      out += "  topic " + std::to_string(t);
      if (t >= help::kTopics) out += "  (above 24: the program names no topic by it)";
      out += "\n";
      at += 2;
      continue;
    }
    size_t end = at;
    while (end < bytes.size() && bytes[end] != help::kLineEnd) ++end;
    std::string_view line(reinterpret_cast<const char*>(bytes.data()) + at, end - at);
    out += "    | " + renderHelpLine(line) + "\n";
    ++lines;
    // Steps over the line-end byte. A last line without one is still listed, and at then stands at
    // the end of the file.
    at = end < bytes.size() ? end + 1 : end;
  }
  out += "  " + std::to_string(lines) + " lines, " + std::to_string(at - start) + " bytes; ";
  out += at < bytes.size() ? "ends with '~'\n" : "ends with the file\n";
  return out;
}

}  // namespace

std::string dumpHelpFile(std::span<const uint8_t> bytes, bool sectioned) {
  // Without a section table the records start at the first byte.
  if (!sectioned) return dumpHelpRecords(bytes, 0);
  if (bytes.size() < static_cast<size_t>(help::kSectionTableBytes)) {
    return "the file is " + std::to_string(bytes.size()) +
           " bytes long, shorter than the 52-byte section table\n";
  }
  std::string out;
  for (int n = 1; n <= help::kSections; ++n) {
    // The table holds four bytes per section. The stored value is kept beside the checked offset
    // so that a section without help (stored 0) can be told from one whose offset is refused
    // (stored nonzero, checked 0).
    const auto raw = static_cast<uint32_t>(getI32(bytes.data() + 4 * (n - 1)));
    out += "section " + std::to_string(n) + ": ";
    uint32_t at = help::sectionOffset(bytes, n);
    if (raw == 0) {
      out += "no help\n";
    } else if (at == 0) {
      out += "offset " + std::to_string(raw) + " lies outside the file: the program shows no help\n";
    } else {
      out += "offset " + std::to_string(at) + "\n" + dumpHelpRecords(bytes, at);
    }
  }
  return out;
}

std::string dumpCatalogue(std::span<const uint8_t> bytes) {
  // decodeCatalogue takes a vector, so the span is copied; the copy also serves the line-feed test
  // at the end.
  std::vector<uint8_t> copy(bytes.begin(), bytes.end());
  int damaged = 0;
  std::vector<CatalogueSlot> slots = decodeCatalogue(copy, &damaged);
  std::string out;
  for (size_t k = 0; k < slots.size(); ++k) {
    const CatalogueSlot& s = slots[k];
    out += "slot " + pad(std::to_string(k), 2) + " layout " + pad("\"" + s.layoutName + "\"", 10) +
           " title " + pad("\"" + s.title + "\"", 30) + " print " + std::string(1, s.printFlag) + " copies " +
           pad(std::to_string(s.maxCopies), 3) + " list \"" + s.listText + "\"\n";
  }
  // The slots that could be decoded are already listed above, so the dump shows them as well as
  // the damaged line's number, counted from 1.
  if (damaged != 0) {
    out += "line " + std::to_string(damaged) +
           " has fewer than five comma-ended fields: the program refuses the catalogue\n";
  }
  if (!copy.empty() && copy.back() != '\n')
    out += "the last line has no line feed: the program does not read it\n";
  return out;
}

}  // namespace nj93::datac
