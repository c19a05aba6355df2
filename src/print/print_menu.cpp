#include "print/print_menu.h"

#include <string>

#include "core/text.h"
#include "files/directory_list.h"
#include "files/return_picker.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "print/context.h"
#include "print/print_output.h"
#include "print/print_run.h"
#include "print/printer_setup.h"

namespace nj93::print {

namespace {

// The settings a run may change, put back when it ends, however it ends.
class KeptSettings {
 public:
  explicit KeptSettings(Context& s)
      : s_(s), print_(s.options.print), line_(s.options.lineAdjust), column_(s.options.columnAdjust) {}
  ~KeptSettings() {
    PrintSettings& ps = s_.options.print;
    ps.printJob = print_.printJob;
    ps.mainFormMode = print_.mainFormMode;
    ps.otherFormsMode = print_.otherFormsMode;
    ps.underlineLines = print_.underlineLines;
    ps.printToFile = print_.printToFile;
    s_.options.lineAdjust = line_;
    s_.options.columnAdjust = column_;
  }
  KeptSettings(const KeptSettings&) = delete;
  KeptSettings& operator=(const KeptSettings&) = delete;

 private:
  Context& s_;
  PrintSettings print_;
  int line_;
  int column_;
};

// Prints the marked returns one after another.
void printMarkedReturns(Context& s) {
  files::DirectoryList& d = s.directory;
  // The message of a return left out; the next return's print run clears row 24, so it is shown
  // again when the run ends.
  std::optional<Message> leftOut;
  for (int i = 0; i < d.count; ++i) {
    if (!d.marked(i)) continue;
    const SavedReturnPrint result = printSavedReturn(s, d.entries[static_cast<size_t>(i)].name);
    if (result == SavedReturnPrint::NotLoaded) leftOut = s.messages.lastMessage;
    if (result == SavedReturnPrint::RunEnds) return;
  }
  if (leftOut) s.messages.showMessage(*leftOut);
}

}  // namespace

SavedReturnPrint printSavedReturn(Context& s, std::string_view name) {
  closePrintOutput(s);
  parseInitString(s);
  forms::clearReturn(s);
  setFixedText(s.ret.returnFileName, 8, name);
  // The return in memory is cleared for this one: when this one cannot be had, none is left to
  // continue with.
  if (!files::prepareTempStore(s, '2')) {
    forms::forgetReturn(s);
    return SavedReturnPrint::RunEnds;
  }
  if (!files::loadReturnForUse(s)) {
    // The loader has said why; the return is not printed.
    forms::forgetReturn(s);
    return SavedReturnPrint::NotLoaded;
  }
  s.ret.returnSaved = true;
  int result = printReturn(s);
  closePrintOutput(s);
  return result == 27 ? SavedReturnPrint::RunEnds : SavedReturnPrint::Printed;
}

int printFromMainMenu(Context& s) {
  closePrintOutput(s);
  files::DirectoryList& d = s.directory;
  Options& o = s.options;
  // After F3 to a directory without returns the path is put back and nothing is marked; the picker
  // has been shown all the same.
  int chosen = files::chooseReturns(s, o.dataPath, sizeof o.dataPath, ".NJ3", 'P');
  if (chosen != 1) return chosen;
  if (!d.anyMarked()) return 1;
  s.printing.printedLines = 1;
  if (printSetupMenu(s) != kChoseJob) return 1;
  if (!checkPrinterReady(s)) return 1;
  {
    KeptSettings kept(s);
    if (o.print.printJob == PrintJob::blankForms) {
      // The blank forms go into the print file of the first marked return; the return in memory,
      // which the tax-return menu may still continue, keeps its own name.
      const std::string own(s.ret.returnFileName, 8);
      for (int i = 0; i < d.count; ++i) {
        if (d.marked(i)) {
          setFixedText(s.ret.returnFileName, 8, d.entries[static_cast<size_t>(i)].name);
          break;
        }
      }
      printBlankForms(s);
      setFixedText(s.ret.returnFileName, 8, own);
    } else {
      printMarkedReturns(s);
    }
  }
  // As on leaving the tax-return menu, the files of the run are closed; '3' opens the temporary
  // storage again to continue with the return last loaded.
  s.pf.dos.closeAll();
  s.temp.fileClosed();
  return 1;
}

}  // namespace nj93::print
