/*
 * Turns a printer's byte stream into sheets of placed characters. run() hands each code to the
 * language's escape() or byte(), which can use print(), backspace(), tab() and ejectSheet() to
 * move the head and fill the current sheet. Ejected sheets gather in the document that run()
 * returns.
 */
#include "platform/printed_page.h"

#include <cmath>

namespace nj93::platform {

std::string_view printerModelName(PrinterModel model) {
  switch (model) {
    case PrinterModel::Epson9:
      return "Epson 9-pin";
    case PrinterModel::Epson24:
      return "Epson 24-pin";
    case PrinterModel::Ibm9:
      return "IBM 9-pin";
    case PrinterModel::Ibm24:
      return "IBM 24-pin";
    case PrinterModel::HpLaserJet:
      return "HP Laserjet";
    case PrinterModel::HpDeskJet:
      return "HP Deskjet";
  }
  return "";
}

bool speaksPcl(PrinterModel model) {
  return model == PrinterModel::HpLaserJet || model == PrinterModel::HpDeskJet;
}

PrintHead::PrintHead(std::string_view bytes, float left, float right)
    : in(bytes), x(left), leftEdge(left), rightEdge(right), lineStart_(left), lineEnd_(right) {}

PrintedDocument PrintHead::run() {
  while (!in.atEnd()) {
    const uint8_t c = in.take();
    if (c == 0x1B) {
      escape();
    } else {
      byte(c);
    }
  }
  if (sheetHasMarks()) ejectSheet();
  PrintedDocument out = std::move(document_);
  document_ = PrintedDocument{};
  return out;
}

void PrintHead::print(char32_t ch) {
  if (ch != U' ' || (style & glyph_style::kUnderline) != 0) {
    PrintedGlyph g;
    g.x = x;
    g.baseline = baseline;
    g.width = cellWidth();
    g.height = height;
    g.ch = ch;
    g.style = style;
    g.row = row;
    g.column = column;
    sheet_.glyphs.push_back(g);
  }
  x += cellWidth();
  ++column;
}

void PrintHead::backspace() {
  if (x - cellWidth() < leftEdge) {
    carriageReturn();
    return;
  }
  x -= cellWidth();
  if (column > 0) --column;
}

void PrintHead::tab() {
  if (x < leftEdge) {
    carriageReturn();  // a margin set right of the head: its first stop is the margin
    return;
  }
  const float stop = 8 * pitch;
  // The 0.001 keeps a head rounded to just under a stop from being sent to that same stop: at
  // pitch 7.2, 57.6 points from the margin gives 1 + 1 = 2, so column 16.
  const float cells = std::floor((x - leftEdge) / stop + 0.001f) + 1;
  const float to = leftEdge + cells * stop;
  if (to > rightEdge) return;
  column = int(cells) * 8;
  x = to;
}

void PrintHead::ejectSheet() {
  document_.pages.push_back(std::move(sheet_));
  sheet_ = PrintedPage{};
  // Only the row starts over; x, column and baseline keep their values, so placing the head on the
  // new sheet is left to the caller.
  row = 0;
}

}  // namespace nj93::platform
