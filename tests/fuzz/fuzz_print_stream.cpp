// The virtual printer's reading of a printer byte stream: the first byte chooses the printer model,
// the rest is what the port received.  Every sheet is checked to stand on the paper and to be written
// as text; small documents are drawn as PDF too.
#include <cmath>
#include <string>

#include "platform/pdf_document.h"
#include "platform/text_document.h"
#include "platform/virtual_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93::platform;
  if (size == 0) return 0;
  const auto model = static_cast<PrinterModel>(data[0] % 6);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const PrintedDocument doc = interpretPrintStream(model, bytes);
  size_t glyphs = 0;
  for (const PrintedPage& page : doc.pages) {
    for (const PrintedGlyph& g : page.glyphs) {
      if (!std::isfinite(g.x) || !std::isfinite(g.baseline) || g.width <= 0 || g.height <= 0 || g.row < 0 ||
          g.column < 0 || g.x < 0 || g.x > kSheetWidth)
        __builtin_trap();
    }
    glyphs += page.glyphs.size();
  }
  if (doc.unknownCodes < 0 || size_t(doc.unknownCodes) > bytes.size()) __builtin_trap();
  (void)renderText(doc);
  if (doc.pages.size() <= 4 && glyphs <= 4000) {
    std::string pdf, error;
    if (!renderPdf(doc, "FUZZ", pdf, error) || pdf.compare(0, 5, "%PDF-") != 0) __builtin_trap();
  }
  return 0;
}
