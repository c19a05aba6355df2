// Start-up in its fixed order and shutdown with the farewell screen.
#include <cctype>
#include <string>

#include "core/text.h"
#include "files/rescue.h"
#include "forms/join_path.h"
#include "startup/context.h"
#include "startup/options.h"
#include "startup/program.h"

namespace nj93::startup {

namespace {

// The block of memory for the supporting forms' data and, when there is room, the definition cache.
void reserveFormMemory(Context& s) {
  uint32_t total = static_cast<uint32_t>(forms::FormStore::formDataTotal());
  uint32_t paragraphs = total / 16 + 1;
  if (paragraphs + forms::kCacheParagraphs < s.pf.memory.largestFreeParagraphs())
    paragraphs += forms::kCacheParagraphs;
  uint8_t* block = s.pf.memory.allocate(paragraphs);
  if (block == nullptr) fatalStop(s, Message::notEnoughMemory);
  s.forms.assignDataAreas(block, paragraphs);
}

// Where the program runs from: the current drive and directory, then its own path when that differs.
void findProgramDirectory(Context& s, const std::string& programFile) {
  platform::DosFileSystem& dos = s.pf.dos;
  int drive = dos.currentDrive();
  s.program.programPath = std::string(1, char('A' + drive)) + ":\\" + dos.currentDirectory(drive);
  s.program.programDrive = drive;
  std::string own = programFile;
  for (char& c : own) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  size_t cut = own.rfind('\\');
  if (cut == std::string::npos) return;
  own = cut == 0 ? own.substr(0, 1) : own.substr(0, cut);
  if (own.empty() || equalIgnoringCase(own, s.program.programPath)) return;
  s.program.programPath = own;
  if (own.size() >= 2 && own[1] == ':') {
    s.program.programDrive = own[0] - 'A';
    dos.selectDrive(s.program.programDrive);
  }
  dos.changeDirectory(own.size() == 2 ? own + "\\" : own);
}

}  // namespace

void fatalStop(Context& s, Message message) {
  s.messages.showMessage(message);
  s.video.showCursor();
  s.messages.fatalMessage = std::string(screen::messageText(message));
  throw ProgramExit{8};
}

void startUp(Context& s, const std::string& programFile) {
  {
    screen::Video& v = s.video;
    v.setUp();
    uint16_t mode = s.pf.console.equipmentWord & 0x30;
    s.video.displayKind = mode == 0x30 ? 'M' : 'C';
    s.forms.zeroAmount = 0;
    s.pf.dos.setCriticalErrorHandler([&s](uint8_t code) { s.criticalErrorCode = code & 0x0F; });
    findProgramDirectory(s, programFile);
    s.options.controlCodeSource = ControlCodeSource::defaults;
    for (auto& table : s.options.manualCodes) table.fill(0);
    int h = s.pf.dos.open("DU93.OPT", "rt");
    if (h >= 0) {
      // A setting the file does not give (a file cut short, or written by hand) keeps its default
      // rather than an empty value: an empty colour line would paint every text black on black, and
      // an empty directory would be written back as such.
      setBuiltInDefaults(s);
      readOptions(s, h);
      s.pf.dos.close(h);
    } else {
      setDefaultOptions(s);
    }
    v.rememberCursorShape();
    v.hideCursor();
    if (!s.forms.loadCatalogue()) fatalStop(s, Message::programDiskNotInstalled);
    setFixedText(s.ret.returnFileName, 8, "");
    setFixedText(s.ret.taxpayerName, 25, "");
    s.directory.stale = 1;
    s.forms.selectForm(forms::kMenuScreenSlot);
    s.forms.bindHolder(0, s.forms.oneBlank, sizeof s.forms.oneBlank);
    reserveFormMemory(s);
    v.attr = v.colours.textColour;
    v.clearWindow(0, 1, 1, 25, 80);
    s.forms.currentScreenFile = "NJSCRN1.S93";
    if (!s.forms.loadForm(forms::kMenuScreenSlot)) {
      setDefaultOptions(s);
      s.forms.forceScreenReload();
      if (!s.forms.loadForm(forms::kMenuScreenSlot)) fatalStop(s, Message::programDiskNotInstalled);
    }
    s.temp.tempStorePath = forms::joinPath(s.options.tempPath, "TEMP!", ".S93");
  }
}

int runProgram(Context& s, const std::string& programFile, const std::vector<std::string>& dosArgs) {
  try {
    startUp(s, programFile);
    int firstKey = ' ';
    if (!dosArgs.empty() && !dosArgs[0].empty()) firstKey = static_cast<unsigned char>(dosArgs[0][0]);
    mainMenu(s, firstKey);
    shutdown(s);
    return 0;
  } catch (const ProgramExit& e) {
    return e.status;
  } catch (const platform::EndRequest& e) {
    endRun(s, e.signal);
    return 128 + e.signal;
  }
}

void endRun(Context& s, int signal) {
  s.endSignal = signal;
  s.rescueFile = files::rescueReturn(s, s.program.programPath);
  // The settings of the run are kept as at the end of any run, so that the next one looks for the
  // rescue file in the data directory it went to.
  writeOptions(s);
  s.pf.dos.closeAll();
  s.temp.removeFile();
}

void shutdown(Context& s) {
  screen::Video& v = s.video;
  v.attr = v.colours.textColour;
  v.clearWindow(0, 1, 1, 25, 80);
  writeOptions(s);
  s.pf.dos.closeAll();
  s.temp.removeFile();
  v.writeText(10, 27, "THANK YOU for using Pemrix");
  v.writeText(11, 14, "New Jersey 1993 income tax returns");
  v.writeText(11, 60, "nj93 " NJ93_VERSION);
  v.writeText(12, 27, "Keep your saved returns safe.");
  v.setCursor(14, 1);
  s.pf.console.present();
}

}  // namespace nj93::startup
