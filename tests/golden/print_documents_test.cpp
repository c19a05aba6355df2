// The fixed returns printed to the virtual printer's PDF in every print mode on an Epson and on the HP
// Laserjet, read back by poppler: the page count pdfinfo gives, and every character where the golden
// print file puts it (its line and column, from pdftotext -bbox), every line's words together on one
// line of pdftotext -layout, and the first page as a coarse image (pdftoppm) like its recorded
// reference in tests/golden/prints/pages, so that the rules and the laser overlay's text stand where
// they did.  The golden print file is read here by the rules every printer shares, not by the
// virtual printer's own reader: a carriage return goes back to the margin, a line feed down one line
// (on the Epson back to the margin too), a form feed begins a page, the driver's codes take no place,
// and the laser overlay's cursor push and pop act on the HP; a line holds 80 characters (the Epson goes
// on with the next line, the HP drops the rest), a page of the Epson 66 lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "golden/fixed_prints.h"
#include "golden/golden_script.h"
#include "platform/cp437.h"
#include "support/golden_screen.h"
#include "support/poppler.h"
#include "support/print_streams.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

const std::string kSourceDir = NJ93_SOURCE_DIR;

// A file of the source tree; empty when it is missing.
std::string readFile(const std::string& path) {
  return readHostFile(path).value_or("");
}

// A page's characters by line and column.
using Cells = std::map<std::pair<int, int>, char32_t>;

std::vector<Cells> goldenPages(const std::string& stream, bool hp) {
  const std::string driver =
      readFile(kSourceDir + (hp ? "/data/drivers/HP.drv" : "/data/drivers/EPSON9.drv"));
  std::vector<std::string> codes = driverCodes(driver);
  // The longest first, so that a code is never taken for a shorter one it begins with.
  std::sort(codes.begin(), codes.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  const std::string push = "\x1B&f0S", pop = "\x1B&f1S";
  codes.insert(codes.begin(), {push, pop});
  std::vector<Cells> pages(1);
  std::vector<std::pair<int, int>> kept;
  int line = 0, column = 0;
  for (size_t i = 0; i < stream.size();) {
    if (stream[i] == '\x1B') {
      const auto code = std::find_if(codes.begin(), codes.end(), [&](const std::string& c) {
        return !c.empty() && stream.compare(i, c.size(), c) == 0;
      });
      if (code == codes.end()) {
        ADD_FAILURE() << "a code that is not the driver's at byte " << i;
        return pages;
      }
      if (hp && *code == push) kept.emplace_back(line, column);
      if (hp && *code == pop && !kept.empty()) {
        std::tie(line, column) = kept.back();
        kept.pop_back();
      }
      i += code->size();
      continue;
    }
    const auto b = static_cast<uint8_t>(stream[i++]);
    if (b == '\r') {
      column = 0;
    } else if (b == '\n') {
      ++line;
      if (!hp) column = 0;
      if (!hp && line >= 66) {
        pages.emplace_back();
        line -= 66;
      }
    } else if (b == '\f') {
      pages.emplace_back();
      line = column = 0;
    } else if (b >= 0x20) {
      if (column >= 80 && !hp) {
        // A full line: the Epson prints it and goes on with the next (the HP drops what is past it).
        column = 0;
        if (++line >= 66) {
          pages.emplace_back();
          line -= 66;
        }
      }
      if (b != ' ' && column < 80) pages.back()[{line, column}] = platform::cp437ToUnicode(b);
      ++column;
    }
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

// The characters of pdftotext's UTF-8.
std::vector<char32_t> utf32(const std::string& utf8) {
  std::vector<char32_t> out;
  EXPECT_TRUE(decodeUtf8(utf8, out)) << utf8;
  return out;
}

// The PDF's characters by line and column, from the words' boxes: every face is 12 points on lines of
// 12 points, 10 characters to the inch from a quarter inch in; the first line's baseline is at 9
// points on the Epson, 45 (under the half-inch margin) on the HP.
std::vector<Cells> pdfPages(const std::string& pdf, bool hp, int pageCount) {
  std::vector<Cells> pages(size_t(std::max(pageCount, 0)));
  const double firstBaseline = hp ? 45 : 9;
  for (const PdfWord& w : pdfWords(pdf)) {
    if (w.page < 0 || w.page >= pageCount) continue;
    const double baseline = w.yMax - 2.83;  // the face's descent below the baseline
    const int line = int(std::lround((baseline - firstBaseline) / 12));
    const int column = int(std::lround((w.xMin - 18) / 7.2));
    const std::vector<char32_t> chars = utf32(w.text);
    for (size_t k = 0; k < chars.size(); ++k) pages[size_t(w.page)][{line, column + int(k)}] = chars[k];
  }
  return pages;
}

std::string describeCells(const Cells& cells, int line) {
  std::string out;
  for (const auto& [at, ch] : cells) {
    if (at.first != line) continue;
    while (int(out.size()) < at.second) out += ' ';
    platform::appendUtf8(out, ch);
  }
  return out;
}

// The words of each line of a page, in order.
std::vector<std::vector<std::string>> wordsOfLines(const Cells& cells) {
  std::map<int, std::string> lines;
  for (const auto& [at, ch] : cells) {
    std::string& text = lines[at.first];
    while (int(utf32(text).size()) < at.second) text += ' ';
    platform::appendUtf8(text, ch);
  }
  std::vector<std::vector<std::string>> out;
  for (const auto& [n, text] : lines) {
    std::istringstream words(text);
    out.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
  }
  return out;
}

// The first page at 12 dots to the inch, each dot ' ' (white), '.' (grey) or '#' (dark), a line of text
// per row of dots.
std::string coarseImage(const std::string& pdf, const TempDir& t) {
  commandOutput("pdftoppm -r 12 -gray -f 1 -l 1 " + shellQuoted(pdf) + " " + shellQuoted(t.file("coarse")));
  std::string pgm;
  for (const std::string& name : t.list()) {
    if (name.rfind("coarse", 0) == 0) pgm = t.read(name).value_or("");
  }
  std::istringstream in(pgm);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  std::string out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int v = in.get();
      out += v < 160 ? '#' : v < 240 ? '.' : ' ';
    }
    out += '\n';
  }
  return magic == "P5" ? out : "";
}

class PrintDocument : public ::testing::TestWithParam<FixedPrint> {};

TEST_P(PrintDocument, PopplerReadsTheGoldenPrintBack) {
  const FixedPrint& p = GetParam();
  const bool hp = !(p.model == platform::PrinterModel::Epson9);
  TempDir t;
  const std::string pdf = printToPdf(p, t.path());
  const std::vector<Cells> golden = goldenPages(readFile(goldenPrintPath(p)), hp);
  ASSERT_FALSE(golden.empty());

  const int pages = pdfPageCount(pdf);
  ASSERT_EQ(pages, int(golden.size())) << pdf;
  EXPECT_EQ(pdfPageSize(pdf).rfind("612 x 792 pts", 0), 0u);

  // Every character at its line and column, and nothing else on the page.
  const std::vector<Cells> printed = pdfPages(pdf, hp, pages);
  for (size_t n = 0; n < golden.size(); ++n) {
    int wrong = 0;
    for (const auto& [at, ch] : golden[n]) {
      auto it = printed[n].find(at);
      if (it == printed[n].end() || it->second != ch) {
        if (wrong++ == 0)
          ADD_FAILURE() << p.name() << " page " << n + 1 << " line " << at.first + 1 << " column "
                        << at.second + 1 << "\ngolden: " << describeCells(golden[n], at.first)
                        << "\nPDF:    " << describeCells(printed[n], at.first);
      }
    }
    for (const auto& [at, ch] : printed[n]) {
      if (!golden[n].count(at) && wrong++ == 0)
        ADD_FAILURE() << p.name() << " page " << n + 1 << ": the PDF has more on line " << at.first + 1
                      << "\n"
                      << describeCells(printed[n], at.first);
    }
    EXPECT_EQ(wrong, 0) << p.name() << " page " << n + 1;
  }

  // The words of each line of the golden file on one line of pdftotext's layout, the lines in order.
  std::vector<std::string> layoutPages;
  std::istringstream text(pdfText(pdf, true));
  for (std::string page; std::getline(text, page, '\f');) layoutPages.push_back(page);
  ASSERT_GE(layoutPages.size(), golden.size()) << "pdftotext -layout read fewer pages";
  for (size_t n = 0; n < golden.size(); ++n) {
    std::vector<std::vector<std::string>> layoutLines;
    std::istringstream lines(layoutPages[n]);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      layoutLines.emplace_back(std::istream_iterator<std::string>(words),
                               std::istream_iterator<std::string>());
    }
    size_t from = 0;
    for (const std::vector<std::string>& words : wordsOfLines(golden[n])) {
      auto it = std::find(layoutLines.begin() + long(from), layoutLines.end(), words);
      if (it == layoutLines.end()) {
        ADD_FAILURE() << p.name() << " page " << n + 1 << ": no line of pdftotext -layout after line " << from
                      << " reads: " << testing::PrintToString(words);
        break;
      }
      from = size_t(it - layoutLines.begin()) + 1;
    }
  }
}

