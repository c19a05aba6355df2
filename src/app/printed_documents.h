// What the shell is told of the virtual printer's documents when the program ends: where each one went,
// and the warning of one whose stream held codes that its printer model does not know.
#pragma once

#include <string>

namespace nj93::platform {
class PrinterPorts;
}

namespace nj93::app {

// One line per document, "printed PATH (N pages)"; the warnings are lines of their own.
std::string printedDocumentsText(const platform::PrinterPorts& printers);
std::string printedDocumentsWarnings(const platform::PrinterPorts& printers);
// Writes both: the documents on standard output, the warnings on standard error.
void tellPrintedDocuments(const platform::PrinterPorts& printers);

}  // namespace nj93::app
