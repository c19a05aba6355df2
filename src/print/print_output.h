// The one way by which every printed byte reaches its output: the print file (the print-file directory,
// the return's file name and ".LDT") or the printer port of the print settings; and the printer check
// before a run.
#pragma once

#include <cstdint>
#include <string_view>

namespace nj93::print {

struct Context;

// When printing to the printer: asks the port's status and, when it is not ready, shows printerNotReady and
// waits for a key.  False when the user pressed Esc.  Printing to a file needs no check.
bool checkPrinterReady(Context& s);
// The printer's status alone, without the message: true when printing to a file.
bool printerIsReady(Context& s);
// Creates the print file (truncating one that is there) or makes the printer port the output, where a
// print run begins (for the printer model of the print setup and the return's name).  When the file
// cannot be created: cannotCreateTaxFile, the output becomes the standard printer stream (LPT1) and the
// result is false.
bool openPrintOutput(Context& s);
void outputByte(Context& s, uint8_t byte);
void outputBytes(Context& s, std::string_view bytes);
// Writes what the print file has been given so far; flushes the printer (the run goes on).
void flushPrintOutput(Context& s);
// Writes what the print file has been given so far; true when a write to it has failed since it was
// opened.
bool printFileFailed(Context& s);
// Closes the print file, or ends the printer's run: a virtual printer's document is written (while it
// cannot be, printerNotReady asks for a key; Esc gives the document up), and row 24 says
// where it went.  False when writing the print file failed since it was opened: the part written is
// deleted and disketteError shown.
bool closePrintOutput(Context& s);

}  // namespace nj93::print
