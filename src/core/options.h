// The lasting settings as the program holds them while it runs: directories, print settings, colours,
// rounding and listing options, the paid preparer's data, the printer model, port and manual codes.
// Plain data: reading and writing them as DU93.OPT is the start-up's (startup/options.h).
#pragma once

#include <array>
#include <cstdint>

namespace nj93 {

inline constexpr int kPathCapacity = 80;  // a path and its zero byte

// The seventeen one-character print settings of the 'D' line, in their order in the file.
struct PrintSettings {
  char printJob = '1';
  char mainFormMode = '1';
  char pauseEachPage = 'N';
  char setting4 = 'N';
  char otherFormsMode = '1';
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

  char* chars() { return &printJob; }
  const char* chars() const { return &printJob; }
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
  char sortOrder = '2';                      // 'F' 2: directory sort order
  char showNames = 'Y';                      // 'F' 3
  char autoAdvance = 'Y';                    // 'F' 4
  char printerInitString[41] = "";           // 'G'
  char columnAdjustText[4] = "   ";          // 'H'
  char lineAdjustText[4] = "   ";            // 'I'
  int columnAdjust = 0;
  int lineAdjust = 0;
  char preparerSelfEmployed = ' ';                       // 'J'
  char preparerSsn[12] = "";                             // 'K'
  char preparerName[31] = "";                            // 'L'
  char preparerAddress[31] = "";                         // 'M'
  char preparerCity[21] = "";                            // 'N'
  char preparerZip[11] = "";                             // 'O'
  char preparerEin[12] = "";                             // 'P'
  char preparerOther[7] = "";                            // 'Q'
  char preparerPhone[13] = "";                           // 'R'
  char printerType = '1';                                // 'S' 1
  char printerPort = '1';                                // 'S' 2
  char preparerState[3] = "";                            // 'T'
  char preparerFirm[31] = "";                            // 'U'
  char controlCodeSource = 'D';                          // 'V'
  std::array<std::array<int16_t, 11>, 5> manualCodes{};  // five tables of codes A to K
  char federalProgramPath[kPathCapacity] = "";           // 'x'
};

}  // namespace nj93
