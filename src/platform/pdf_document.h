// The sheets of the virtual printer as a PDF document: US Letter pages, each character drawn in its
// cell in a monospaced face found through fontconfig (DejaVu Sans Mono, bold and oblique for the
// emphasized and italic characters), with its text kept so that the document can be searched and its
// text selected; underlining as lines under the cells.
#pragma once

#include <string>
#include <string_view>

#include "platform/printed_page.h"

namespace nj93::platform {

// Renders the document into out (the bytes of the PDF file); false with a one-line reason when cairo
// or fontconfig could not make it.
bool renderPdf(const PrintedDocument& document, std::string_view title, std::string& out, std::string& error);

}  // namespace nj93::platform
