/*
 * Turns the text of a key script into directives and pieces of keys, plays it on a test machine
 * and collects the screens it asks for. Parsing sends '@' lines to the directive reader and joins
 * the remaining lines into one key text, which is then cut at its Snap items. A run prepares the
 * machine, puts the fixture files on its drive, queues keys and captures in turn, and only then
 * starts the program. Fixture files come from running a fixture's own script to its end and
 * gathering the returns it saved, once per process for each name that succeeds.
 */
#include "golden/golden_script.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/keys.h"
#include "support/federal_return.h"
#include "support/temp_dir.h"
#include "support/test_machine.h"

namespace nj93::test {

namespace fs = std::filesystem;

namespace {

// Every file a fixture leaves and every file put on a drive gets this last-write time, so that the
// file lists show the same dates and times on every run: 04/09/94 16:45, local time.
std::time_t fixedFileTime() {
  std::tm t{};
  // Years count from 1900 and months from 0, so 94 and 3 stand for April 1994.
  t.tm_year = 1994 - 1900;
  t.tm_mon = 3;
  t.tm_mday = 9;
  t.tm_hour = 16;
  t.tm_min = 45;
  // -1 lets mktime work out whether daylight saving applies, which keeps the local hour at 16.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Space of drive C: as DOS reports it, the same on every host.
constexpr int64_t kFreeBytes = 30'000'000;
constexpr int64_t kTotalBytes = 120'000'000;

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The limit of three digits keeps std::stoi within range: 999 is the largest number that passes.
bool isNumber(const std::string& w) {
  return !w.empty() && w.size() <= 3 &&
         std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(c); });
}

// Needs at least one word. Each refusal uses the comma operator to set the message and return
// false. The script may be partly filled by then, as when a bad number follows good ones in
// @covers, so the caller must drop it.
bool readDirective(const std::vector<std::string>& w, GoldenScript& script, std::string& error) {
  const std::string& name = w[0];
  if (name == "@fixture") {
    if (w.size() != 2) return error = "@fixture takes one name", false;
    script.fixtures.push_back(w[1]);
  } else if (name == "@args") {
    // A second @args line replaces the first, while fixtures, federal returns and covered screens
    // add up.
    script.dosArgs.assign(w.begin() + 1, w.end());
  } else if (name == "@federal-return") {
    if (w.size() < 3) return error = "@federal-return takes a file name and the taxpayer's name", false;
    std::string taxpayer;
    // The words are joined by single spaces, so wider gaps in the name are not kept.
    for (size_t k = 2; k < w.size(); ++k) taxpayer += (k > 2 ? " " : "") + w[k];
    script.federalReturns.emplace_back(w[1], taxpayer);
  } else if (name == "@monochrome") {
    if (w.size() != 1) return error = "@monochrome takes nothing", false;
    script.monochrome = true;
  } else if (name == "@covers") {
    // i ends up at the first screen number: "@covers form 3 1 2" starts at index 3 and adds
    // screens 1 and 2 of form 3.
    size_t i = 1;
    ShippedScreen base;
    if (w.size() >= 3 && w[1] == "form" && isNumber(w[2])) {
      base.file = "DU93.S93";
      base.form = std::stoi(w[2]);
      i = 3;
    } else if (w.size() >= 2 && (w[1] == "NJSCRN1" || w[1] == "NJSCRN2" || w[1] == "NJSCRN3")) {
      base.file = w[1] + ".S93";
      i = 2;
    } else {
      return error = "@covers takes NJSCRN1, NJSCRN2, NJSCRN3 or \"form N\", then screen numbers", false;
    }
    if (i == w.size()) return error = "@covers names no screen", false;
    for (; i < w.size(); ++i) {
      if (!isNumber(w[i])) return error = "@covers: \"" + w[i] + "\" is not a screen number", false;
      ShippedScreen s = base;
      s.screen = std::stoi(w[i]);
      script.covers.push_back(s);
    }
  } else {
    return error = "unknown directive " + name, false;
  }
  return true;
}

// Cuts the key script at its Snap(NAME) items, which stand where a key name could.
bool splitAtSnaps(std::string_view body, GoldenScript& script, std::string& error) {
  GoldenScript::Piece piece;
  size_t i = 0;
  while (i < body.size()) {
    char c = body[i];
    // Quoted text is copied whole, so a Snap( inside the quotes stays text to be typed.
    if (c == '"') {
      size_t start = i++;
      while (i < body.size() && body[i] != '"') i += body[i] == '\\' ? 2 : 1;
      // An unclosed quote or a backslash as the last character can carry i past the end; the cut
      // back to the size keeps substr and the loop in range.
      i = std::min(i + 1, body.size());
      piece.keys += body.substr(start, i - start);
      continue;
    }
    if (body.substr(i, 5) == "Snap(" && (i == 0 || std::isspace(static_cast<unsigned char>(body[i - 1])))) {
      size_t close = body.find(')', i);
      if (close == std::string_view::npos) return error = "Snap( is not closed", false;
      std::string name(body.substr(i + 5, close - i - 5));
      // "final" is kept for the screen after the last piece.
      if (name.empty() || name == "final" ||
          !std::all_of(name.begin(), name.end(), [](char ch) { return std::isalnum(ch) || ch == '-'; })) {
        return error = "Snap(" + name + "): a name of letters, digits and '-', not \"final\"", false;
      }
      for (const auto& p : script.pieces) {
        if (p.screen == name) return error = "two screens named " + name, false;
      }
      // A piece holds the keys typed before its screen is taken: keys A, Snap(x), keys B become
      // {A, x} and {B, final}.
      piece.screen = name;
      script.pieces.push_back(std::move(piece));
      piece = {};
      i = close + 1;
      continue;
    }
    piece.keys += c;
    ++i;
  }
  // Only a script that has a Snap can fail here; one with neither keys nor Snaps passes on as a
  // single blank piece.
  if (!script.pieces.empty() && piece.keys.find_first_not_of(" \t\n") == std::string::npos) {
    return error = "the script ends with a Snap: the final screen is taken anyway", false;
  }
  piece.screen = "final";
  script.pieces.push_back(std::move(piece));
  // Each piece is parsed by itself because each is typed by its own call when the script runs.
  for (const auto& p : script.pieces) {
    std::string syntax;
    if (!platform::parseKeyScript(p.keys, &syntax)) return error = "key script: " + syntax, false;
  }
  return true;
}

void putFiles(TestMachine& m, const DriveFiles& files) {
  for (const auto& [relative, bytes] : files) {
    fs::path parent = fs::path(relative).parent_path();
    if (!parent.empty()) m.drive.makeDirectory(parent.string());
    m.drive.write(relative, bytes);
    // Set after the write, which would otherwise leave the file with the current time.
    m.drive.setModified(relative, fixedFileTime());
  }
}

void prepare(TestMachine& m, bool monochrome) {
  m.dos.setSpace('C', kFreeBytes, kTotalBytes);
  if (monochrome) {
    m.console.equipmentWord = platform::kEquipmentMono80;
    m.console.videoMode = 7;
  }
  m.installData();
}

}  // namespace

