// The key scripts of the golden screen tests (tests/golden/NAME.keys) and their runs: a script is a key
// script of the scripted console with a few directives, run through the whole program on a test
// machine; the screens it takes are compared with the golden file NAME.screen.  The format is
// described in tests/golden/README.md.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/golden_screen.h"

namespace nj93::test {

// A shipped screen: a screen of a menu screen file ("NJSCRN1.S93"), or of a form of the form file
// (file "DU93.S93" and the form number).
struct ShippedScreen {
  std::string file;
  int form = 0;
  int screen = 0;
  auto operator<=>(const ShippedScreen&) const = default;
};
std::string describe(const ShippedScreen& s);

struct GoldenScript {
  // Fixture scripts run first, each on a machine of its own; the returns they save are put on this
  // machine's drive C: before the program starts.
  std::vector<std::string> fixtures;
  // The shipped screens the script shows; each must be seen on one of the screens it takes.
  std::vector<ShippedScreen> covers;
  // Arguments of the program (the first character of the first is a key typed at the main menu).
  std::vector<std::string> dosArgs;
  // Federal returns (.R93) put into C:\DU93 before the program starts: file name and taxpayer's name,
  // a header record only.
  std::vector<std::pair<std::string, std::string>> federalReturns;
  // A monochrome display (the BIOS equipment list reports mode 7).
  bool monochrome = false;
  // The key script in pieces, each followed by the screen taken when the program next waits for a
  // key; the last piece is followed by the screen the run ends on, named "final".
  struct Piece {
    std::string keys;
    std::string screen;
  };
  std::vector<Piece> pieces;
};

// Reads a script; nothing, and the reason in error, when it is not one.
std::optional<GoldenScript> parseGoldenScript(std::string_view text, std::string& error);

// The returns and other files a fixture script leaves on drive C: (paths relative to the drive's
// folder, with their bytes).
using DriveFiles = std::map<std::string, std::string>;

struct GoldenRun {
  std::vector<GoldenScreen> screens;
  std::string error;  // how the run went wrong, or empty
};

// Runs a script of the golden directory dir with the fixtures' files (by fixture name).
GoldenRun runGoldenScript(const GoldenScript& script, const std::map<std::string, DriveFiles>& fixtures);

// Runs the fixture script fixtures/NAME.keys of the golden directory; its files, or the reason it
// failed in error.
std::optional<DriveFiles> runFixture(const std::string& dir, const std::string& name, std::string& error);

// The golden directory of the source tree.
std::string goldenDir();

// True when NJ93_UPDATE_GOLDEN=1 asks the tests to record the golden files anew instead of comparing.
bool updatingGolden();

// The files of fixture NAME of the golden directory, made once for all the tests that use it; throws
// std::runtime_error with the reason when its script fails.
const DriveFiles& fixtureFiles(const std::string& name);

}  // namespace nj93::test
