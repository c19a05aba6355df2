// Golden screen tests: each key script tests/golden/NAME.keys runs through the whole program on a test
// machine, and the screens it takes must be those recorded in NAME.screen, cell for cell (characters
// and attributes) with the cursor.  NJ93_UPDATE_GOLDEN=1 records them anew instead (see
// tests/golden/README.md).  A sweep checks that every screen the program ships is shown by a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "golden/golden_script.h"
#include "njdc/catalogue.h"
#include "njdc/source.h"
#include "support/golden_screen.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

namespace fs = std::filesystem;

// A test's path runs from a script's name to loadScript, then runGoldenScript, then the screens
// the run took. Those screens meet two references: the texts of the shipped screens a script
// claims to cover, and the recorded file. The shipped texts come from the sources under data, read
// once and shared by the script tests and the sweep. Each script test proves its own @covers
// claims, so the sweep only has to compare the claims with the shipped list. The GoldenFormat and
// GoldenScripts tests need no run of the program; they check the readers and writers the others
// rely on.
const std::string kGoldenDir = goldenDir();
const std::string kDataDir = NJ93_SOURCE_DIR "/data";

// Throws on an unreadable file, so callers may use the bytes without a check; an empty file is not
// an error and comes back as an empty string.
std::string readFile(const std::string& path) {
  std::optional<std::string> bytes = readHostFile(path);
  if (!bytes) throw std::runtime_error("cannot read " + path);
  return *bytes;
}

// The scripts' names (NAME of NAME.keys), sorted.
std::vector<std::string> scriptNames() {
  std::vector<std::string> names;
  // The iterator does not descend into subfolders, so the scripts in fixtures/ do not become tests
  // of their own.
  for (const auto& entry : fs::directory_iterator(kGoldenDir)) {
    if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
  }
  // A directory is listed in no particular order. Sorting keeps the order of the tests stable, and
  // EveryRecordedFileHasItsScript needs it for its binary search.
  std::sort(names.begin(), names.end());
  return names;
}

// A script that does not parse throws with its file name and the parser's reason, so a caller
// never holds half a script.
GoldenScript loadScript(const std::string& name) {
  std::string error;
  std::optional<GoldenScript> script = parseGoldenScript(readFile(kGoldenDir + "/" + name + ".keys"), error);
  if (!script) throw std::runtime_error(name + ".keys: " + error);
  return *script;
}

// --- The shipped screens, from the sources of the data files ---------------------------------------

// A text of a shipped screen as it is painted: its characters from its row and column on.
struct PaintedText {
  // Both count from 1, as in the screen sources; shows() subtracts 1 to reach the cells of a
  // GoldenScreen.
  int row = 0, column = 0;
  std::string chars;
};

// Keyed by file, form and screen number, the same key a script's covers list holds, so a claim is
// looked up directly. No entry has an empty list of texts.
struct ShippedScreens {
  std::map<ShippedScreen, std::vector<PaintedText>> texts;
};

datac::BlockSource readSource(const std::string& path, datac::SourceKind kind) {
  datac::SourceFile file{path, readFile(path)};
  datac::BlockSource source;
  datac::Diagnostics diag;
  if (!datac::readBlockSource(file, kind, source, diag)) throw std::runtime_error("cannot read " + path);
  return source;
}

// The texts of a screen that can tell it on a screen: three characters or more, without the blanks
// around them.
std::vector<PaintedText> tellingTexts(const datac::SourceScreen& screen) {
  std::vector<PaintedText> out;
  for (const datac::SourceEntry& entry : screen.entries) {
    const auto* text = std::get_if<datac::SourceText>(&entry);
    if (text == nullptr) continue;
    PaintedText p{text->row, text->column, ""};
    for (const datac::TextPiece& piece : text->pieces) {
      if (piece.kind == datac::TextPiece::Kind::Chars) p.chars += piece.chars;
      // A run is written out in full, a count of 5 giving five characters, so that shows() can
      // compare it cell by cell.
      if (piece.kind == datac::TextPiece::Kind::Run) p.chars.append(size_t(piece.count), char(piece.ch));
    }
    size_t first = p.chars.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    // The column moves with the blanks cut off in front: "  Name " at column 10 becomes "Name" at
    // column 12, its length being 5 - 2 + 1 = 4.
    p.column += int(first);
    p.chars = p.chars.substr(first, p.chars.find_last_not_of(' ') - first + 1);
    // Blanks inside the text do not count: "A B" has only two characters that tell anything and is
    // dropped.
    if (std::count_if(p.chars.begin(), p.chars.end(), [](char c) { return c != ' '; }) >= 3) out.push_back(p);
  }
  return out;
}

