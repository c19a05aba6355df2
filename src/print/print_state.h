// The state of printing that lasts across the forms of one print run: the print output (a print file
// or a printer port), the line being built and the page counters of the layout interpreter, the section
// selector, the name lines of the return, and the marks and printed flags of the run's form instances.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/options.h"

namespace nj93::print {

inline constexpr int kLineBufferSize = 200;
inline constexpr int kPrintLineWidth = 80;

struct PrintState {
  // --- The print output ---------------------------------------------------------------------------------
  enum class Target : uint8_t { None, File, Printer };
  Target target = Target::None;
  int fileHandle = -1;
  std::string fileName;                // the print file's DOS path
  int port = 0;                        // printer port, 0 = LPT1
  std::string printerError;            // why the printer's document could not be written, at the last try
  bool outputFailed = false;           // a write to the print file failed since it was opened
  std::array<uint8_t, 512> pending{};  // bytes for the print file not written yet
  int pendingCount = 0;

  // --- Page building ------------------------------------------------------------------------------------
  // The line being built: columns 0-79 the printable line, control bytes embedded in it.
  std::array<char, kLineBufferSize> lineBuffer{};
  uint16_t column = 0;                     // where the next character goes
  uint16_t controlBytes = 0;               // control bytes embedded in the current line
  int pageLineCount = 0;                   // lines met on the current page
  uint16_t printedLines = 0;               // 1 at a page start, one more for every line end sent
  bool underline = false;                  // between underline on and underline off
  char pageChar = ' ';                     // the page start's page character
  char selector = '1';                     // the section the file's section markers last chose
  char selectedSection = '1';              // the section of the form being printed
  PrintMode printMode = PrintMode::draft;  // the print mode of the form being printed
  int form = 0;                            // the form being printed
  bool blankForms = false;                 // the blank-forms job: fields print nothing
  std::string valueText;                   // the text of the last field, named field or dictionary word

  // --- The return's name lines, built before every pass ----------------------------------------------
  std::string nameLine;
  std::string taxpayerNameLine;
  std::string spouseNameLine = " ";

  // --- The print run ------------------------------------------------------------------------------------
  std::array<uint8_t, 100> formsListMarks{};  // per position of the forms list: ticked or blank
  std::array<uint8_t, 100> instanceMark{};    // per instance: its forms-list position's mark
  std::array<char, 100> printed{};            // per instance: 'Y' once printed in this pass, else blank
  std::string initBytes;                      // the parsed printer initialisation string

  // --- The texts the print setup screens show -------------------------------------------------------------
  char printerName[13] = "";
  char modes[22] = "";
  char codesText[14] = "";
  char portText[5] = "";
  char initStart[21] = "";
};

}  // namespace nj93::print
