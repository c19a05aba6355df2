#include "startup/federal_link.h"

#include <string>

#include "core/text.h"
#include "files/path_field.h"
#include "forms/join_path.h"
#include "forms/menu_screen_file.h"
#include "screen/keycodes.h"
#include "startup/context.h"
#include "startup/options.h"
#include "startup/program.h"

namespace nj93::startup {

namespace {

namespace key = screen::key;

using forms::kHeaderScreen;
constexpr int kFederalScreen = 7;

void trimPath(char* path) {
  copyCText(path, kPathCapacity, trimRight(cText(path, kPathCapacity)));
}

}  // namespace

void federalProgramMenu(Context& s) {
  screen::Video& v = s.video;
  s.forms.selectForm(forms::kMenuScreenSlot);
  if (!s.forms.useScreenFile("NJSCRN3.S93")) {
    s.forms.useScreenFile("NJSCRN1.S93");
    s.messages.showMessage(Message::programDiskNotInstalled);
    return;
  }
  for (;;) {
    s.forms.selectForm(forms::kMenuScreenSlot);
    auto [first, end] = s.forms.screenFields(kFederalScreen);
    if (first < end) files::bindPathField(s, first, s.options.federalProgramPath, kPathCapacity);
    s.keys.clearKeyAssignments();
    s.keys.addCommandKey(key::kEnter);
    s.keys.addCommandKey(key::kEsc);
    s.keys.setLabel(10, 4);
    s.keys.wrapKey = 0;
    s.keys.pageKeys = false;
    s.painter.paintKeyBar();
    v.attr = v.colours.textColour;
    s.painter.paintScreen(0, kHeaderScreen, true);
    v.attr = v.colours.menuColour;
    s.painter.paintScreen(0, kFederalScreen, true);
    const int k = s.fieldEditor.editScreen(0, kFederalScreen);
    trimPath(s.options.federalProgramPath);
    if (key::leavesScreen(k)) break;
    if (k == key::kEnter) launchFederalProgram(s);  // back here only when the start failed
  }
  s.forms.useScreenFile("NJSCRN1.S93");
}

void launchFederalProgram(Context& s) {
  screen::Video& v = s.video;
  platform::DosFileSystem& dos = s.pf.dos;
  v.attr = v.colours.textColour;
  v.clearWindow(0, 1, 1, 25, 80);
  writeOptions(s);
  dos.closeAll();
  s.temp.removeFile();
  v.showCursor();
  const std::string program = dos.hostPath(forms::joinPath(s.options.federalProgramPath, "TAX93", ".EXE"));
  s.pf.console.present();
  s.pf.console.release();
  const platform::ProgramLauncher::Result result = s.pf.launcher.replaceProcess(program);
  // A launcher that runs the program beside this one returns Started when it has ended: this program
  // ends too, as if it had been replaced.
  if (result == platform::ProgramLauncher::Result::Started) throw ProgramExit{0};
  s.pf.console.reacquire();
  v.hideCursor();
  v.forgetClock();  // the screen was cleared: the clock shows again at the next wait for a key
  // The temporary storage file was deleted before the start; the start failed, so the return in memory
  // is still worked on: its file is written again, so that its copies are where they were.
  s.temp.writeBack();
  s.messages.showMessage(result == platform::ProgramLauncher::Result::NotEnoughMemory
                             ? Message::notEnoughMemory
                             : Message::federalProgramNotFound);
}

}  // namespace nj93::startup