// Form 0 marks a screen of a menu file, named without its extension: "NJSCRN1 screen 2" as against
// "form 3 screen 2".
std::string describe(const ShippedScreen& s) {
  if (s.form != 0) return "form " + std::to_string(s.form) + " screen " + std::to_string(s.screen);
  return s.file.substr(0, s.file.find('.')) + " screen " + std::to_string(s.screen);
}

// On failure the result is empty and error says why. Directive errors carry the line number;
// errors in the keys do not, since the lines are joined before they are checked.
std::optional<GoldenScript> parseGoldenScript(std::string_view text, std::string& error) {
  GoldenScript script;
  std::string body;
  int lineNumber = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0][0] == '@') {
      if (!readDirective(w, script, error)) {
        error = "line " + std::to_string(lineNumber) + ": " + error;
        return std::nullopt;
      }
      continue;
    }
    // The line break is put back so that the last key of one line and the first of the next stay
    // apart.
    body += std::string(line) + "\n";
  }
  if (!splitAtSnaps(body, script, error)) return std::nullopt;
  return script;
}

// Each fixture the script names must be in the map, or at() throws.
GoldenRun runGoldenScript(const GoldenScript& script, const std::map<std::string, DriveFiles>& fixtures) {
  GoldenRun run;
  TestMachine m;
  prepare(m, script.monochrome);
  for (const std::string& name : script.fixtures) putFiles(m, fixtures.at(name));
  for (const auto& [file, taxpayer] : script.federalReturns) {
    putFiles(m, {{"DU93/" + file, FederalReturn().header(taxpayer).bytes()}});
  }
  for (const GoldenScript::Piece& piece : script.pieces) {
    m.con().type(piece.keys);
    if (piece.screen != "final") {
      // The capture holds the machine and the run by reference, which works because both outlive
      // the m.run call below; the name is copied.
      m.con().then([&m, &run, name = piece.screen] { run.screens.push_back(captureScreen(m.con(), name)); });
    }
  }
  m.run("", script.dosArgs);
  run.screens.push_back(captureScreen(m.con(), "final"));
  // Keys left over when the program ended by itself are reported in the error, but the screens
  // taken so far are still returned.
  if (!m.keysRanOut() && m.con().pendingKeys() != 0) {
    run.error =
        "the program ended with " + std::to_string(m.con().pendingKeys()) + " keys of the script left";
  }
  return run;
}

