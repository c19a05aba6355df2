// A saved return named on the command line (--calc, --print, --save) reached through a drive of its
// own: the host folder it is in is mapped to a free drive letter (one letter for all the returns of a
// folder), or to the letter a run over many returns keeps for them.
#pragma once

#include <string>

namespace nj93::platform {
class DosFileSystem;
}

namespace nj93::app {

// The DOS directory of the return ("Z:\") and its base name ("SMITHJ"); false with a message when the
// file is not named NAME.NJ3, its folder is not there, or no drive letter is left.  With a letter, the
// folder is reached through that drive, mapped to it in place of the folder it reached before.
bool mapReturnFolder(const std::string& file, platform::DosFileSystem& dos, std::string& dir,
                     std::string& name, std::string& error, char letter = 0);
// The same for a saved return that is to be read: false with "cannot read the file" as well when it is
// not there.
bool mapSavedReturn(const std::string& file, platform::DosFileSystem& dos, std::string& dir,
                    std::string& name, std::string& error, char letter = 0);

// The DOS directory ("Z:\") of a host folder, mapped to a drive letter of its own (or to letter); false
// with a message when the folder is not there or no drive letter is left.
bool mapHostFolder(const std::string& folder, platform::DosFileSystem& dos, std::string& dir,
                   std::string& error, char letter = 0);

// The drive a run over the returns of many folders reaches each of them through, one after the other:
// the last letter no drive is mapped to, or 0 when none is left.  However many folders the returns are
// in, the run takes no other letter.
char letterForReturns(const platform::DosFileSystem& dos);

}  // namespace nj93::app
