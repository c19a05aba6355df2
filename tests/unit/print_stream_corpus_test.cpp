// The printer languages' readers over every golden print file and the fuzzer's corpus: each stream is
// read to its end by every model, every sheet stands on the paper, and a golden file read by its own
// printer has no code the printer does not know (but the laser overlay's cursor push and pop on an
// Epson, which has no such codes); its sheets are its form feeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/text_document.h"
#include "platform/virtual_printer.h"
#include "support/temp_dir.h"

namespace nj93::platform {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  return test::readHostFile(path.string()).value_or("");
}

size_t count(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

void expectOnThePaper(const PrintedDocument& d, const std::string& what) {
  for (const PrintedPage& page : d.pages) {
    for (const PrintedGlyph& g : page.glyphs) {
      ASSERT_TRUE(std::isfinite(g.x) && std::isfinite(g.baseline) && g.x >= 0 &&
                  g.x + g.width <= kSheetWidth && g.width > 0 && g.height > 0 && g.row >= 0 && g.column >= 0)
          << what << ": a character off the paper at x " << g.x << ", baseline " << g.baseline;
    }
  }
}

constexpr PrinterModel kModels[] = {PrinterModel::Epson9, PrinterModel::Epson24,    PrinterModel::Ibm9,
                                    PrinterModel::Ibm24,  PrinterModel::HpLaserJet, PrinterModel::HpDeskJet};

TEST(PrintStreamCorpus, EveryGoldenPrintFileReadByEveryPrinter) {
  const fs::path dir = NJ93_SOURCE_DIR "/tests/golden/prints";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".prn") continue;
    ++files;
    const std::string name = entry.path().stem().string();
    const std::string bytes = readFile(entry.path());
    const bool hp = name.find("laserjet") != std::string::npos;
    for (PrinterModel model : kModels) {
      const PrintedDocument d = interpretPrintStream(model, bytes);
      expectOnThePaper(d, name);
      EXPECT_FALSE(renderText(d).empty()) << name;
    }
    const PrintedDocument own =
        interpretPrintStream(hp ? PrinterModel::HpLaserJet : PrinterModel::Epson9, bytes);
    const bool overlaysOnEpson = !hp && name.find("-laser-") != std::string::npos;
    EXPECT_EQ(size_t(own.unknownCodes),
              overlaysOnEpson ? count(bytes, "\x1B&f0S") + count(bytes, "\x1B&f1S") : 0u)
        << name;
    if (!overlaysOnEpson) {
      EXPECT_EQ(own.pages.size(), count(bytes, "\f")) << name;
    }
  }
  EXPECT_EQ(files, 16);
}

TEST(PrintStreamCorpus, TheFuzzersCorpusReadByItsPrinter) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(NJ93_SOURCE_DIR "/tests/fuzz/corpus/print_stream")) {
    const std::string bytes = readFile(entry.path());
    if (bytes.empty()) continue;
    ++files;
    const std::string_view stream = std::string_view(bytes).substr(1);
    const PrintedDocument d = interpretPrintStream(static_cast<PrinterModel>(uint8_t(bytes[0]) % 6), stream);
    expectOnThePaper(d, entry.path().filename().string());
    EXPECT_LE(size_t(d.unknownCodes), stream.size());
  }
  EXPECT_GT(files, 5);
}

}  // namespace
}  // namespace nj93::platform
