/*
 * Finds the word for a code byte in one of two tables and copies it into a buffer owned by the
 * Dictionary object. The returned view points into that buffer, so the text has to be used or
 * copied before the next call on the same object.
 */
#include "screen/dictionary.h"

#include <cstring>

namespace nj93::screen {

namespace {

// Codes 1-44, escaped with 0xAF in texts.
constexpr const char* kLowWords[45] = {
    nullptr,
    "disabled",
    "Schedule",
    "property",
    "expense",
    "worksheet",
    "interest",
    "instruction",
    "deduction",
    "business",
    "Amount",
    "report",
    "through",
    "depreciation",
    "FORM",
    "Multiply",
    "Subtract",
    "payment",
    "dependent",
    "withheld",
    "security",
    "INCOME",
    "spouse",
    "smaller",
    "mploye",
    "benefits",
    "child",
    "ctivity",
    "Paperwork Reduction Act Notice, see ",
    "total",
    "Total",
    "credit",
    "Enter",
    "enter",
    "return",
    "filing",
    "receive",
    "contribution",
    "calculat",
    "support",
    "installment",
    "percentage",
    "insurance",
    "investment",
    "qualifying",
};

// Codes 127-174, written directly as bytes 0x7F-0xAE.
constexpr const char* kHighWords[48] = {
    "of",
    "to",
    "or",
    "on",
    "is",
    "as",
    "en",
    "ed",
    "er",
    "re",
    "es",
    "If",
    "if",
    "by",
    "ln",
    "th",
    "\xCD\xCD\x10",
    "\xCD\xCD\x10*",
    "\xCD\xCD\x10\x43",
    "line",
    "the",
    "and",
    "ing",
    "for",
    "not",
    "are",
    "all",
    "ate",
    "use",
    "ent",
    "tax",
    "Tax",
    "you",
    "tion",
    "heck",
    "Form",
    "from",
    "able",
    "loss",
    "year",
    "PART",
    "more",
    "must",
    "less",
    "amount",
    "here",
    "paid",
    "income",
};

}  // namespace

// Entry 0 of the low table is a filler that lets the code serve as the index. The high table
// starts at 0x7F, so 0x80 picks entry 1, "to". Codes 0, 45 to 126 and those above 0xAE give an
// empty view.
std::string_view dictionaryWord(uint8_t code) {
  if (code >= 1 && code <= 44) return kLowWords[code];
  if (code >= kFirstDirectCode && code <= kLastDirectCode) return kHighWords[code - kFirstDirectCode];
  return {};
}

std::string_view Dictionary::expandCode(uint8_t code) {
  std::string_view word = dictionaryWord(code);
  // The letter 'A', code 65, has no word and comes back as itself.
  if (word.empty()) {
    buffer_[0] = static_cast<char>(code);
    buffer_[1] = '\0';
    return std::string_view(buffer_, 1);
  }
  // The length is not tested here: the longest word has 36 characters and fills 37 of the 40 bytes
  // with its zero, so a new word may have at most 39.
  std::memcpy(buffer_, word.data(), word.size());
  buffer_[word.size()] = '\0';
  return std::string_view(buffer_, word.size());
}

}  // namespace nj93::screen
