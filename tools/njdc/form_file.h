// The form file DU93.S93: the little-endian offsets of the blocks of forms 1-13 (0 for a form that is
// not in this version), then the blocks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "njdc/diagnostics.h"
#include "njdc/source.h"

namespace nj93::datac {

// Compiles the sources of the forms (each begins with "form N") into the form file.
bool compileFormFile(const std::vector<SourceFile>& sources, std::vector<uint8_t>& bytes, Diagnostics& diag);

// The 13 block offsets of a form file (forms 1-13); false when the file is shorter than its header.
bool readFormFileOffsets(std::span<const uint8_t> bytes, uint32_t (&offsets)[13]);

}  // namespace nj93::datac
