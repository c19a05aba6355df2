/*
 * Shows messages, progress texts and yes/no questions. Messages go through showNotice, which
 * paints row 24 and sets shown; Keyboard::waitForKey erases the row and resets the flag once a key
 * arrives. While shown is set, the progress functions leave the row alone, so a message raised
 * during work survives the end of that work. confirm borrows a screen of the menu form and runs
 * Keyboard::menu on it.
 */
#include "screen/messages.h"

#include "screen/context.h"
#include "screen/keycodes.h"

namespace nj93::screen {

namespace {

// The message number serves only the compile-time order check; lookups at run time index the table
// by number. The text includes its level digit.
struct MessageEntry {
  Message message;
  const char* text;
};

// Each text begins with its level: '0' silent, any other digit sounds the bell.
constexpr MessageEntry kMessages[kMessageCount] = {
    {Message::programDiskNotInstalled, "2Program disk not in B: or not installed"},
    {Message::invalidTempDrive, "1Invalid drive for temp work file"},
    {Message::invalidValue, "1Invalid value"},
    {Message::notEnoughTempSpace, "1Not enough temp work space"},
    {Message::notEnoughMemory, "2Not enough memory"},
    {Message::disketteError, "1Diskette error (probably full)"},
    {Message::invalidFilename, "1Invalid filename"},
    {Message::tempDriveNotReady, "1Drive for temp work disk not ready"},
    {Message::toDriveSameAsFromDrive, "1TO drive cannot be same as FROM drive"},
    {Message::cannotDeleteMainForm, "1Can't delete main form"},
    {Message::diskDriveError, "1Disk drive error"},
    {Message::cannotWriteReturn, "1Can't write tax return to disk"},
    {Message::firstLoadReturn, "1First load a tax return into memory"},
    {Message::noReturnsFound, "1No tax returns found on data drive/path"},
    {Message::printerNotReady, "2Printer not ready. Correct and press any key."},
    {Message::noSupportingDetail, "1No supporting detail for this line"},
    {Message::cannotSupportMoreForms, "1Can't support any more forms"},
    {Message::federalProgramNotFound, "1Pemrix federal program not found"},
    {Message::cannotChangeHpCodes, "1Can't change control codes on HP printer"},
    {Message::tempStorageError, "1Error with temp storage file"},
    {Message::cannotChainMoreForms, "1Can't chain any more forms to this form"},
    {Message::notFilingJoint, "1Not filing joint return"},
    {Message::maxCopiesInUse, "1Max number of copies in use"},
    {Message::startNewReturnFromMainMenu, "2Must start a new return from the main menu"},
    {Message::invalidDriveOrPath, "1Drive and/or path invalid."},
    {Message::accessFormUsingF6, "2Must access this form using F6 on specific line"},
    {Message::maxReturnsListed, "1Max number of returns listed"},
    {Message::formCannotAttach, "1Supporting form cannot attach to this tax return"},
    {Message::errorLoadingReturn, "1Error loading tax return"},
    {Message::entryNotPermitted, "1Entry not permitted. Supporting form present."},
    {Message::formNotAvailable, "2Form not available in this Pemrix version."},
    {Message::badDateFormat, "2Bad date format. Enter as MM-DD-YY (04-15-94)"},
    {Message::printDriverNotFound, "1Can't find print driver (.DRV)"},
    {Message::notEnoughMemoryToConvert, "1Not enough memory to convert w/i Pemrix."},
    {Message::conversionProgramNotFound, "1Conversion program not found."},
    {Message::date93OrLater, "2Date must be 01-01-93 or later"},
    {Message::date94OrLater, "2Date must be 01-01-94 or later"},
    {Message::cannotOpenTaxFile, "1Can't open tax file"},
    {Message::reserved38, "0"},
    {Message::cannotCreateTaxFile, "1Can't create tax file"},
    {Message::printFileNotFound, "1Print file for form not found"},
    {Message::laserFormsNotInstalled, "1LaserForms Software not installed"},
    {Message::calculatorResultExceedsLimits, "1Calculator result exceeds Pemrix limits"},
    {Message::letterNotCreated, "1Letter must first be created"},
    {Message::notEnoughMemoryForNelco, "1Not enough memory to link to NELCO"},
    {Message::electronicFilingNotInstalled, "1Electronic Filing not installed"},
    {Message::nelcoDirectEntryNotInstalled, "1Nelco Direct Entry not installed"},
    {Message::reserved47, "0"},
    {Message::form1040PcNotInstalled, "1Form 1040PC not installed"},
    {Message::updatingDcns, "0Updating DCNs..."},
    {Message::helpFileNotOnHardDrive, "1Help file must be installed on hard drive"},
    {Message::helpNotAvailable, "1Help not available for this topic"},
};

// messageText and messageBeeps use the number as an index, so an entry out of place would show the
// wrong text. This turns such a slip into a build error.
constexpr bool inNumberOrder() {
  for (int n = 0; n < kMessageCount; ++n)
    if (messageNumber(kMessages[n].message) != n) return false;
  return true;
}
static_assert(inNumberOrder(), "each message stands at its number");

// The 1 taken off is the level digit, which is not displayed. Without this check a longer text
// would be cut by showNotice.
constexpr bool fitsRow24() {
  for (const MessageEntry& e : kMessages)
    if (std::string_view(e.text).size() - 1 > Messages::kNoticeWidth) return false;
  return true;
}
static_assert(fitsRow24(), "every message fits its place on row 24");

constexpr int kConfirmScreen = 6;

}  // namespace

// The view starts after the level digit and points into a string literal, so it stays valid. A
// number past the table gives an empty text, as does a reserved entry, which holds only its digit.
std::string_view messageText(Message m) {
  const int n = messageNumber(m);
  if (n >= kMessageCount) return {};
  return std::string_view(kMessages[n].text + 1);
}

// Levels 1 and 2 act alike here; a number past the table is silent.
bool messageBeeps(Message m) {
  const int n = messageNumber(m);
  return n < kMessageCount && kMessages[n].text[0] != '0';
}

void Messages::showMessage(Message n) {
  showNotice(messageText(n));
  if (messageBeeps(n)) s_.pf.console.bell();
  lastMessage = n;
}

// Text beyond kNoticeWidth is cut off. The erasing stops at column 53, short of the NUM and CAPS
// indicators.
void Messages::showNotice(std::string_view text) {
  Video& v = s_.video;
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 24, 1, 24, 53);
  v.attr = v.colours.messageColour;
  v.writeText(24, 3, text.substr(0, kNoticeWidth));
  // Setting the flag makes the next key erase the text and holds progress texts back until then.
  shown = true;
}

