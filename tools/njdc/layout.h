// Print layouts (.P93) and the form overlays of laser mode (.HP), compiled from one readable source per
// layout: pages of lines that hold the form's texts, its values by field index, named fields, check
// boxes, runs and printer codes.  The compiler writes the three sections of the file from it — "1" the
// complete form as text, "2" the values alone where section 1 prints them, "4" the form for graphic
// mode — and checks the result by reading it back as the program does.  The format is described in
// data/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "njdc/diagnostics.h"
#include "njdc/source.h"

namespace nj93::datac {

// Compiles a layout source.  forms: the form sources (data/forms/*.frm) whose fields it prints; a form
// without a source is not checked (a warning says so).  expectedName: the layout's file name without
// ".P93" (empty: not checked).
bool compileLayout(const SourceFile& layout, const std::vector<SourceFile>& forms,
                   const std::string& expectedName, std::vector<uint8_t>& bytes, Diagnostics& diag);

// The overlay overlayName (without ".HP") of the layout's page that names it: that page's texts as
// printer text lines, framed by a push and a pop of the printer's cursor position.
bool compileOverlay(const SourceFile& layout, const std::vector<SourceFile>& forms,
                    const std::string& overlayName, std::vector<uint8_t>& bytes, Diagnostics& diag);

}  // namespace nj93::datac
