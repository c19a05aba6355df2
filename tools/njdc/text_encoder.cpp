/*
 * Encodes the pieces of one source text into a byte string, refusing input whose bytes would be
 * taken for something else. encodeText checks a menu item's letter, then appends each piece in
 * order: frame commands as '@' strings, explicit runs through appendRun, and characters after
 * checkChars has passed them. Characters of plain texts go through compressPlainChars, which cuts
 * out long runs and hands the stretches between them to applyDictionary. Menu texts skip that
 * step, so their characters are stored as written.
 */
#include "njdc/text_encoder.h"

#include <cstdint>
#include <vector>

#include "screen/dictionary.h"

namespace nj93::datac {

namespace {

constexpr uint8_t kRunByte = 0xF2;
constexpr int kLongestRun = 254;
constexpr int kShortestAutoRun = 4;  // a run takes three bytes

struct DictionaryEntry {
  std::string_view word;
  std::string code;  // one byte, or 0xAF and the code
};

// Built once, on the first call, in ascending code order. Only codes shorter than their word are
// kept: a direct code needs a word of two characters or more, an escaped one three or more.
const std::vector<DictionaryEntry>& dictionaryEntries() {
  static const std::vector<DictionaryEntry> entries = [] {
    std::vector<DictionaryEntry> out;
    for (int c = 1; c < 256; ++c) {
      auto code = static_cast<uint8_t>(c);
      std::string_view word = screen::dictionaryWord(code);
      if (word.empty()) continue;
      DictionaryEntry e{word, {}};
      if (code >= screen::kFirstDirectCode && code <= screen::kLastDirectCode) {
        e.code.push_back(static_cast<char>(code));
      } else {
        e.code.push_back(static_cast<char>(screen::kEscapeCode));
        e.code.push_back(static_cast<char>(code));
      }
      if (e.code.size() < word.size()) out.push_back(std::move(e));
    }
    return out;
  }();
  return entries;
}

// Splits long runs, so the count byte stays within 1 to 254: 256 blanks become F2 FE 20 F2 02 20.
// A count of zero or less writes nothing.
void appendRun(std::string& out, int count, uint8_t ch) {
  while (count > 0) {
    int n = count > kLongestRun ? kLongestRun : count;
    out.push_back(static_cast<char>(kRunByte));
    out.push_back(static_cast<char>(n));
    out.push_back(static_cast<char>(ch));
    count -= n;
  }
}

std::string hexByte(uint8_t b) {
  const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// Expects 0 to 99; anything else gives characters that are not digits.
std::string twoDigits(int v) {
  return std::string(1, char('0' + v / 10)) + char('0' + v % 10);
}

bool checkChars(std::string_view chars, bool firstOfScreen, std::string& error) {
  for (char c : chars) {
    auto b = static_cast<uint8_t>(c);
    if (b == 0x00 || b == 0xFF) {
      error = "a text cannot hold the byte " + hexByte(b);
      return false;
    }
    // Tested before compression, since afterwards a literal byte could not be told from a code
    // that applyDictionary wrote.
    if (b >= screen::kFirstDirectCode && b <= screen::kEscapeCode) {
      error = "the byte " + hexByte(b) + " would be read as a dictionary code; write it as a run {1*x" +
              hexByte(b).substr(2) + "}";
      return false;
    }
    if (b == kRunByte) {
      error = "the byte 0xF2 starts a run; write it as a run {1*xF2}";
      return false;
    }
    if (firstOfScreen && c == '@') {
      error = "an '@' in the first text of a screen starts a frame command; write it as a run {1*@}";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string applyDictionary(std::string_view chars) {
  const auto& entries = dictionaryEntries();
  std::string out;
  size_t i = 0;
  while (i < chars.size()) {
    const DictionaryEntry* best = nullptr;
    for (const DictionaryEntry& e : entries) {
      // The strict comparison lets the lowest code win among words of equal length.
      if (e.word.size() <= chars.size() - i && chars.compare(i, e.word.size(), e.word) == 0 &&
          (best == nullptr || e.word.size() > best->word.size())) {
        best = &e;
      }
    }
    if (best != nullptr) {
      out += best->code;
      i += best->word.size();
    } else {
      out.push_back(chars[i++]);
    }
  }
  return out;
}

std::string compressPlainChars(std::string_view chars) {
  std::string out;
  size_t start = 0;  // start of the characters not yet written
  size_t i = 0;
  while (i < chars.size()) {
    size_t j = i + 1;
    while (j < chars.size() && chars[j] == chars[i]) ++j;
    if (j - i >= static_cast<size_t>(kShortestAutoRun)) {
      // Flushes the pending stretch before the run, so no dictionary word spans a run. "AB-----C"
      // gives "AB" through the dictionary, F2 05 '-', then "C" after the loop.
      out += applyDictionary(chars.substr(start, i - start));
      appendRun(out, static_cast<int>(j - i), static_cast<uint8_t>(chars[i]));
      start = j;
    }
    // Shorter repeats are stepped over too, but stay pending because start does not move.
    i = j;
  }
  out += applyDictionary(chars.substr(start));
  return out;
}

// On failure, bytes may still hold the pieces encoded before the refused one.
bool encodeText(const SourceText& text, bool firstOfScreen, std::string& bytes, std::string& error) {
  bytes.clear();
  if (text.menu) {
    const TextPiece* first = text.pieces.empty() ? nullptr : &text.pieces.front();
    if (first == nullptr || first->kind != TextPiece::Kind::Chars || first->chars.empty()) {
      error = "a menu item begins with its selection letter";
      return false;
    }
    char letter = first->chars[0];
    // The casts make bytes from 0x80 up fail the upper bound even where char is signed.
    if (letter == ' ' || static_cast<uint8_t>(letter) < 0x21 || static_cast<uint8_t>(letter) > 0x7E) {
      error = "a menu item's selection letter is a printable character, not a blank";
      return false;
    }
    if (letter >= 'a' && letter <= 'z') {
      error = "a typed selection letter is taken as a capital: write the item's letter as one";
      return false;
    }
  }
  for (const TextPiece& p : text.pieces) {
    switch (p.kind) {
      case TextPiece::Kind::Frame:
        if (!firstOfScreen || text.menu) {
          error = "a frame command stands only in the first text of a screen";
          return false;
        }
        bytes += '@';
        // Top 1, left 2, bottom 24, right 80 gives @T01L02B24R80.
        bytes += 'T' + twoDigits(p.top) + 'L' + twoDigits(p.left) + 'B' + twoDigits(p.bottom) + 'R' +
                 twoDigits(p.right);
        break;
      case TextPiece::Kind::Run:
        // Dictionary codes, 0xF2 and '@' are accepted here, as the run form is how checkChars
        // tells the user to write them.
        if (p.ch == 0x00 || p.ch == 0xFF) {
          error = "a run cannot repeat the byte " + hexByte(p.ch);
          return false;
        }
        appendRun(bytes, p.count, p.ch);
        break;
      case TextPiece::Kind::Chars:
        if (!checkChars(p.chars, firstOfScreen, error)) return false;
        bytes += text.menu ? std::string(p.chars) : compressPlainChars(p.chars);
        break;
    }
  }
  return true;
}

}  // namespace nj93::datac