std::optional<DriveFiles> runFixture(const std::string& dir, const std::string& name, std::string& error) {
  const std::optional<std::string> text = readHostFile(dir + "/fixtures/" + name + ".keys");
  if (!text) {
    error = "no fixture script fixtures/" + name + ".keys";
    return std::nullopt;
  }
  std::string keys;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] != '#') keys += line + "\n";
  }
  TestMachine m;
  prepare(m, false);
  int status = m.run(keys);
  // The script has to leave the program with status 0 and use up its keys; otherwise the files on
  // the drive could come from a half-finished session.
  if (status != 0 || m.con().pendingKeys() != 0) {
    error = "fixture " + name + ": the script must end the program (status " + std::to_string(status) + ", " +
            std::to_string(m.con().pendingKeys()) + " keys left); the screen it stopped on:\n" +
            m.con().screen();
    return std::nullopt;
  }
  DriveFiles files;
  for (const auto& entry : fs::recursive_directory_iterator(m.drive.path())) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ext != ".NJ3" && ext != ".BNJ") continue;
    std::string relative = fs::relative(entry.path(), m.drive.path()).string();
    // Keyed by the path relative to the drive, the form in which the files are later written to
    // another machine's drive.
    files[relative] = *m.drive.read(relative);
  }
  if (files.empty()) {
    error = "fixture " + name + " saved no return";
    return std::nullopt;
  }
  return files;
}

std::string goldenDir() {
  return NJ93_SOURCE_DIR "/tests/golden";
}

bool updatingGolden() {
  const char* v = std::getenv("NJ93_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

// The lock is held while the fixture runs, so threads asking at the same time wait instead of
// making it twice. A failure throws and is not stored, so the next call tries again. The reference
// stays valid because std::map does not move its entries and nothing here erases them.
const DriveFiles& fixtureFiles(const std::string& name) {
  static std::mutex lock;
  static std::map<std::string, DriveFiles> made;
  std::lock_guard<std::mutex> guard(lock);
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  std::string error;
  std::optional<DriveFiles> files = runFixture(goldenDir(), name, error);
  if (!files) throw std::runtime_error(error);
  return made[name] = *files;
}

}  // namespace nj93::test
