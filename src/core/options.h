// The lasting settings as the program holds them while it runs: directories, print settings, colours,
// rounding and listing options, the paid preparer's data, the printer model, port and manual codes.
// Plain data: reading and writing them as DU93.OPT is the start-up's (startup/options.h).
#pragma once

#include <array>
#include <cstdint>

namespace nj93 {

inline constexpr int kPathCapacity = 80;  // a path and its zero byte

// The settings coded by one character; each value is the byte DU93.OPT holds.
//
// What a print run prints.
enum class PrintJob : char { wholeReturn = '1', chosenForms = '2', blankForms = '4' };
// How a form is printed.  The main forms have all four modes; for the other forms '1' substitutes the
// values into the form's own text and there is no graphic mode.
enum class PrintMode : char { draft = '1', dataOnly = '2', laser = '3', graphic = '4' };
// The order of the directory list: as the file system gives it, by name, or by date and time.
enum class SortOrder : char { asFound = '1', byName = '2', oldestFirst = '3', newestFirst = '4' };
enum class PrinterType : char {
  epson9 = '1',
  epson24 = '2',
  ibm9 = '3',
  ibm24 = '4',
  laserJet = '5',
  deskJet = '6',
};
// Where the control codes of a dot-matrix printer come from: its driver, or the codes set by hand.
enum class ControlCodeSource : char { defaults = 'D', manual = 'M' };

// The byte a coded setting is kept as.
template <typename Code>
constexpr char codeByte(Code c) {
  return static_cast<char>(c);
}

// The printer port LPT1 to LPT4 of the setting '1' to '4' as 0 to 3; LPT1 for any other.
constexpr int printerPortIndex(char printerPort) {
  return printerPort >= '1' && printerPort <= '4' ? printerPort - '1' : 0;
}

constexpr bool isHpPrinter(PrinterType t) {
  return t == PrinterType::laserJet || t == PrinterType::deskJet;
}

// The seventeen one-character print settings of the 'D' line, in their order in the file.
struct PrintSettings {
  PrintJob printJob = PrintJob::wholeReturn;
  PrintMode mainFormMode = PrintMode::draft;
  char pauseEachPage = 'N';
  char setting4 = 'N';
  PrintMode otherFormsMode = PrintMode::draft;
  char setting6 = 'N';
  char underlineLines = 'N';
  char setting8 = 'N';
  char setting9 = 'N';
  char printToFile = 'N';
  char dataToFile = 'N';
  char copyCount = '1';
  char copiesTogether = 'Y';
  char skipBlankPages = 'Y';
  char setting15 = 'N';
  char setting16 = 'N';
  char printStatements = 'Y';

  // The settings as the bytes of the line.
  char* chars() { return reinterpret_cast<char*>(&printJob); }
  const char* chars() const { return reinterpret_cast<const char*>(&printJob); }
};
static_assert(sizeof(PrintSettings) == 17);

struct Options {
  char federalDataPath[kPathCapacity] = "";  // 'A'
  char dataPath[kPathCapacity] = "";         // 'B'
  char printFilePath[kPathCapacity] = "";    // 'b'
  char tempPath[kPathCapacity] = "";         // 'C'
  char headerCode[6] = "00000";              // 'c'
  PrintSettings print;                       // 'D'
  char colourNumbers[10][3] = {};            // 'E': ten two-digit texts
  char roundToWholeDollars = 'N';            // 'F' 1
  SortOrder sortOrder = SortOrder::byName;   // 'F' 2: directory sort order
  char showNames = 'Y';                      // 'F' 3
  char autoAdvance = 'Y';                    // 'F' 4
  char printerInitString[41] = "";           // 'G'
  char columnAdjustText[4] = "   ";          // 'H'
  char lineAdjustText[4] = "   ";            // 'I'
  int columnAdjust = 0;
  int lineAdjust = 0;
  char preparerSelfEmployed = ' ';                                    // 'J'
  char preparerSsn[12] = "";                                          // 'K'
  char preparerName[31] = "";                                         // 'L'
  char preparerAddress[31] = "";                                      // 'M'
  char preparerCity[21] = "";                                         // 'N'
  char preparerZip[11] = "";                                          // 'O'
  char preparerEin[12] = "";                                          // 'P'
  char preparerOther[7] = "";                                         // 'Q'
  char preparerPhone[13] = "";                                        // 'R'
  PrinterType printerType = PrinterType::epson9;                      // 'S' 1
  char printerPort = '1';                                             // 'S' 2
  char preparerState[3] = "";                                         // 'T'
  char preparerFirm[31] = "";                                         // 'U'
  ControlCodeSource controlCodeSource = ControlCodeSource::defaults;  // 'V'
  std::array<std::array<int16_t, 11>, 5> manualCodes{};               // five tables of codes A to K
  char federalProgramPath[kPathCapacity] = "";                        // 'x'
};

}  // namespace nj93
