// Turns the pieces of a source text into the bytes the painter reads: frame commands, runs of a
// repeated character (0xF2 n c) and, for plain texts, the word dictionary's codes.
#pragma once

#include <string>
#include <string_view>

#include "njdc/source.h"

namespace nj93::datac {

// Encodes a text.  firstOfScreen: the text is its screen's first, where the painter reads '@' as a
// frame command.  Refuses (with a reason) what the painter would misread.
bool encodeText(const SourceText& text, bool firstOfScreen, std::string& bytes, std::string& error);

// Plain characters of a text as stored: runs of four or more equal characters become runs, the rest
// goes through the dictionary, greedy longest match first.
std::string compressPlainChars(std::string_view chars);

// The dictionary alone: each longest word that a code makes shorter is replaced by its code.
std::string applyDictionary(std::string_view chars);

}  // namespace nj93::datac
