/*
 * Translates code-page-437 bytes to and from short names, and to UTF-8 glyphs for printing. Both
 * name lookups scan the same table, in which no code or name occurs twice, so a name found for a
 * code leads back to that code. Glyphs come from one of three tables, chosen by the range the code
 * falls in. The tables are constants built at compile time, so the pointers returned stay valid
 * for the whole run and are not to be freed.
 */
#include "njdc/cp437.h"

namespace nj93::datac {

namespace {

// Box drawing: h v tl tr bl br t b l r x (horizontal, vertical, the four corners, the tees whose stem
// points down, up, right and left, the cross), then the weight of the lines: 1 single, 2 double; two
// digits give the vertical line's weight first, then the horizontal line's.
constexpr CharName kNames[] = {
    {"h1", 0xC4},      {"v1", 0xB3},       {"tl1", 0xDA},        {"tr1", 0xBF},         {"bl1", 0xC0},
    {"br1", 0xD9},     {"t1", 0xC2},       {"b1", 0xC1},         {"l1", 0xC3},          {"r1", 0xB4},
    {"x1", 0xC5},      {"h2", 0xCD},       {"v2", 0xBA},         {"tl2", 0xC9},         {"tr2", 0xBB},
    {"bl2", 0xC8},     {"br2", 0xBC},      {"t2", 0xCB},         {"b2", 0xCA},          {"l2", 0xCC},
    {"r2", 0xB9},      {"x2", 0xCE},       {"tl21", 0xD6},       {"tl12", 0xD5},        {"tr21", 0xB7},
    {"tr12", 0xB8},    {"bl21", 0xD3},     {"bl12", 0xD4},       {"br21", 0xBD},        {"br12", 0xBE},
    {"t21", 0xD2},     {"t12", 0xD1},      {"b21", 0xD0},        {"b12", 0xCF},         {"l21", 0xC7},
    {"l12", 0xC6},     {"r21", 0xB6},      {"r12", 0xB5},        {"x21", 0xD7},         {"x12", 0xD8},
    {"block", 0xDB},   {"lower", 0xDC},    {"left-half", 0xDD},  {"right-half", 0xDE},  {"upper", 0xDF},
    {"shade1", 0xB0},  {"shade2", 0xB1},   {"shade3", 0xB2},     {"tick", 0xFB},        {"middot", 0xFA},
    {"bullet", 0xF9},  {"square", 0xFE},   {"degree", 0xF8},     {"plusminus", 0xF1},   {"ge", 0xF2},
    {"le", 0xF3},      {"divide", 0xF6},   {"squared", 0xFD},    {"dot", 0x07},         {"section", 0x15},
    {"pilcrow", 0x14}, {"right", 0x10},    {"left", 0x11},       {"up", 0x1E},          {"down", 0x1F},
    {"updown", 0x12},  {"arrow-up", 0x18}, {"arrow-down", 0x19}, {"arrow-right", 0x1A}, {"arrow-left", 0x1B},
    {"heart", 0x03},   {"diamond", 0x04},  {"club", 0x05},       {"spade", 0x06},       {"smiley", 0x01},
};

// Glyphs of 0x00-0x1F, then of 0x7F-0xFF.
constexpr const char* kLowGlyphs[32] = {" ",      "\u263A", "\u263B", "\u2665", "\u2666", "\u2663", "\u2660",
                                        "\u2022", "\u25D8", "\u25CB", "\u25D9", "\u2642", "\u2640", "\u266A",
                                        "\u266B", "\u263C", "\u25BA", "\u25C4", "\u2195", "\u203C", "\u00B6",
                                        "\u00A7", "\u25AC", "\u21A8", "\u2191", "\u2193", "\u2192", "\u2190",
                                        "\u221F", "\u2194", "\u25B2", "\u25BC"};
// The index is the code less 0x7F, so the order of the entries must not change. Code 0xC4 gives
// index 196 - 127 = 69, the last entry of the seventh row, U+2500, the single horizontal line.
constexpr const char* kHighGlyphs[129] = {
    "\u2302", "\u00C7", "\u00FC", "\u00E9", "\u00E2", "\u00E4", "\u00E0", "\u00E5", "\u00E7", "\u00EA",
    "\u00EB", "\u00E8", "\u00EF", "\u00EE", "\u00EC", "\u00C4", "\u00C5", "\u00C9", "\u00E6", "\u00C6",
    "\u00F4", "\u00F6", "\u00F2", "\u00FB", "\u00F9", "\u00FF", "\u00D6", "\u00DC", "\u00A2", "\u00A3",
    "\u00A5", "\u20A7", "\u0192", "\u00E1", "\u00ED", "\u00F3", "\u00FA", "\u00F1", "\u00D1", "\u00AA",
    "\u00BA", "\u00BF", "\u2310", "\u00AC", "\u00BD", "\u00BC", "\u00A1", "\u00AB", "\u00BB", "\u2591",
    "\u2592", "\u2593", "\u2502", "\u2524", "\u2561", "\u2562", "\u2556", "\u2555", "\u2563", "\u2551",
    "\u2557", "\u255D", "\u255C", "\u255B", "\u2510", "\u2514", "\u2534", "\u252C", "\u251C", "\u2500",
    "\u253C", "\u255E", "\u255F", "\u255A", "\u2554", "\u2569", "\u2566", "\u2560", "\u2550", "\u256C",
    "\u2567", "\u2568", "\u2564", "\u2565", "\u2559", "\u2558", "\u2552", "\u2553", "\u256B", "\u256A",
    "\u2518", "\u250C", "\u2588", "\u2584", "\u258C", "\u2590", "\u2580", "\u03B1", "\u00DF", "\u0393",
    "\u03C0", "\u03A3", "\u03C3", "\u00B5", "\u03C4", "\u03A6", "\u0398", "\u03A9", "\u03B4", "\u221E",
    "\u03C6", "\u03B5", "\u2229", "\u2261", "\u00B1", "\u2265", "\u2264", "\u2320", "\u2321", "\u00F7",
    "\u2248", "\u00B0", "\u2219", "\u00B7", "\u221A", "\u207F", "\u00B2", "\u25A0", "\u00A0"};

// Holds a one-character string for each ASCII code, so that a printable code can be returned as a
// C string like the other glyphs, without a buffer to fill at run time.
struct AsciiGlyphs {
  char c[128][2];
  constexpr AsciiGlyphs() : c{} {
    // Sets the first byte of each pair; the second keeps the zero from c{} and ends the string.
    for (int i = 0; i < 128; ++i) c[i][0] = static_cast<char>(i);
  }
};
constexpr AsciiGlyphs kAscii;

}  // namespace

// The two tests leave 0x20-0x7E, which are the same in ASCII and UTF-8. 0x7F belongs to the high
// table because the code page has a glyph there. A glyph may take up to three bytes but stands for
// one character cell.
const char* cp437Utf8(uint8_t code) {
  if (code < 0x20) return kLowGlyphs[code];
  if (code >= 0x7F) return kHighGlyphs[code - 0x7F];
  return kAscii.c[code];
}

// The span views the static table itself, in table order.
std::span<const CharName> cp437Names() {
  return kNames;
}

// The whole name must match, including its case: "tl2" gives 0xC9, while "TL2" gives -1.
int cp437Code(std::string_view name) {
  for (const CharName& n : kNames) {
    if (name == n.name) return n.code;
  }
  // No byte value is negative, so -1 cannot be mistaken for a code.
  return -1;
}

// Printable ASCII and many accented letters have no entry, so a caller must test for nullptr
// before it builds a string from the result.
const char* cp437Name(uint8_t code) {
  for (const CharName& n : kNames) {
    if (n.code == code) return n.name;
  }
  return nullptr;
}

}  // namespace nj93::datac