// Every screen of the three menu screen files and of the forms the catalogue lets a return hold
// (copies above 0; slot 0 is the menu screen file), with the texts that tell it.  Screens without
// such texts (the header rows, painted with every screen) are not among them.
const ShippedScreens& shippedScreens() {
  // Built at the first call and kept for the whole run, since reading all the sources again for
  // each script would be wasted work. If a source cannot be read the exception leaves the static
  // unset, and the next call tries again.
  static const ShippedScreens shipped = [] {
    ShippedScreens out;
    auto add = [&out](const datac::BlockSource& source, const std::string& file, int form) {
      for (const datac::SourceScreen& screen : source.screens) {
        std::vector<PaintedText> texts = tellingTexts(screen);
        // A screen with no telling texts must stay out: shows() would accept it on any screen, as
        // 0 of 0 is at least half.
        if (!texts.empty()) out.texts[ShippedScreen{file, form, screen.number}] = texts;
      }
    };
    for (int n = 1; n <= 3; ++n) {
      std::string name = "NJSCRN" + std::to_string(n);
      add(readSource(kDataDir + "/screens/" + name + ".scr", datac::SourceKind::ScreenFile), name + ".S93",
          0);
    }
    std::vector<datac::CatalogueSlot> slots;
    datac::Diagnostics diag;
    std::string catalogue = kDataDir + "/NJFORMS.cat";
    if (!datac::readCatalogueSource({catalogue, readFile(catalogue)}, slots, diag)) {
      throw std::runtime_error("cannot read " + catalogue);
    }
    for (size_t form = 1; form < slots.size(); ++form) {
      if (slots[form].maxCopies == 0) continue;
      char file[32];
      // The number is padded to two digits: form 6 is read from form06.frm.
      std::snprintf(file, sizeof file, "/forms/form%02d.frm", int(form));
      add(readSource(kDataDir + file, datac::SourceKind::Form), "DU93.S93", int(form));
    }
    return out;
  }();
  return shipped;
}

// True when at least half of the texts that tell the screen stand at their places.
bool shows(const GoldenScreen& screen, const std::vector<PaintedText>& texts) {
  size_t found = 0;
  for (const PaintedText& t : texts) {
    bool here = true;
    // Stops at the first character that differs, so a text counts only when it stands there whole.
    // Attributes are not compared.
    for (size_t k = 0; k < t.chars.size() && here; ++k) {
      int col = t.column - 1 + int(k);
      // The column is tested before the cell is read, so a text running past the right edge counts
      // as not found instead of reading outside the row.
      here = col < platform::kScreenCols && screen.at(t.row - 1, col).ch == uint8_t(t.chars[k]);
    }
    found += here;
  }
  // Doubling avoids rounding an odd count down: of 3 texts 2 must be found, since 1 * 2 is less
  // than 3. Half is enough because part of a screen may be covered or overwritten when it is
  // taken.
  return found * 2 >= texts.size();
}

// --- The tests --------------------------------------------------------------------------------------

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, ScreensAreTheRecordedOnes) {
  const std::string name = GetParam();
  GoldenScript script = loadScript(name);
  std::map<std::string, DriveFiles> fixtures;
  // fixtureFiles runs a fixture's script once for all tests, so naming the same fixture in many
  // scripts costs one run.
  for (const std::string& f : script.fixtures) fixtures[f] = fixtureFiles(f);
  GoldenRun run = runGoldenScript(script, fixtures);
  ASSERT_EQ(run.error, "") << name << ".keys; the screens it took:\n" << formatGoldenScreens(run.screens);

  // The claims are checked ahead of the recording branch below, so they are tested while recording
  // too.
  for (const ShippedScreen& s : script.covers) {
    auto texts = shippedScreens().texts.find(s);
    ASSERT_NE(texts, shippedScreens().texts.end())
        << name << ".keys covers " << describe(s) << ", not shipped";
    EXPECT_TRUE(std::any_of(run.screens.begin(), run.screens.end(),
                            [&](const GoldenScreen& g) { return shows(g, texts->second); }))
        << name << ".keys covers " << describe(s) << ", but no screen it takes shows it";
  }

  const std::string goldenPath = kGoldenDir + "/" + name + ".screen";
  const std::string shown = formatGoldenScreens(run.screens);
  if (updatingGolden()) {
    // Written only when the text differs, so unchanged files keep their times and the printed
    // names are just those that changed.
    if (!fs::exists(goldenPath) || readFile(goldenPath) != shown) {
      std::ofstream(goldenPath, std::ios::binary) << shown;
      std::printf("rewrote %s.screen\n", name.c_str());
    }
    return;
  }
  ASSERT_TRUE(fs::exists(goldenPath))
      << name << ".screen is missing; record it with scripts/update-golden.sh " << name;
  std::string error;
  // The recorded file is parsed rather than compared as text, so that a failure can name rows,
  // cells and the cursor.
  std::optional<std::vector<GoldenScreen>> expected = parseGoldenScreens(readFile(goldenPath), error);
  ASSERT_TRUE(expected.has_value()) << name << ".screen: " << error;
  std::string differences = describeDifferences(*expected, run.screens);
  EXPECT_EQ(differences, "") << name << ": the screens differ from " << name
                             << ".screen (after a reviewed change, scripts/update-golden.sh " << name
                             << " records them)\n"
                             << differences;
}