// Gives way to a message still on the row. It does not set shown, so a key press will not erase
// the text; clearProgress has to.
void Messages::showProgress(std::string_view text) {
  if (shown) return;
  Video& v = s_.video;
  // Bit 0x80 is the blink bit of a text-mode attribute.
  v.attr = static_cast<uint8_t>(v.colours.messageColour | 0x80);
  v.writeText(24, 3, text);
}

// A message that appeared since showProgress has taken over the row, and clearing here would wipe
// it before the user has pressed a key.
void Messages::clearProgress() {
  if (shown) return;
  Video& v = s_.video;
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 24, 1, 24, 79);
}

// Only readingForm respects a message on the row; the other two write over it. None of them sets
// shown, so the text is removed by end or by a later write, not by the next key.
void Messages::begin(Activity activity) {
  Video& v = s_.video;
  switch (activity) {
    case Activity::readingForm:
      showProgress("Working. Please wait...");
      break;
    case Activity::savingReturn:
      v.attr = v.colours.messageColour;
      v.writeText(24, 3, "Saving tax return...");
      break;
    case Activity::recalculating:
      // Bit 0x08 brightens the foreground, for example 0x07 to 0x0F.
      v.attr = static_cast<uint8_t>(v.colours.messageColour | 0x08);
      v.clearWindow(0, 24, 1, 24, 54);
      v.writeText(24, 3, "Re-calculating..");
      break;
  }
}

void Messages::end(Activity activity) {
  Video& v = s_.video;
  switch (activity) {
    case Activity::readingForm:
      clearProgress();
      break;
    case Activity::savingReturn:
      break;  // the text stays until row 24 is written again
    case Activity::recalculating:
      v.attr = v.colours.screenColour;
      v.clearWindow(0, 24, 1, 24, 54);
      break;
  }
}

// On return the menu form is still the current one, and the key assignments, pageKeys and
// menuPosition are those set here, so a caller that goes on with its own screen has to set them up
// again.
bool Messages::confirm(std::string_view question) {
  Video& v = s_.video;
  // Half the length centres the question on column 40. With 30 characters h is 15: the text starts
  // at column 25 and the frame runs from column 23 to 57. The frame stays within columns 1 to 79
  // up to h = 37, a question of 75 characters.
  int h = static_cast<int>(question.size()) / 2;
  // The screen text below keeps a pointer to these characters, even after the return, so they are
  // copied into a member; the caller's string may be gone by then.
  question_.assign(question);
  s_.forms.selectForm(forms::kMenuScreenSlot);
  auto [first, end] = s_.forms.screenTexts(kConfirmScreen);
  if (first < end) {
    forms::ScreenText& t = s_.forms.text(first);
    t.text = reinterpret_cast<const uint8_t*>(question_.c_str());
    t.column = static_cast<uint8_t>(40 - h);
  }
  v.drawDoubleFrame(9, 38 - h, 13, 42 + h);
  Keyboard& k = s_.keys;
  // Clearing first keeps the previous screen's command keys from working here. The label on F9 is
  // also what makes menu return that key; F10 would be returned without one.
  k.clearKeyAssignments();
  k.setLabel(9, 11);
  k.setLabel(10, 12);
  s_.keys.pageKeys = false;
  s_.painter.paintKeyBar();
  s_.painter.paintScreen(0, kConfirmScreen, true);
  // Starts on the first item, whatever position an earlier menu left.
  k.menuPosition = 0;
  int answer = k.menu(kConfirmScreen);
  // menu returns typed letters in upper case, so 'y' arrives as 'Y'.
  if (answer == 'Y' || answer == key::kF9) return true;
  if (answer == 'N' || key::leavesScreen(answer)) return false;
  // Reached only by an item with another first letter, which counts as no.
  s_.pf.console.bell();
  return false;
}

}  // namespace nj93::screen
