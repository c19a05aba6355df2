// The virtual printer: the sink of a printer port that reads the bytes of one print run as the printer
// model of the print setup would and writes the sheets it prints as one document, a PDF or plain text.
// The sink's path names a file, written again by every run, or a folder, which gets one document per
// run named after the return (SMITHJ.pdf, then SMITHJ-2.pdf, ...).  A document is written under a
// temporary name and renamed when it is complete, so that no half-written document is ever left.
#pragma once

#include <string>
#include <string_view>

#include "platform/printed_page.h"

namespace nj93::platform {

// The pages a printer model prints from a byte stream.
PrintedDocument interpretPrintStream(PrinterModel model, std::string_view bytes);

enum class DocumentFormat : uint8_t { Pdf, Text };

// What a print run is for: the printer model chosen in the print setup and the name of the return.
struct PrintRunInfo {
  PrinterModel model = PrinterModel::Epson9;
  std::string documentName;  // the return's file name, e.g. "SMITHJ"
};

// A document the virtual printer wrote.
struct WrittenDocument {
  std::string path;  // the host path of the file
  PrinterModel model = PrinterModel::Epson9;
  int pages = 0;
  int unknownCodes = 0;
};

// The warning of a document whose stream held codes the printer model does not know, or nothing.
std::string unknownCodesWarning(const WrittenDocument& d);

class VirtualPrinter {
 public:
  // path: a file, or a folder (one that exists, or any path ending in "/"); a relative path is taken
  // from the current directory of the program's start.  makesFolder: the folder is made when it is
  // not there (its parent must be).
  VirtualPrinter(DocumentFormat format, const std::string& path, bool makesFolder = false);

  // Whether a document can be written there now: the folder exists and may be written to.
  bool ready() const;

  bool running() const { return running_; }
  void begin(const PrintRunInfo& info);
  void add(std::string_view bytes) { bytes_.append(bytes); }
  // Ends the run: the document is made and written.  False, with a one-line reason, when it could not
  // be written; the run is then kept, so that end can try again (or abandon give it up).  A run that
  // printed no sheet writes no document.
  bool end(std::string& error, WrittenDocument& written, bool& wroteOne);
  void abandon();

 private:
  bool folder() const;
  std::string extension() const { return format_ == DocumentFormat::Pdf ? ".pdf" : ".txt"; }

  DocumentFormat format_;
  std::string path_;
  bool makesFolder_;
  bool running_ = false;
  PrintRunInfo info_;
  std::string bytes_;
};

}  // namespace nj93::platform
