/*
 * Splits a host path into folder and base name, then gives the folder a drive letter and returns
 * the DOS directory on it. Names are checked before any drive is mapped, so a bad name leaves the
 * drives as they were. With a letter passed in, a directory returned earlier for that letter
 * reaches the new folder afterwards.
 */
#include "app/return_folder.h"

#include <cctype>

#include "platform/dos_fs.h"
#include "platform/host.h"

namespace nj93::app {

bool mapReturnFolder(const std::string& file, platform::DosFileSystem& dos, std::string& dir,
                     std::string& name, std::string& error, char letter) {
  size_t slash = file.rfind('/');
  // "SMITH.NJ3" gives ".", "/SMITH.NJ3" gives "/", and "/a/SMITH.NJ3" gives "/a".
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  size_t dot = base.rfind('.');
  std::string ext = dot == std::string::npos ? "" : base.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The extension matches in either case; a dot at 0, as in ".NJ3", would leave an empty name.
  if (ext != "NJ3" || dot == 0 || !platform::isValid83Name(base)) {
    error = "a saved return is named NAME.NJ3 (a DOS name of at most 8 characters)";
    return false;
  }
  if (!mapHostFolder(folder, dos, dir, error, letter)) return false;
  name = base.substr(0, dot);
  return true;
}

bool mapSavedReturn(const std::string& file, platform::DosFileSystem& dos, std::string& dir,
                    std::string& name, std::string& error, char letter) {
  if (!mapReturnFolder(file, dos, dir, name, error, letter)) return false;
  if (platform::hostFileReadable(file)) return true;
  error = "cannot read the file";
  return false;
}

bool mapHostFolder(const std::string& folder, platform::DosFileSystem& dos, std::string& dir,
                   std::string& error, char letter) {
  if (!platform::hostFolderExists(folder)) {
    error = "no such folder " + folder;
    return false;
  }
  // Without a given letter, a drive already on this folder is reused before a free one is taken.
  for (char l = 'Z'; l >= 'D' && letter == 0; --l) {
    if (dos.isMapped(l) && dos.driveFolder(l) == folder) letter = l;
  }
  if (letter == 0) letter = letterForReturns(dos);
  if (letter == 0) {
    error = "no drive letter is left to reach the return's folder";
    return false;
  }
  if (dos.driveFolder(letter) != folder && !dos.mapDrive(letter, folder)) {
    error = "no such folder " + folder;
    return false;
  }
  dir = std::string(1, letter) + ":\\";
  return true;
}

char letterForReturns(const platform::DosFileSystem& dos) {
  for (char l = 'Z'; l >= 'D'; --l) {
    if (!dos.isMapped(l)) return l;
  }
  return 0;
}

}  // namespace nj93::app
