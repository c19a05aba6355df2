// Small facts about the host that the entry point needs: where the default drive lives, creating its
// folder, whether the program runs on a terminal, reading the batch input and writing the batch output.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nj93::platform {

// $XDG_DATA_HOME/nj93/drive_c, else ~/.local/share/nj93/drive_c.
std::string defaultDriveFolder();
// Creates a host folder and its parents; true when it exists afterwards.
bool ensureHostFolder(const std::string& path);
bool hostFolderExists(const std::string& path);
// True when the host path names a file (not a folder) that the program may read.
bool hostFileReadable(const std::string& path);
// The whole of a host file (a JSON return, a key script), or nothing when it cannot be read; tooLarge
// tells of a file of more than largest bytes, which is not read further (a device that never ends).
std::optional<std::string> readHostFile(const std::string& path, size_t largest, bool& tooLarge);
// True when standard input and output are both terminals.
bool onTerminal();
// Writes bytes to standard output in one write where the output takes them so (what stdio holds is
// written first); false, with the reason in error, when the output does not take them all.
bool writeStandardOutput(std::string_view bytes, std::string& error);
// True when standard error is a terminal.
bool errorsGoToTerminal();
// Ends the process as the signal ends one by its default action (the shell sees 128 + signal), also
// when the program had it ignored or blocked.
[[noreturn]] void endBySignal(int signal);

}  // namespace nj93::platform
