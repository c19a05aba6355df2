// Help files (DU93.H93, NJSCRN1.H93, NJSCRN2.H93) compiled from readable sources of sections, topics
// and lines, and the message file DU93.MSG, copied from its source as the text file the review reads.
// The formats are described in data/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "njdc/diagnostics.h"
#include "njdc/source.h"

namespace nj93::datac {

// Encodes the text of one help line as the viewer reads it: the brace notation of the screen texts,
// {hot} and {/hot} for the colour switch, the word dictionary and runs.  cells: the columns the line
// takes in the viewer.  An empty line is stored as one blank, and a line that would begin with '-'
// or '~' (a topic mark, the end of the section) begins with a run of one instead.
bool encodeHelpLine(std::string_view text, std::string& bytes, int& cells, std::string& error);

// Compiles the source of the help file named fileName ("DU93.H93": one section per form, with the
// section table; any other name: topics only).  Refuses topics outside 0-24, a section (or file)
// whose lines do not fit the 8,800-byte pool they are loaded into, lines wider than the viewer, bytes
// a line cannot hold, and a file without a topic the help menu shows from it.
bool compileHelpFile(std::string_view fileName, const SourceFile& source, std::vector<uint8_t>& bytes,
                     Diagnostics& diag);

// Copies the message file's source with LF line ends (and one after the last line) once it is sure
// that every line reads back as written: key lines '#' and a code alone, each code once, an entry for
// every check code of the review, text lines of printable characters that fit the viewer and do not
// begin with '-' or '~' (the review's report is read as help records).
bool compileMessageFile(const SourceFile& source, std::vector<uint8_t>& bytes, Diagnostics& diag);

}  // namespace nj93::datac
