#include "screen/messages.h"

#include "screen/context.h"
#include "screen/keycodes.h"

namespace nj93::screen {

namespace {

// Each message begins with its level: '0' silent, any other digit sounds the bell.
constexpr const char* kMessages[kMessageCount] = {
    "2Program disk not in B: or not installed",
    "1Invalid drive for temp work file",
    "1Invalid value",
    "1Not enough temp work space",
    "2Not enough memory",
    "1Diskette error (probably full)",
    "1Invalid filename",
    "1Drive for temp work disk not ready",
    "1TO drive cannot be same as FROM drive",
    "1Can't delete main form",
    "1Disk drive error",
    "1Can't write tax return to disk",
    "1First load a tax return into memory",
    "1No tax returns found on data drive/path",
    "2Printer not ready. Correct and press any key.",
    "1No supporting detail for this line",
    "1Can't support any more forms",
    "1Pemrix federal program not found",
    "1Can't change control codes on HP printer",
    "1Error with temp storage file",
    "1Can't chain any more forms to this form",
    "1Not filing joint return",
    "1Max number of copies in use",
    "2Must start a new return from the main menu",
    "1Drive and/or path invalid.",
    "2Must access this form using F6 on specific line",
    "1Max number of returns listed",
    "1Supporting form cannot attach to this tax return",
    "1Error loading tax return",
    "1Entry not permitted. Supporting form present.",
    "2Form not available in this Pemrix version.",
    "2Bad date format. Enter as MM-DD-YY (04-15-94)",
    "1Can't find print driver (.DRV)",
    "1Not enough memory to convert w/i Pemrix.",
    "1Conversion program not found.",
    "2Date must be 01-01-93 or later",
    "2Date must be 01-01-94 or later",
    "1Can't open tax file",
    "0",
    "1Can't create tax file",
    "1Print file for form not found",
    "1LaserForms Software not installed",
    "1Calculator result exceeds Pemrix limits",
    "1Letter must first be created",
    "1Not enough memory to link to NELCO",
    "1Electronic Filing not installed",
    "1Nelco Direct Entry not installed",
    "0",
    "1Form 1040PC not installed",
    "0Updating DCNs...",
    "1Help file must be installed on hard drive",
    "1Help not available for this topic",
};

constexpr int kConfirmScreen = 6;

}  // namespace

std::string_view messageText(int n) {
  if (n < 0 || n >= kMessageCount) return {};
  return std::string_view(kMessages[n] + 1);
}

bool messageBeeps(int n) {
  return n >= 0 && n < kMessageCount && kMessages[n][0] != '0';
}

void Messages::showMessage(int n) {
  Video& v = s_.video;
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 24, 1, 24, 53);
  v.attr = v.colours.messageColour;
  v.writeText(24, 3, messageText(n));
  if (messageBeeps(n)) s_.pf.console.bell();
  shown = true;
  lastMessage = n;
}

void Messages::showNotice(std::string_view text) {
  std::string_view shownText = text.substr(0, kNoticeWidth);
  Video& v = s_.video;
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 24, 1, 24, 53);
  v.attr = v.colours.messageColour;
  v.writeText(24, 3, shownText);
  shown = true;
}

void Messages::showProgress(std::string_view text) {
  if (shown) return;
  Video& v = s_.video;
  v.attr = static_cast<uint8_t>(v.colours.messageColour | 0x80);
  v.writeText(24, 3, text);
}

void Messages::clearProgress() {
  if (shown) return;
  Video& v = s_.video;
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 24, 1, 24, 79);
}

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

bool Messages::confirm(std::string_view question) {
  Video& v = s_.video;
  int h = static_cast<int>(question.size()) / 2;
  question_.assign(question);
  s_.forms.selectForm(0);
  auto [first, end] = s_.forms.screenTexts(kConfirmScreen);
  if (first < end) {
    forms::ScreenText& t = s_.forms.text(first);
    t.text = reinterpret_cast<const uint8_t*>(question_.c_str());
    t.column = static_cast<uint8_t>(40 - h);
  }
  v.drawDoubleFrame(9, 38 - h, 13, 42 + h);
  Keyboard& k = s_.keys;
  k.clearKeyAssignments();
  k.setLabel(9, 11);
  k.setLabel(10, 12);
  s_.keys.pageKeys = false;
  s_.painter.paintKeyBar();
  s_.painter.paintScreen(0, kConfirmScreen, true);
  k.menuPosition = 0;
  int answer = k.menu(kConfirmScreen);
  if (answer == 'Y' || answer == key::kF9) return true;
  if (answer == 'N' || answer == key::kEsc || answer == key::kF10) return false;
  s_.pf.console.bell();
  return false;
}

}  // namespace nj93::screen
