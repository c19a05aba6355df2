// The sheets that the virtual printer puts out: every character printed, with its place on the sheet,
// the face it was printed in and its character cell (for a plain-text copy).  The printer languages
// (ESC/P, PCL) build these pages from the byte stream through the print head below; the PDF and text
// writers read them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/print_stream.h"

namespace nj93::platform {

// The printer models of the print setup.
enum class PrinterModel : uint8_t { Epson9, Epson24, Ibm9, Ibm24, HpLaserJet, HpDeskJet };

// "Epson 9-pin", ..., "HP Deskjet".
std::string_view printerModelName(PrinterModel model);
// True for the HP printers, which speak PCL; the others speak ESC/P (the IBM models its Proprinter form).
bool speaksPcl(PrinterModel model);

// Lengths are in points (1/72 inch), measured from the top left corner of a US Letter sheet.
inline constexpr float kPointsPerInch = 72.0f;
inline constexpr float kSheetWidth = 8.5f * kPointsPerInch;
inline constexpr float kSheetHeight = 11.0f * kPointsPerInch;

namespace glyph_style {
inline constexpr uint8_t kBold = 1;
inline constexpr uint8_t kItalic = 2;
inline constexpr uint8_t kUnderline = 4;
}  // namespace glyph_style

struct PrintedGlyph {
  float x = 0;         // the left edge of the character's cell
  float baseline = 0;  // the baseline the character stands on
  float width = 0;     // the cell's width: the pitch (twice it in double width)
  float height = 0;    // the size of the face
  char32_t ch = U' ';  // a blank is kept only where it is underlined
  uint8_t style = 0;   // glyph_style bits
  int row = 0;         // the character cell, counted from 0: lines fed since the top of the sheet,
  int column = 0;      // characters since the left margin
};

struct PrintedPage {
  std::vector<PrintedGlyph> glyphs;
};

struct PrintedDocument {
  std::vector<PrintedPage> pages;
  int unknownCodes = 0;  // codes of the stream that the printer model does not know, skipped
};

// The head and the paper of a printer, shared by the printer languages: the stream it reads, the face
// it prints in, where the head stands, and the sheets printed so far.  A language reads its codes from
// the stream, moves the head and changes the face; printing a character puts it at the head and moves
// the head on by one cell.
class PrintHead {
 public:
  virtual ~PrintHead() = default;
  PrintHead(const PrintHead&) = delete;
  PrintHead& operator=(const PrintHead&) = delete;

  // Reads the whole stream: each ESC starts a code of the language, every other byte is a character
  // or a control code.  The sheets printed; the one in the printer is added when anything is on it.
  PrintedDocument run();

 protected:
  // left: the sheet's left edge to the left margin's column 0; right: the sheet's left edge to the end
  // of the printable line.
  PrintHead(std::string_view bytes, float left, float right);

  // After ESC, the code that follows.
  virtual void escape() = 0;
  // Any byte but ESC.
  virtual void byte(uint8_t c) = 0;

  PrintStream in;

  // The face.
  float pitch = 7.2f;    // the width of a character cell (10 characters per inch)
  float height = 12.0f;  // the size of the face
  uint8_t style = 0;
  bool doubleWidth = false;

  // The head: x from the sheet's left edge, the baseline from its top; the cell's row and column.
  float x = 0;
  float baseline = 0;
  int row = 0;
  int column = 0;
  float leftEdge;   // where a carriage return brings the head
  float rightEdge;  // a character that would end past this does not fit on the line

  // The margins, set as the printers set them: a left margin only left of the right one, a right
  // margin only right of the left one and never past the end of the printable line.
  void setLeftMargin(float at) {
    if (at < rightEdge) leftEdge = at;
  }
  void setRightMargin(float at) {
    if (at > leftEdge) rightEdge = at < lineEnd_ ? at : lineEnd_;
  }
  // The margins at the ends of the printable line.
  void clearMargins() {
    leftEdge = lineStart_;
    rightEdge = lineEnd_;
  }

  float cellWidth() const { return doubleWidth ? 2 * pitch : pitch; }
  bool fits() const { return x + cellWidth() <= rightEdge + 0.01f; }
  // Puts a character into the cell at the head and moves the head on; a blank leaves no glyph unless
  // it is underlined.
  void print(char32_t ch);
  void carriageReturn() {
    x = leftEdge;
    column = 0;
  }
  // One cell back, not past the left margin.
  void backspace();
  // Moves the head to the next tab stop: every 8 cells from the left margin.
  void tab();
  // The sheet leaves the printer (whether or not anything is on it); the next one comes in.
  void ejectSheet();
  bool sheetHasMarks() const { return !sheet_.glyphs.empty(); }
  void countUnknown() { ++document_.unknownCodes; }

 private:
  const float lineStart_, lineEnd_;  // the printable line
  PrintedPage sheet_;
  PrintedDocument document_;
};

}  // namespace nj93::platform