INSTANTIATE_TEST_SUITE_P(Screens, Golden, ::testing::ValuesIn(scriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string n = param.param;
                           // GoogleTest allows only letters, digits and underscores in a
                           // parameter's name. Two scripts whose names differ only in '-' and '_'
                           // would collide here; GetParam() still gives the real file name.
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(GoldenSweep, EveryShippedScreenIsShownByAScript) {
  std::set<ShippedScreen> covered;
  for (const std::string& name : scriptNames()) {
    for (const ShippedScreen& s : loadScript(name).covers) covered.insert(s);
  }
  std::string missing;
  for (const auto& [screen, texts] : shippedScreens().texts) {
    // All the gaps are gathered first, so one failure lists every screen still without a script.
    if (!covered.count(screen)) missing += "  " + describe(screen) + "\n";
  }
  EXPECT_EQ(missing, "") << "shipped screens no golden script covers (@covers):\n" << missing;
  // The sweep must see the screens the program ships, not an empty list.
  EXPECT_TRUE(shippedScreens().texts.count(ShippedScreen{"DU93.S93", 1, 8}));
  EXPECT_TRUE(shippedScreens().texts.count(ShippedScreen{"NJSCRN1.S93", 0, 2}));
  EXPECT_FALSE(shippedScreens().texts.count(ShippedScreen{"DU93.S93", 13, 1})) << "form 13 is never shown";
}

TEST(GoldenSweep, EveryRecordedFileHasItsScript) {
  std::vector<std::string> names = scriptNames();
  for (const auto& entry : fs::directory_iterator(kGoldenDir)) {
    if (entry.path().extension() != ".screen") continue;
    // Finds a recording left behind when its script was renamed or removed; no Golden test would
    // ever open it.
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), entry.path().stem().string()))
        << entry.path().filename() << " has no .keys script";
  }
}

// --- The format of the golden files -----------------------------------------------------------------

TEST(GoldenFormat, EveryByteHasACharacterOfItsOwn) {
  std::set<char32_t> glyphs;
  for (int b = 0; b < 256; ++b) {
    char32_t g = goldenGlyph(uint8_t(b));
    // insert reports false for a glyph already seen, so 256 successes mean no two bytes share one
    // and a file can be read back without loss.
    EXPECT_TRUE(glyphs.insert(g).second) << "byte " << b;
    EXPECT_EQ(byteOfGoldenGlyph(g), uint8_t(b));
    if (b != ' ') {
      // Only byte 32 may look like a space; otherwise a difference between two blank-looking bytes
      // could not be seen in the file.
      EXPECT_NE(g, U' ') << "byte " << b;
    }
  }
  EXPECT_EQ(goldenGlyph(0xFB), U'\u221A');
  EXPECT_EQ(goldenGlyph(0xCD), U'\u2550');
}

TEST(GoldenFormat, ScreensReadBackCellForCell) {
  GoldenScreen a;
  a.name = "every-byte";
  // The bytes repeat every 256 cells and the attributes every 61, so a shifted or swapped cell
  // shows up. Cell 10, for example, holds byte 10 and attribute 70 % 61 = 9.
  for (int i = 0; i < platform::kScreenCells; ++i)
    a.cells[size_t(i)] = {uint8_t(i % 256), uint8_t(i * 7 % 61)};
  // The bottom right corner, counted from 0: the furthest position the cursor line must carry.
  a.cursorRow = 24;
  a.cursorCol = 79;
  a.cursorVisible = true;
  GoldenScreen b;
  b.name = "blank";
  b.cells.fill({' ', 0x17});
  std::string text = formatGoldenScreens({a, b});
  std::string error;
  auto back = parseGoldenScreens(text, error);
  ASSERT_TRUE(back.has_value()) << error;
  ASSERT_EQ(back->size(), 2u);
  EXPECT_TRUE((*back)[0] == a);
  EXPECT_TRUE((*back)[1] == b);
  EXPECT_EQ(describeDifferences({a, b}, *back), "");
}

