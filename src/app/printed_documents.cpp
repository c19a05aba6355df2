/*
 * Builds the shell's lines from the list of documents the printer ports hold, reading it once for
 * the documents and once for the warnings. An empty list gives two empty strings, so nothing is
 * written.
 */
#include "app/printed_documents.h"

#include <cstdio>

#include "platform/printer.h"

namespace nj93::app {

std::string printedDocumentsText(const platform::PrinterPorts& printers) {
  std::string out;
  for (const platform::WrittenDocument& d : printers.documents()) {
    // One page gives "(1 page)"; 0 or 2 give "pages".
    out += "printed " + d.path + " (" + std::to_string(d.pages) + (d.pages == 1 ? " page)\n" : " pages)\n");
  }
  return out;
}

std::string printedDocumentsWarnings(const platform::PrinterPorts& printers) {
  std::string out;
  for (const platform::WrittenDocument& d : printers.documents()) {
    const std::string warning = platform::unknownCodesWarning(d);
    if (!warning.empty()) out += "nj93: warning: " + warning + "\n";
  }
  return out;
}

void tellPrintedDocuments(const platform::PrinterPorts& printers) {
  std::fputs(printedDocumentsText(printers).c_str(), stdout);
  std::fputs(printedDocumentsWarnings(printers).c_str(), stderr);
}

}  // namespace nj93::app
