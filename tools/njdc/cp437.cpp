#include "njdc/cp437.h"

#include <array>
#include <string>

#include "platform/cp437.h"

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

}  // namespace

const char* cp437Utf8(uint8_t code) {
  // The glyphs the program's terminal shows, as UTF-8.
  static const std::array<std::string, 256> kGlyphs = [] {
    std::array<std::string, 256> g;
    for (size_t c = 0; c < g.size(); ++c) platform::appendUtf8(g[c], platform::cp437ToUnicode(uint8_t(c)));
    return g;
  }();
  return kGlyphs[code].c_str();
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
