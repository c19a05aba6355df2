#include "startup/options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/text.h"
#include "forms/join_path.h"
#include "screen/colours.h"
#include "startup/context.h"
#include "storage/whole_file.h"

namespace nj93::startup {

namespace {

// The blank-padded texts of the options file: key, setting and width.
struct TextSetting {
  char key;
  char* (*get)(Options&);
  size_t width;
};

const TextSetting kTexts[] = {
    {'c', [](Options& o) { return o.headerCode; }, 5},
    {'G', [](Options& o) { return o.printerInitString; }, 40},
    {'H', [](Options& o) { return o.columnAdjustText; }, 3},
    {'I', [](Options& o) { return o.lineAdjustText; }, 3},
    {'K', [](Options& o) { return o.preparerSsn; }, 11},
    {'L', [](Options& o) { return o.preparerName; }, 30},
    {'M', [](Options& o) { return o.preparerAddress; }, 30},
    {'N', [](Options& o) { return o.preparerCity; }, 20},
    {'O', [](Options& o) { return o.preparerZip; }, 10},
    {'P', [](Options& o) { return o.preparerEin; }, 11},
    {'Q', [](Options& o) { return o.preparerOther; }, 6},
    {'R', [](Options& o) { return o.preparerPhone; }, 12},
    {'T', [](Options& o) { return o.preparerState; }, 2},
    {'U', [](Options& o) { return o.preparerFirm; }, 30},
};

char* pathOf(Options& o, char key) {
  switch (key) {
    case 'A':
      return o.federalDataPath;
    case 'B':
      return o.dataPath;
    case 'b':
      return o.printFilePath;
    case 'C':
      return o.tempPath;
    case 'x':
      return o.federalProgramPath;
    default:
      return nullptr;
  }
}

// The directories on the program's own drive: from drive A: the returns and print files on B:\ and
// the temporary file on A:\, otherwise all three in the program directory.
void setOwnDirectories(Context& s) {
  Options& o = s.options;
  const char* returns = s.program.programDrive == 0 ? "B:\\" : s.program.programPath.c_str();
  const char* temp = s.program.programDrive == 0 ? "A:\\" : s.program.programPath.c_str();
  copyCText(o.dataPath, kPathCapacity, returns);
  copyCText(o.printFilePath, kPathCapacity, returns);
  copyCText(o.tempPath, kPathCapacity, temp);
}

}  // namespace

void readOptions(Context& s, int handle) {
  Options& o = s.options;
  std::string line;
  while (s.pf.dos.readLine(handle, line)) {
    if (line.empty()) continue;
    char key = line[0];
    std::string_view content = std::string_view(line).substr(1);
    if (char* path = pathOf(o, key)) {
      copyCText(path, kPathCapacity, content);
      continue;
    }
    bool done = false;
    for (const TextSetting& t : kTexts) {
      if (t.key != key) continue;
      setFixedText(t.get(o), t.width, content);
      if (key == 'H') o.columnAdjust = readDecimal(content);
      if (key == 'I') o.lineAdjust = readDecimal(content);
      done = true;
      break;
    }
    if (done) continue;
    switch (key) {
      case 'D':
        for (size_t k = 0; k < content.size() && k < sizeof(PrintSettings); ++k)
          o.print.chars()[k] = content[k];
        break;
      case 'E':
        // A colour line that is not ten two-digit numbers is damaged: its colours would be made of
        // whatever stands there (black on black for letters), so the default colours stand instead.
        if (!screen::wholeColourLine(content)) {
          screen::setDefaultColours(s);
          break;
        }
        for (size_t k = 0; k < 10; ++k) {
          o.colourNumbers[k][0] = content[2 * k];
          o.colourNumbers[k][1] = content[2 * k + 1];
          o.colourNumbers[k][2] = '\0';
        }
        screen::deriveColours(s);
        break;
      case 'F': {
        char* dst[4] = {&o.roundToWholeDollars, reinterpret_cast<char*>(&o.sortOrder), &o.showNames,
                        &o.autoAdvance};
        for (size_t k = 0; k < content.size() && k < 4; ++k) *dst[k] = content[k];
        break;
      }
      case 'J':
        if (!content.empty()) o.preparerSelfEmployed = content[0];
        break;
      case 'S':
        if (content.size() >= 1) o.printerType = PrinterType(content[0]);
        if (content.size() >= 2) o.printerPort = content[1];
        break;
      case 'V': {
        if (!content.empty()) o.controlCodeSource = ControlCodeSource(content[0]);
        for (size_t j = 0; j < 11; ++j) {
          for (size_t t = 0; t < 5; ++t) {
            size_t at = 15 * j + 3 * t + 1;
            if (at + 3 > content.size()) continue;
            o.manualCodes[t][j] = static_cast<int16_t>(readDecimal(content.substr(at, 3)));
          }
        }
        break;
      }
      default:
        break;  // a key the file format does not have
    }
  }
  // The driver is the one of the printer the whole file names, wherever its line stands and whether
  // or not the file has a control-code line; the manual codes are applied or refreshed with it.
  print::loadPrinterDriver(s);
  s.temp.decideModeByPaths();
}

void setBuiltInDefaults(Context& s) {
  Options& o = s.options;
  o = Options{};
  o.roundToWholeDollars = 'N';
  o.sortOrder = SortOrder::byName;
  o.showNames = 'Y';
  o.autoAdvance = 'Y';
  o.controlCodeSource = ControlCodeSource::defaults;
  o.printerType = PrinterType::epson9;
  o.printerPort = '1';
  setFixedText(o.headerCode, 5, "00000");
  for (const TextSetting& t : kTexts) {
    if (t.key != 'c') setFixedText(t.get(o), t.width, "");
  }
  o.columnAdjust = 0;
  o.lineAdjust = 0;
  screen::setDefaultColours(s);
  o.print = PrintSettings{};
  copyCText(o.federalDataPath, kPathCapacity, s.program.programPath);
  copyCText(o.federalProgramPath, kPathCapacity, s.program.programPath);
  setOwnDirectories(s);
}

void setDefaultOptions(Context& s) {
  setBuiltInDefaults(s);
  print::loadPrinterDriver(s);
  deriveDefaultPaths(s);
}

void deriveDefaultPaths(Context& s) {
  Options& o = s.options;
  const std::string& programPath = s.program.programPath;
  char drive = static_cast<char>('A' + s.program.programDrive);
  std::snprintf(o.federalProgramPath, kPathCapacity, "%c:\\PEMRX93", drive);
  // The federal program keeps its options beside it, in the same format as ours.
  int h = s.pf.dos.open(forms::joinPath(o.federalProgramPath, "FI93", ".OPT"), "rt");
  if (h < 0) h = s.pf.dos.open(forms::joinPath(o.federalProgramPath, "RU93", ".OPT"), "rt");
  if (h >= 0) {
    readOptions(s, h);
    s.pf.dos.close(h);
    if (o.print.mainFormMode > PrintMode::laser) o.print.mainFormMode = PrintMode::draft;
    copyCText(o.federalDataPath, kPathCapacity, o.dataPath);
  } else {
    copyCText(o.federalDataPath, kPathCapacity, programPath);
    copyCText(o.federalProgramPath, kPathCapacity, programPath);
  }
  setOwnDirectories(s);
  s.temp.decideModeByDrive(drive);
}

void writeOptions(Context& s) {
  Options& o = s.options;
  s.video.showCursor();
  std::string out;
  auto line = [&](char key, std::string_view content) {
    out += key;
    out += content;
    out += '\n';
  };
  auto text = [&](char key) {
    for (const TextSetting& t : kTexts) {
      if (t.key == key) line(key, cText(t.get(o), t.width));
    }
  };
  line('A', o.federalDataPath);
  line('B', o.dataPath);
  line('b', o.printFilePath);
  line('C', o.tempPath);
  text('c');
  line('D', std::string_view(o.print.chars(), sizeof(PrintSettings)));
  std::string colours;
  for (int k = 0; k < 10; ++k) colours += cText(o.colourNumbers[k], 2);
  line('E', colours);
  line('F', std::string{o.roundToWholeDollars, codeByte(o.sortOrder), o.showNames, o.autoAdvance});
  text('G');
  text('H');
  text('I');
  line('J', std::string(1, o.preparerSelfEmployed));
  for (char k : {'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R'}) text(k);
  line('S', std::string{codeByte(o.printerType), o.printerPort});
  text('T');
  text('U');
  std::string codes(1, codeByte(o.controlCodeSource));
  char num[8];
  for (size_t j = 0; j < 11; ++j) {
    for (size_t t = 0; t < 5; ++t) {
      // Codes are bytes; they are written as three digits so that the line keeps its layout.
      std::snprintf(num, sizeof num, "%03d", o.manualCodes[t][j] & 0xFF);
      codes += num;
    }
  }
  line('V', codes);
  line('x', o.federalProgramPath);
  platform::DosFileSystem& dos = s.pf.dos;
  // Settings the file already holds, byte for byte, are not written again: the file keeps its time,
  // the program directory is left as it was, and nothing waits for the disk.
  std::string onDisk;  // as text mode writes the lines
  for (char c : out) {
    if (c == '\n') onDisk += '\r';
    onDisk += c;
  }
  if (storage::holdsExactly(dos, "DU93.OPT", onDisk)) return;
  // The settings go into a file of their own first and take the old file's place in one step only when
  // all of them are on the disk: a full drive, or a run stopped while it writes, leaves the old
  // DU93.OPT as it was.
  const char* side = "DU93.OP$";
  int h = dos.open(side, "wt");
  if (h < 0) return;
  const bool written = dos.writeText(h, out) == long(out.size());
  if (!storage::commitAndClose(dos, h) || !written || !dos.renameOver(side, "DU93.OPT")) dos.remove(side);
}

}  // namespace nj93::startup
