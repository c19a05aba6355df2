// The lasting settings (core/options.h) kept in DU93.OPT in the program directory: read at start-up (or
// set to their defaults), edited on the setup screens, written back at shutdown; and the colours and
// the default directories derived from them.
#pragma once

#include <cstdint>

#include "core/options.h"

namespace nj93 {
class Session;
}

namespace nj93::startup {

// Derives the attributes of the colour scheme from the ten colour numbers.
void deriveColours(Session& s);
// Sets the ten colour numbers to the defaults of the display kind (the colours in use stay).
void setDefaultColourNumbers(Session& s);

// Reads an open options file and stores its settings (DU93.OPT, and the federal program's file), then
// loads the printer driver of the printer the file names.
void readOptions(Session& s, int handle);
void setDefaultOptions(Session& s);
// The defaults that need no file: every setting as setDefaultOptions gives it when there is no federal
// program, without loading the printer driver.  The settings an options file does not give keep these.
void setBuiltInDefaults(Session& s);
// Writes DU93.OPT in the program directory (nothing when it cannot be created).
void writeOptions(Session& s);
// Decides tempStoreMode by the drives of tempPath and dataPath.
void decideTempStoreModeByPaths(Session& s);
// That decision: 1 (the file opened for each use) when both paths are on one drive whose total size
// (-1 when DOS cannot tell) is below 2,000,000 bytes, else 2.
uint8_t tempStoreModeFor(char tempDrive, char dataDrive, int64_t tempDriveTotal);

// The default directories, from the federal program's installation when there is one.
void deriveDefaultPaths(Session& s);

}  // namespace nj93::startup
