/*
 * Runs the print setup's menus and data screens, which write the user's choices into the options
 * that the print runs read. printSetupMenu switches to the print screen file, repeats its menu
 * until a job is chosen or the user leaves, and then switches back. Screens with fields bind them
 * to variables before painting, so editing changes the options directly, while texts made only for
 * display are kept in s.printing. The rest turns printer types into models and names, and the
 * initialisation string into bytes.
 */
#include "print/printer_setup.h"

#include <array>
#include <cstdlib>

#include "core/text.h"
#include "files/path_field.h"
#include "forms/menu_screen_file.h"
#include "print/context.h"
#include "screen/keycodes.h"

namespace nj93::print {

namespace key = screen::key;

namespace {

constexpr const char* kPrintScreens = "NJSCRN2.S93";
constexpr const char* kMenuScreens = "NJSCRN1.S93";
using forms::kHeaderScreen;
constexpr int kSetupMenuScreen = 2;
constexpr int kPrinterSetupScreen = 3;
constexpr int kModelScreen = 4;
constexpr int kControlCodesScreen = 5;
constexpr int kInitStringScreen = 7;
constexpr int kOptionsScreen = 8;
constexpr int kPortScreen = 9;

// The area a sub-screen of the print setup may cover.
constexpr int kAreaTop = 3, kAreaLeft = 3, kAreaBottom = 22, kAreaRight = 78;
using SavedArea = std::array<uint8_t, (kAreaBottom - kAreaTop + 1) * (kAreaRight - kAreaLeft + 1) * 2>;

// The keys of the print setup's menus: Esc, and F10 labelled "Return".
void menuKeys(Context& s) {
  s.keys.clearKeyAssignments();
  s.keys.addCommandKey(key::kEsc);
  s.keys.setLabel(10, 4);
  s.painter.paintKeyBar();
}

// The keys of its data screens: F2, Esc and F1 besides F10.
void editKeys(Context& s) {
  menuKeys(s);
  s.keys.addCommandKey(key::kF2);
  s.keys.addCommandKey(key::kF1);
  // Keyboard settings outlast a screen, so each data screen sets these itself.
  s.keys.pageKeys = false;
  s.keys.wrapKey = 0;
}

void paint(Context& s, int screen) {
  screen::Video& v = s.video;
  s.forms.selectForm(forms::kMenuScreenSlot);
  v.attr = v.colours.menuColour;
  s.painter.paintScreen(0, screen, true);
}

int runMenu(Context& s, int screen) {
  s.keys.menuPosition = 0;
  return s.keys.menu(screen);
}

// The first fields of screen n of the menu screen file, when it has count of them.
bool screenFields(Context& s, int screen, int count, int& first) {
  s.forms.selectForm(forms::kMenuScreenSlot);
  auto [from, end] = s.forms.screenFields(screen);
  first = from;
  // Callers bind first + n without another check, so count must cover the highest field they use.
  // first is set even when the result is false.
  return end - from >= count;
}

// The menu of screen until the user picks one of the items first to last (given back) or leaves (0);
// the letter of any other item gives invalidValue.
int pickFromMenu(Context& s, int screen, char first, char last) {
  for (;;) {
    menuKeys(s);
    paint(s, screen);
    int k = runMenu(s, screen);
    // k is the item's character, '1' and not 1, so callers can store it in the options as it is.
    if (k >= first && k <= last) return k;
    if (key::leavesMenu(k)) return 0;
    s.messages.showMessage(Message::invalidValue);
  }
}

void printerModel(Context& s) {
  int k = pickFromMenu(s, kModelScreen, '1', '6');
  if (k == 0) return;
  // The printer types have the characters '1' to '6' as values, in the order of the menu's items.
  s.options.printerType = PrinterType(k);
  // The answer is needed before the driver is loaded, because loading ends in applyManualCodes.
  // With defaults, the new printer's codes overwrite the manual ones; otherwise the manual codes
  // replace those of the new driver.
  if (s.options.controlCodeSource == ControlCodeSource::manual &&
      s.messages.confirm("Shall I reset printer codes to default values?"))
    s.options.controlCodeSource = ControlCodeSource::defaults;
  print::loadPrinterDriver(s);
}

void controlCodes(Context& s) {
  if (isHpPrinter(s.options.printerType)) {
    s.messages.showMessage(Message::cannotChangeHpCodes);
    return;
  }
  int first = 0;
  // Eleven codes of five bytes each make 55 fields.
  if (!screenFields(s, kControlCodesScreen, 55, first)) return;
  for (int code = 0; code < 11; ++code) {
    for (int b = 0; b < 5; ++b) {
      // The fields run code by code, but the array is indexed by byte first: byte 3 of code 2 is
      // field first + 13 and manualCodes[3][2].
      int16_t& holder = s.options.manualCodes[static_cast<size_t>(b)][static_cast<size_t>(code)];
      s.forms.bindHolder(first + 5 * code + b, &holder, sizeof holder);
    }
  }
  editKeys(s);
  paint(s, kControlCodesScreen);
  for (;;) {
    int k = s.fieldEditor.editScreen(0, kControlCodesScreen);
    if (!key::leavesMenu(k)) continue;  // F2 and F1 go on editing
    if (s.messages.confirm("Are you sure you want to change control codes?")) {
      // Must be set before applyManualCodes, which would otherwise copy the driver's codes over
      // what the user has just typed.
      s.options.controlCodeSource = ControlCodeSource::manual;
      s.driver.applyManualCodes();
    } else {
      print::loadPrinterDriver(s);
    }
    return;
  }
}

void printerPort(Context& s) {
  int k = pickFromMenu(s, kPortScreen, '1', '4');
  if (k != 0) s.options.printerPort = static_cast<char>(k);
}

void initString(Context& s) {
  int first = 0;
  if (!screenFields(s, kInitStringScreen, 1, first)) return;
  // The field edits the option itself. The text becomes printer bytes only when parseInitString
  // runs before a print.
  s.forms.bindHolder(first, s.options.printerInitString, sizeof s.options.printerInitString);
  menuKeys(s);
  s.keys.pageKeys = false;
  s.keys.wrapKey = key::kEnter;
  paint(s, kInitStringScreen);
  for (;;) {
    int k = s.fieldEditor.editScreen(0, kInitStringScreen);
    if (k == key::kEnter || key::leavesScreen(k)) break;
  }
  // wrapKey would otherwise stay in force for the screens that follow.
  s.keys.wrapKey = 0;
}

void printerSetup(Context& s) {
  screen::Video& v = s.video;
  PrintState& p = s.printing;
  Options& o = s.options;
  // Holds 20 rows of 76 columns at two bytes a cell, 3040 bytes. printSetupMenu needs a buffer of
  // its own, as its saved area is still waiting while this one is in use.
  SavedArea saved{};
  for (;;) {
    int first = 0;
    // Made anew on every turn, so that the menu shows what the last sub-screen changed.
    if (screenFields(s, kPrinterSetupScreen, 4, first)) {
      setFixedText(p.printerName, 12, printerName(o.printerType));
      setFixedText(p.codesText, 13,
                   isHpPrinter(o.printerType)                           ? "N/A"
                   : o.controlCodeSource == ControlCodeSource::defaults ? "Default Codes"
                                                                        : "Manually Set");
      char port[5] = "LPT1";
      // Port '2' makes the text LPT2. The field is bound to the copy in p.portText, as this array
      // is local to the turn.
      port[3] = o.printerPort;
      setFixedText(p.portText, 4, port);
      setFixedText(p.initStart, 20, cText(o.printerInitString, 20));
      s.forms.bindHolder(first, p.printerName, sizeof p.printerName);
      s.forms.bindHolder(first + 1, p.codesText, sizeof p.codesText);
      s.forms.bindHolder(first + 2, p.portText, sizeof p.portText);
      s.forms.bindHolder(first + 3, p.initStart, sizeof p.initStart);
    }
    menuKeys(s);
    paint(s, kPrinterSetupScreen);
    int k = runMenu(s, kPrinterSetupScreen);
    if (key::leavesMenu(k)) return;
    v.saveRect(kAreaTop, kAreaLeft, kAreaBottom, kAreaRight, saved.data());
    switch (k) {
      case '1':
        printerModel(s);
        break;
      case '2':
        controlCodes(s);
        break;
      case '3':
        printerPort(s);
        break;
      case '4':
        initString(s);
        break;
      default:
        s.messages.showMessage(Message::invalidValue);
        break;
    }
    v.restoreRect(kAreaTop, kAreaLeft, kAreaBottom, kAreaRight, saved.data());
  }
}

// Reads at most three characters: "-2" gives -2, and blank text gives 0.
int adjustment(const char* text) {
  return std::atoi(std::string(cText(text, 3)).c_str());
}

void printOptions(Context& s) {
  Options& o = s.options;
  PrintSettings& ps = o.print;
  int first = 0;
  if (!screenFields(s, kOptionsScreen, 12, first)) return;
  // The order is that of the fields on the screen. The gap at index 7 is the print-file path,
  // which is bound separately below, and fields 10 and 11 are the two adjustments.
  char* settings[] = {reinterpret_cast<char*>(&ps.mainFormMode),
                      reinterpret_cast<char*>(&ps.otherFormsMode),
                      &ps.printStatements,
                      &ps.underlineLines,
                      &ps.copyCount,
                      &ps.copiesTogether,
                      &ps.printToFile,
                      nullptr,
                      &ps.skipBlankPages,
                      &ps.pauseEachPage};
  for (int k = 0; k < 10; ++k) {
    if (settings[k] != nullptr) s.forms.bindHolder(first + k, settings[k], 1);
  }
  files::bindPathField(s, first + 7, o.printFilePath, sizeof o.printFilePath);
  s.forms.bindHolder(first + 10, o.columnAdjustText, sizeof o.columnAdjustText);
  s.forms.bindHolder(first + 11, o.lineAdjustText, sizeof o.lineAdjustText);
  editKeys(s);
  paint(s, kOptionsScreen);
  for (;;) {
    int k = s.fieldEditor.editScreen(0, kOptionsScreen);
    if (key::leavesMenu(k) || k == key::kF2) break;
  }
  // The adjustments are edited as text, so their numbers are renewed here whichever key ended the
  // editing.
  o.columnAdjust = adjustment(o.columnAdjustText);
  o.lineAdjust = adjustment(o.lineAdjustText);
  copyCText(o.printFilePath, sizeof o.printFilePath,
            trimRight(cText(o.printFilePath, sizeof o.printFilePath)));
}

}  // namespace

// The type's digit is the index into kModels, so the two must keep the same order: '3' gives index
// 2, Ibm9. A type outside '1' to '6' has no model, and printerName then gives an empty name.
std::optional<platform::PrinterModel> printerModel(PrinterType printerType) {
  using M = platform::PrinterModel;
  static constexpr M kModels[] = {M::Epson9, M::Epson24, M::Ibm9, M::Ibm24, M::HpLaserJet, M::HpDeskJet};
  const int type = codeByte(printerType) - '1';
  if (type < 0 || type >= 6) return std::nullopt;
  return kModels[type];
}

std::string_view printerName(PrinterType printerType) {
  const std::optional<platform::PrinterModel> model = printerModel(printerType);
  return model ? platform::printerModelName(*model) : std::string_view();
}

// Draft reads "Substitute" for the other forms. The longest result, "Data Only; Substitute", has
// 21 characters, just what printSetupMenu allows for it.
std::string printModesText(PrintMode mainFormMode, PrintMode otherFormsMode) {
  std::string text;
  switch (mainFormMode) {
    case PrintMode::draft:
      text = "Draft; ";
      break;
    case PrintMode::dataOnly:
      text = "Data Only; ";
      break;
    case PrintMode::laser:
      text = "Laser; ";
      break;
    case PrintMode::graphic:
      text = "Graphic; ";
      break;
    default:
      break;
  }
  switch (otherFormsMode) {
    case PrintMode::draft:
      return text + "Substitute";
    case PrintMode::dataOnly:
      return text + "Data Only";
    case PrintMode::laser:
      return text + "Laser";
    default:
      return text;
  }
}

// A backslash starts a decimal byte and a blank ends it; other blanks are dropped, and other
// characters stand for themselves. "\27 E" gives byte 27, E and a carriage return. The blank is
// needed there, since whatever follows a number directly is taken as another digit. Values above
// 255 wrap, so \300 gives 44.
std::string parseInitString(std::string_view text) {
  std::string bytes;
  bool inNumber = false;
  for (char c : text) {
    if (c == '\\') {
      bytes += '\0';
      inNumber = true;
    } else if (c == ' ') {
      inNumber = false;
    } else if (inNumber) {
      bytes.back() = static_cast<char>(static_cast<uint8_t>(bytes.back()) * 10 + (c - '0'));
    } else {
      bytes += c;
    }
  }
  // An empty string stays empty, without even the carriage return.
  if (!bytes.empty()) bytes += '\r';
  return bytes;
}

void parseInitString(Context& s) {
  s.printing.initBytes = parseInitString(cText(s.options.printerInitString, 40));
}

int printSetupMenu(Context& s) {
  screen::Video& v = s.video;
  PrintState& p = s.printing;
  Options& o = s.options;
  int result = kLeftSetup;
  if (!s.forms.useScreenFile(kPrintScreens)) {
    s.messages.showMessage(Message::programDiskNotInstalled);
    // Put back on this path too, since the failed call must not leave the caller without the main
    // screens.
    s.forms.useScreenFile(kMenuScreens);
    return result;
  }
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 3, 1, 22, 80);
  SavedArea saved{};
  for (bool done = false; !done;) {
    int first = 0;
    // Repeated on every turn, as both sub-screens can change the printer or the modes shown here.
    if (screenFields(s, kSetupMenuScreen, 2, first)) {
      setFixedText(p.printerName, 12, printerName(o.printerType));
      setFixedText(p.modes, 21, printModesText(o.print.mainFormMode, o.print.otherFormsMode));
      s.forms.bindHolder(first, p.printerName, sizeof p.printerName);
      s.forms.bindHolder(first + 1, p.modes, sizeof p.modes);
    }
    menuKeys(s);
    v.attr = v.colours.textColour;
    s.painter.paintScreen(0, kHeaderScreen, true);
    paint(s, kSetupMenuScreen);
    int k = runMenu(s, kSetupMenuScreen);
    switch (k) {
      case '1':
      case '2':
        // Taken after the menu has run, so the copy includes the menu as it stood when the item
        // was picked.
        v.saveRect(kAreaTop, kAreaLeft, kAreaBottom, kAreaRight, saved.data());
        if (k == '1') {
          printerSetup(s);
        } else {
          printOptions(s);
        }
        v.restoreRect(kAreaTop, kAreaLeft, kAreaBottom, kAreaRight, saved.data());
        break;
      case '3':
      case '4':
      case '5':
        // printJob changes only when a job is picked; leaving the menu keeps the earlier one.
        o.print.printJob = k == '3'   ? PrintJob::wholeReturn
                           : k == '4' ? PrintJob::chosenForms
                                      : PrintJob::blankForms;
        result = kChoseJob;
        done = true;
        break;
      default:
        if (key::leavesMenu(k)) {
          done = true;
        } else {
          s.messages.showMessage(Message::invalidValue);
        }
        break;
    }
  }
  // printBlankForms paints its list from the screen file in use, so the main one must be back
  // before a job starts.
  s.forms.useScreenFile(kMenuScreens);
  return result;
}

}  // namespace nj93::print
