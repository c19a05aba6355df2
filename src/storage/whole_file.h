// Files that take the place of another only once they are complete: written under a work name of
// their own, committed to the disk, and then renamed over the name they are for in one step, so that
// at every moment that name holds either the file it held or the new one, whole.
#pragma once

#include <string>
#include <string_view>

namespace nj93::platform {
class DosFileSystem;
}

namespace nj93::storage {

// Commits and closes a file written under its work name; false (the file closed all the same) when
// the disk did not take all of it.
bool commitAndClose(platform::DosFileSystem& dos, int handle);

// True when the file path names holds exactly these bytes, as they are on the disk (read in binary).
bool holdsExactly(platform::DosFileSystem& dos, const std::string& path, std::string_view bytes);

// The extension of the work file of a copy, beside the copy's destination (not the .$$$ of saving,
// which may hold a saved version that could not be renamed).
inline constexpr const char* kCopyWorkExtension = ".CP$";

enum class CopyResult { done, cannotOpen, cannotCreate, writeFailed, readFailed };

// Copies the file from to the file to, byte for byte, through the work file work beside to, which takes
// to's place once it is complete.  A copy that cannot be completed is deleted and to keeps what it
// held; from is never touched.  keepDate gives the copy the date and time of from.
CopyResult copyWholeFile(platform::DosFileSystem& dos, const std::string& from, const std::string& to,
                         const std::string& work, bool keepDate);

}  // namespace nj93::storage