TEST(GoldenFormat, DifferencesNameTheRowsTheCellsAndTheCursor) {
  GoldenScreen a;
  a.name = "final";
  a.cells.fill({' ', 0x17});
  GoldenScreen b = a;
  // Cells count from 0 and the report from 1: index 4 * 80 + 2 is reported in row 5, and columns
  // 10 to 13 of row 7 below as row 8, columns 11-14, joined into one range.
  b.cells[4 * 80 + 2] = {'X', 0x17};
  for (int c = 10; c < 14; ++c) b.cells[size_t(7 * 80 + c)].attr = 0x1F;
  b.cursorVisible = true;
  std::string d = describeDifferences(a, b);
  EXPECT_NE(d.find("row 5 text:"), std::string::npos) << d;
  EXPECT_NE(
      d.find("row 8, columns 11-14: attribute 17 (light gray on blue) expected, 1F (white on blue) shown"),
      std::string::npos)
      << d;
  EXPECT_NE(d.find("cursor: expected row 1, column 1, hidden; shown row 1, column 1, shown"),
            std::string::npos)
      << d;
  // Row 6 is the same in both screens and must not be mentioned.
  EXPECT_EQ(d.find("row 6"), std::string::npos) << d;
  GoldenScreen c = a;
  c.name = "other";
  EXPECT_NE(describeDifferences({a}, {c, a}).find("screens recorded: final\nscreens taken:    other, final"),
            std::string::npos);
}

TEST(GoldenFormat, DamagedFilesAreRefusedWithTheLine) {
  GoldenScreen a;
  a.name = "final";
  a.cells.fill({' ', 0x17});
  std::string text = formatGoldenScreens({a});
  std::string error;
  std::string shortRow = text;
  // Takes out the first cell after the row's bar, leaving row 3 one character short.
  shortRow.replace(shortRow.find(" 3|") + 3, 1, "");
  EXPECT_FALSE(parseGoldenScreens(shortRow, error).has_value());
  EXPECT_NE(error.find("row 3"), std::string::npos) << error;
  std::string badLetter = text;
  // 12 is the length of "attributes:\n" and 3 skips the row's number and bar, so the first cell's
  // letter is replaced by one the legend lacks.
  badLetter.replace(badLetter.find("attributes:\n") + 12 + 3, 1, "Q");
  EXPECT_FALSE(parseGoldenScreens(badLetter, error).has_value());
  EXPECT_NE(error.find("not in the legend"), std::string::npos) << error;
  EXPECT_FALSE(parseGoldenScreens("=== screen x\ncursor: row 30, column 1, shown\n", error).has_value());
}

TEST(GoldenScripts, DirectivesAndSnapshots) {
  std::string error;
  auto s = parseGoldenScript(
      "# a comment\n@fixture smith\n@covers NJSCRN1 4 5\n@covers form 6 1\n@args 1\n"
      "\"1\" \"Snap(x)\" Snap(menu) Enter\nEsc Snap(two)\nF10\n",
      error);
  ASSERT_TRUE(s.has_value()) << error;
  EXPECT_EQ(s->fixtures, std::vector<std::string>{"smith"});
  // One directive may name several screens: "NJSCRN1 4 5" gives two entries and "form 6 1" the
  // third.
  ASSERT_EQ(s->covers.size(), 3u);
  EXPECT_EQ(describe(s->covers[1]), "NJSCRN1 screen 5");
  EXPECT_EQ(describe(s->covers[2]), "form 6 screen 1");
  EXPECT_EQ(s->dosArgs, std::vector<std::string>{"1"});
  // Two real snaps cut the keys into three pieces, the last being F10 with the screen "final"; the
  // quoted Snap(x) cuts nothing.
  ASSERT_EQ(s->pieces.size(), 3u);
  EXPECT_EQ(s->pieces[0].screen, "menu");
  EXPECT_NE(s->pieces[0].keys.find("\"Snap(x)\""), std::string::npos) << "a quoted text is typed";
  EXPECT_EQ(s->pieces[2].screen, "final");

  EXPECT_FALSE(parseGoldenScript("Enter Snap(a)\n", error)) << "ends with a snap";
  EXPECT_FALSE(parseGoldenScript("Enter Snap(a) Tab Snap(a) Tab\n", error)) << "two of one name";
  EXPECT_FALSE(parseGoldenScript("Entr\n", error));
  EXPECT_NE(error.find("Entr"), std::string::npos) << error;
  EXPECT_FALSE(parseGoldenScript("@covers NJSCRN9 1\n", error));
  EXPECT_FALSE(parseGoldenScript("@frobnicate\n", error));
}

}  // namespace
}  // namespace nj93::test
