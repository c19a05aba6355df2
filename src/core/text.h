// Fixed-width, blank-padded, zero-terminated texts as the program keeps them (file names of 8,
// taxpayer names of 25, paths), and small helpers over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace nj93 {

// Copies src into a text of width characters at dst, blank-padded, with a zero byte after it
// (dst holds width + 1 bytes).
inline void setFixedText(char* dst, size_t width, std::string_view src) {
  size_t n = src.size() < width ? src.size() : width;
  std::memcpy(dst, src.data(), n);
  std::memset(dst + n, ' ', width - n);
  dst[width] = '\0';
}
inline void setFixedText(uint8_t* dst, size_t width, std::string_view src) {
  setFixedText(reinterpret_cast<char*>(dst), width, src);
}

// The zero-terminated text at p, at most max bytes.
inline std::string_view cText(const char* p, size_t max) {
  size_t n = 0;
  while (n < max && p[n] != '\0') ++n;
  return std::string_view(p, n);
}
inline std::string_view cText(const uint8_t* p, size_t max) {
  return cText(reinterpret_cast<const char*>(p), max);
}

// src without its trailing blanks.
inline std::string_view trimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// The two texts are the same but for the case of letters (as DOS compares names).
inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

// The text with its ASCII letters in capitals (as DOS keeps names).
inline std::string upperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

inline bool allBlank(std::string_view s) {
  for (char c : s) {
    if (c != ' ') return false;
  }
  return true;
}

// A decimal number read from a text as the C library reads it: leading blanks, an optional sign, digits
// (at most six of them count).
inline int readDecimal(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000) v = v * 10 + (s[i++] - '0');
  return negative ? -v : v;
}

// Copies a zero-terminated text into a buffer of capacity bytes (text and zero byte), cutting it.
inline void copyCText(char* dst, size_t capacity, std::string_view src) {
  if (capacity == 0) return;
  size_t n = src.size() < capacity - 1 ? src.size() : capacity - 1;
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

}  // namespace nj93
