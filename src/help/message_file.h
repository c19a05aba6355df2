// The message file DU93.MSG: explanations kept as text, each after a key line "#" and its code, up to
// the next line that begins with '#'.  The review copies an entry into its report in the line format
// of the help files (each line followed by 0xFF), so that the help viewer can show the report.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nj93::screen {
struct Context;
}
namespace nj93::platform {
class DosFileSystem;
}

namespace nj93::help {

inline constexpr const char* kMessageFile = "DU93.MSG";
inline constexpr char kKeyMark = '#';
// The longest line read from the message file; the rest of a longer line is dropped.
inline constexpr size_t kLongestMessageLine = 255;
inline constexpr const char* kMessageFileMissing = "MESSAGE FILE NOT FOUND. RE-INSTALL ON HARD DRIVE";

// Reads one line of an open text file into line, without its line feed and with every carriage
// return dropped; 1 with the line, 0 at the end of the file or on a read error (a last line without
// a line feed is dropped too).
int readLine(platform::DosFileSystem& dos, int handle, std::string& line);

// Appends the entry of code from DU93.MSG (program directory, else B:) to the open report file: its
// lines, then "  (" addition ")" when the addition is not empty, then a line of one blank.  A code
// without an entry writes nothing; a missing message file writes kMessageFileMissing.  False when
// the report could not take every byte.
bool writeMessage(screen::Context& s, int report, std::string_view code, std::string_view addition);

}  // namespace nj93::help
