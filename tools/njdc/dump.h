// Prints compiled screen files, form files and catalogues back as text: screens, texts with their
// row, column, style and menu bit, fields with their kind, flags, width, supporting form and edit code.
// Reads any bytes without trusting them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nj93::datac {

// A text's bytes in the source's notation: frame commands as {frame T L B R}, runs as {n*c},
// dictionary codes expanded and marked as {=word}, other characters by name or code.
std::string renderText(std::string_view bytes, bool firstOfScreen);

// The characters a text paints, in order: runs and dictionary codes expanded, frames left out.
std::string paintedChars(std::string_view bytes, bool firstOfScreen);

// One block (a menu screen file, or a form's block).
std::string dumpBlock(std::span<const uint8_t> bytes);
// The form file: its offsets, then every block, or only form onlyForm's (1-13) when it is not 0.
std::string dumpFormFile(std::span<const uint8_t> bytes, int onlyForm = 0);
// The given screens of a block painted over each other in that order, as a picture of the 25 rows
// (UTF-8, with a column ruler and row numbers): frames drawn and cleared inside, texts expanded, each
// field a row of '_' (text fields) or '#' (others) of its width.  For checking a layout by eye.
std::string paintScreens(std::span<const uint8_t> bytes, const std::vector<int>& screens);

// A print layout (.P93), item by item as the layout interpreter reads it when the section is the one
// printed: section markers, page starts and ends, line ends, columns, fields, check boxes, named
// fields, printer codes and commands, and texts in the source's notation (dictionary words as
// {=word}, repeats as {n*c}).
std::string dumpLayout(std::span<const uint8_t> bytes);

// A help file (.H93): its section table when it has one (sectioned: DU93.H93), then each section's
// topics and lines, the colour switches written {hot} and {/hot}.
std::string dumpHelpFile(std::span<const uint8_t> bytes, bool sectioned);

// The catalogue, slot by slot, as the program reads it.
std::string dumpCatalogue(std::span<const uint8_t> bytes);

}  // namespace nj93::datac