// One page of every mode: the first page of the resident return, as a coarse image, against its
// reference: the rules, the overlay's text and the values fall where they did.  A dot may turn from
// one shade to the next (a different rasterizer); hardly any may turn from white to dark.
class FirstPage : public ::testing::TestWithParam<FixedPrint> {};

TEST_P(FirstPage, LooksAsRecorded) {
  const FixedPrint& p = GetParam();
  TempDir t;
  const std::string image = coarseImage(printToPdf(p, t.path()), t);
  ASSERT_FALSE(image.empty());
  const std::string path = NJ93_SOURCE_DIR "/tests/golden/prints/pages/" + p.name() + ".txt";
  if (updatingGolden()) {
    if (readFile(path) != image) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << image;
      std::printf("rewrote prints/pages/%s.txt\n", p.name().c_str());
    }
    return;
  }
  const std::string recorded = readFile(path);
  ASSERT_EQ(recorded.size(), image.size())
      << path << " is missing or of another size; NJ93_UPDATE_GOLDEN=1 records it";
  size_t shades = 0, opposite = 0;
  for (size_t k = 0; k < image.size(); ++k) {
    if (image[k] == recorded[k]) continue;
    ++shades;
    if ((image[k] == '#' && recorded[k] == ' ') || (image[k] == ' ' && recorded[k] == '#')) ++opposite;
  }
  EXPECT_LE(opposite, image.size() / 1000) << p.name() << "\n" << image;
  EXPECT_LE(shades, image.size() / 50) << p.name() << "\n" << image;
}

std::string printName(const testing::TestParamInfo<FixedPrint>& param) {
  std::string name = param.param.name();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// The resident return's prints: one first page of each mode and printer.
std::vector<FixedPrint> residentPrints() {
  std::vector<FixedPrint> prints;
  for (const FixedPrint& p : fixedPrints()) {
    if (p.returnName == "SMITH") prints.push_back(p);
  }
  return prints;
}

INSTANTIATE_TEST_SUITE_P(Prints, PrintDocument, ::testing::ValuesIn(fixedPrints()), printName);
INSTANTIATE_TEST_SUITE_P(Prints, FirstPage, ::testing::ValuesIn(residentPrints()), printName);

}  // namespace
}  // namespace nj93::test
