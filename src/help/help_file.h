// Help files (DU93.H93 for the tax forms, NJSCRN1.H93 and NJSCRN2.H93 for the menus and printing, and
// the review report, which is written in their line format): the records of one section read into the
// slot-0 text pool, each line zero-terminated, with the start of every topic.
//
// A file with sections begins with 13 little-endian offsets, one per form 1-13 (0: no help for the
// form).  From a section's start (offset 0 in a file without sections) a byte '-' and a topic number
// start a topic; a '~' or the end of the file ends the section; any other byte starts a line, whose
// bytes run up to 0xFF: characters, runs (0xF2 count character), dictionary codes and the colour
// switch 0x02.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "screen/dictionary.h"

namespace nj93::screen {
struct Context;
}

namespace nj93::help {

inline constexpr int kTopics = 25;  // topic numbers 0-24
inline constexpr int kSections = 13;
inline constexpr int kSectionTableBytes = kSections * 4;
inline constexpr uint8_t kTopicMark = '-';
inline constexpr uint8_t kSectionEnd = '~';
inline constexpr uint8_t kLineEnd = 0xFF;
inline constexpr uint8_t kColourSwitch = 0x02;
inline constexpr uint8_t kRunByte = 0xF2;
// The viewer draws a line from column 24 up to the frame at column 80.
inline constexpr int kFirstColumn = 24;
inline constexpr int kLineCells = 79 - kFirstColumn + 1;

// Loaded help: the lines sit one after the other in pool, from its start to end, each ended by a zero
// byte; positions are offsets into the pool.
struct HelpText {
  std::span<const uint8_t> pool;
  std::array<uint16_t, kTopics> topicStart{};  // a topic the section does not name starts at 0
  uint32_t namedTopics = 0;                    // bit t: the section names topic t
  int end = 0;
  bool whole = true;  // the whole section fit the pool

  bool named(int topic) const { return topic >= 0 && topic < kTopics && ((namedTopics >> topic) & 1) != 0; }
  // Where viewing topic t starts (the start of the text for a number outside 0-24).
  int start(int topic) const {
    return topic >= 0 && topic < kTopics ? topicStart[static_cast<size_t>(topic)] : 0;
  }
  const uint8_t* line(int p) const { return pool.data() + p; }
  // The start of the line after the one at p (end when it is the last), and of the line before p
  // (0 when p is the start of the text).
  int lineAfter(int p) const;
  int lineBefore(int p) const;
  // n lines before p, stopping at the start of the text.
  int linesBefore(int p, int n) const;
};

// Reads records from next (a byte, or -1 at the end of the file) into pool until the section ends.
// Zero bytes inside a line are dropped, since lines are kept zero-terminated; a topic number above
// 24 names no topic; a line that does not fit the pool ends the text, which keeps the whole lines
// before it (whole then tells that the section did not fit).
void readHelpRecords(const std::function<int()>& next, std::span<uint8_t> pool, HelpText& out);

// The offset of section (1-13) in the bytes of a file with sections; 0 when the file has no help for
// it or the offset lies outside the file.
uint32_t sectionOffset(std::span<const uint8_t> file, int section);

// Reads section (0: a file without sections) of the file's bytes into pool; false when the file has
// no such section.  For tools and tests: the program reads through loadHelp.
bool readHelpSection(std::span<const uint8_t> file, int section, std::span<uint8_t> pool, HelpText& out);

// Loads section (form number, or 0 for a file without sections) of the help file from the program
// directory, else from B:, into the slot-0 text pool.  helpFileNotOnHardDrive when the file is on
// neither, helpNotAvailable when it has no help for the form or its section is larger than the pool;
// false then.
bool loadHelp(screen::Context& s, int section, const std::string& fileName, HelpText& out);

// Walks a stored line as the viewer draws it: draw(cell, character, hot) for every character cell,
// cells counted from 0 at column 24.  A run draws its character count times, a dictionary code its
// word; the colour switch flips hot and takes one blank cell, except at the start of the line.  hot
// is the colour in use, carried from line to line.  Returns the cells the line takes.
template <typename Draw>
int walkHelpLine(const uint8_t* line, screen::Dictionary& dictionary, bool& hot, Draw&& draw) {
  int cell = 0;
  auto word = [&](uint8_t code) {
    for (char c : dictionary.expandCode(code)) draw(cell++, static_cast<uint8_t>(c), hot);
  };
  for (const uint8_t* p = line; *p != 0;) {
    const uint8_t b = *p;
    if (b == kRunByte && p[1] != 0 && p[2] != 0) {
      for (int k = 0; k < p[1]; ++k) draw(cell++, p[2], hot);
      p += 3;
    } else if (b == screen::kEscapeCode && p[1] != 0) {
      word(p[1]);
      p += 2;
    } else if (b >= screen::kFirstDirectCode && b <= screen::kLastDirectCode) {
      word(b);
      ++p;
    } else if (b == kColourSwitch) {
      hot = !hot;
      if (p != line) ++cell;
      ++p;
    } else {
      draw(cell++, b, hot);
      ++p;
    }
  }
  return cell;
}

}  // namespace nj93::help
